BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test bench demo run screenshot clean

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
	$(BUILD_DIR)/bench/office_bench

# Fills the example template once per row of the example table, then prints a line per workbook
# and document written, with the texts LibreOffice reads back from it.
demo: deps build
	rm -rf $(BUILD_DIR)/demo-output
	mkdir -p $(BUILD_DIR)/demo-output
	$(BUILD_DIR)/trovane batch examples/table.csv examples/template $(BUILD_DIR)/demo-output
	find $(BUILD_DIR)/demo-output | sort
	@echo "Texts of the workbooks and documents written (bold as <b>...</b>):"
	find $(BUILD_DIR)/demo-output \( -name '*.xls' -o -name '*.doc' \) -print0 | sort -z | \
		xargs -0 $(BUILD_DIR)/tests/office/office_dump

# Opens the main window (where there is a display).
run: deps build
	$(BUILD_DIR)/trovane

# A picture of the main window with the default table, taken under Xvfb.
screenshot: deps build
	BUILD_DIR=$(BUILD_DIR) ./scripts/screenshot-main-window $(BUILD_DIR)/main-window.png

clean:
	rm -rf $(BUILD_DIR)
