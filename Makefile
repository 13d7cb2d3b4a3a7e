BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# The fuzz targets' own build (clang, AddressSanitizer and UndefinedBehaviorSanitizer), how long
# `make fuzz` runs each target, and how long the short run in `make test` does (all at once).
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 3

.PHONY: all deps configure build test bench demo run screenshot package clean fuzz-build fuzz fuzz-smoke

all: build

deps:
	./scripts/install-deps

configure:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) fuzz-smoke

fuzz-build:
	cmake -S . -B $(FUZZ_BUILD_DIR) -DTROVANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS over a copy of its seeds (fuzz/corpus/TARGET); what they find
# is kept under $(FUZZ_BUILD_DIR)/fuzz-runs.
fuzz: deps fuzz-build
	./fuzz/run-fuzzers $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	./fuzz/run-fuzzers $(FUZZ_BUILD_DIR) $(FUZZ_SMOKE_SECONDS)

bench: build
	$(BUILD_DIR)/bench/files_bench
	$(BUILD_DIR)/bench/edits_bench
	$(BUILD_DIR)/bench/batch_bench
	$(BUILD_DIR)/bench/grid_bench
	$(BUILD_DIR)/bench/office_bench
	$(BUILD_DIR)/bench/package_bench
	$(BUILD_DIR)/bench/preview_bench

# Fills the example template once per row of the example table, then prints a line per workbook
# and document written, with the texts LibreOffice reads back from it, and every text file written
# (UTF-8 as it is, Shift-JIS converted for the terminal).
demo: deps build
	rm -rf $(BUILD_DIR)/demo-output
	mkdir -p $(BUILD_DIR)/demo-output
	@echo "The preview first (nothing is written; exit status 3 means it warns of something):"
	$(BUILD_DIR)/trovane batch --dry-run examples/table.csv examples/template \
		$(BUILD_DIR)/demo-output || test $$? -eq 3
	$(BUILD_DIR)/trovane batch --report $(BUILD_DIR)/demo-report.csv examples/table.csv \
		examples/template $(BUILD_DIR)/demo-output
	find $(BUILD_DIR)/demo-output | sort
	@echo "The run's report ($(BUILD_DIR)/demo-report.csv):"
	@cat $(BUILD_DIR)/demo-report.csv
	@echo "Texts of the workbooks and documents written (bold as <b>...</b>):"
	find $(BUILD_DIR)/demo-output \( -name '*.xls' -o -name '*.doc' -o -name '*.xlsx' \
		-o -name '*.docx' \) -print0 | sort -z | \
		xargs -0 $(BUILD_DIR)/tests/office/libreoffice/office_dump
	@echo "Text files written:"
	@find $(BUILD_DIR)/demo-output -name '*.txt' | sort | while read -r f; do \
		echo "$$f:"; iconv -f UTF-8 -t UTF-8 "$$f" 2>/dev/null || iconv -f CP932 -t UTF-8 "$$f"; \
	done

# The Debian package, build/trovane_<version>_amd64.deb.
package: deps build
	cmake --build $(BUILD_DIR) --target package

# Opens the main window (where there is a display).
run: deps build
	$(BUILD_DIR)/trovane

# A picture of the main window with the default table, taken under Xvfb.
screenshot: deps build
	BUILD_DIR=$(BUILD_DIR) ./scripts/screenshot-main-window $(BUILD_DIR)/screenshots

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_BUILD_DIR)
