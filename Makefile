# Thin wrapper over the CMake presets; see README.md.
.PHONY: setup play test bench asan clean

setup:
	@./scripts/setup

play: setup
	@./scripts/play --build

test: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev
	@ctest --preset dev

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@./build/release/bench/tillmart_bench

clean:
	@rm -rf build
