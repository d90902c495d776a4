# A thin front for the CMake presets. Every target sets up what it needs first:
# Debian packages, the cross-built dependencies and the Wine prefix.
BUILD := build
CMAKE_FLAGS := $(if $(CI),-DORMELLE_WERROR=ON)
WINE_RUN := tools/wine-run --build-root $(BUILD)
FORMAT_FILES = $(shell git ls-files '*.h' '*.cpp' '*.c' 2>/dev/null)

.PHONY: all release checked test demo bench format format-check tidy setup clean

all: release

setup:
	@tools/setup/packages.sh
	@tools/setup/deps.sh $(BUILD)

$(BUILD)/%/build.ninja: | setup
	cmake --preset $* $(CMAKE_FLAGS) >/dev/null

release checked: %: setup $(BUILD)/%/build.ninja
	cmake --build --preset $*

test: release checked
	@$(WINE_RUN)
	ctest --preset release
	ctest --preset checked

demo: release
	@$(WINE_RUN)
	@tools/demo.sh $(BUILD)

bench: release
	@$(WINE_RUN)
	@$(WINE_RUN) $(BUILD)/release/bin/ormelle-bench.exe

format:
	clang-format -i $(FORMAT_FILES)

format-check:
	clang-format --dry-run --Werror $(FORMAT_FILES)

tidy: release checked
	tools/tidy.sh $(BUILD)/checked $(BUILD)/release

clean:
	-$(WINE_RUN) --stop
	rm -rf $(BUILD)/release $(BUILD)/checked
