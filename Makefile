# The two commands of the README: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
# Release builds in a third of the time debug information takes; RelWithDebInfo for a debugger.
BUILD_TYPE ?= Release
ARGS ?=
# Where `make install` puts the game.
PREFIX ?= /usr/local

.PHONY: all deps configure build run install package test test-quick test-one-process test-sanitize test-tsan fuzz bench tidy clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# The game alone: the tests and benchmarks are built by `make build` and `make test`.
run: configure
	@cmake --build $(BUILD) -j$(JOBS) --target nitroridge
	$(BUILD)/nitroridge $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The game, its data, desktop entry, icons and AppStream metadata under PREFIX.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian 12 package of the same (build/nitroridge_<version>_<arch>.deb).
package: build
	cd $(BUILD) && cpack -G DEB

# The loop while working: everything but the slow tests (the level sweep, windows, processes).
test-quick: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) -LE slow

# Every test in one process, in order and then shuffled: a test that leaves state behind fails
# here. The shuffle's seed is printed; SEED=N repeats that order.
test-one-process: build
	$(BUILD)/nitroridge_tests --gtest_brief=1
	@seed=$${SEED:-$$(( $$(date +%s) % 99999 + 1 ))}; echo "shuffled: SEED=$$seed"; \
	$(BUILD)/nitroridge_tests --gtest_brief=1 --gtest_shuffle --gtest_random_seed=$$seed

# Under AddressSanitizer and UndefinedBehaviorSanitizer, with line tables only (what the
# sanitizers' reports need, at a fraction of the build time of full debug information); benchmarks
# are left out.
test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" -DNITRO_SANITIZE=ON -DNITRO_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

# The threaded parts under ThreadSanitizer: the rasteriser's bands, frames painted beside the
# game, level loading, clip synthesis and the audio device's callback.
TSAN_TESTS ?= SoftwareRasterizerTest.*:BackgroundPainterTest.*:SdlWindowRendererTest.*:PaintOrderTest.*:CanvasRenderTest.*:LevelScreenshotTest.*:RideStartTest.*:GameStateTest.*:GameClips.*:MusicManagerTest.*:SdlAudioBackendTest.*:ABMgrTest.*
test-tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DNITRO_TSAN=ON -DNITRO_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_BUILD) -j$(JOBS) --target nitroridge_tests
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" $(TSAN_BUILD)/nitroridge_tests --gtest_brief=1 '--gtest_filter=$(TSAN_TESTS)'

# The fuzz targets of fuzz/ (clang, ASan and UBSan, in build-fuzz/), FUZZ_SECONDS each (default 20),
# seeded with the game's own files; a finding fails it. See scripts/fuzz.
fuzz:
	@bash scripts/install-deps.sh fuzz
	@JOBS=$(JOBS) bash scripts/fuzz

bench: build
	$(BUILD)/nitroridge_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true $(ARGS)

# clang-tidy over the tree (.clang-tidy); fails on a finding. Minutes long, so CI leaves it out.
tidy: build
	@bash scripts/run-clang-tidy $(BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) build-fuzz
