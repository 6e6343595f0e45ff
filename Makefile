# The two commands of the README: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# Release builds in a third of the time debug information takes; RelWithDebInfo for a debugger.
BUILD_TYPE ?= Release
ARGS ?=

.PHONY: all deps configure build run test test-sanitize bench clean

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

# Under AddressSanitizer and UndefinedBehaviorSanitizer, with line tables only (what the
# sanitizers' reports need, at a fraction of the build time of full debug information); benchmarks
# are left out.
test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" -DNITRO_SANITIZE=ON -DNITRO_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

bench: build
	$(BUILD)/nitroridge_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true $(ARGS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
