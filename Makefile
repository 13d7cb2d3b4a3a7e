BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test bench demo clean

all: build

deps:
	./scripts/install-deps

configure:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/bench/files_bench
	$(BUILD_DIR)/bench/edits_bench
	$(BUILD_DIR)/bench/batch_bench
	$(BUILD_DIR)/bench/grid_bench

# Fills the example template once per row of the example table.
demo: deps build
	rm -rf $(BUILD_DIR)/demo-output
	mkdir -p $(BUILD_DIR)/demo-output
	$(BUILD_DIR)/trovane batch examples/table.csv examples/template $(BUILD_DIR)/demo-output
	find $(BUILD_DIR)/demo-output | sort

clean:
	rm -rf $(BUILD_DIR)
