# Thin wrapper around CMake. `make run` and `make test` are the two commands to know.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 15
JOBS       ?= $(shell nproc)

.PHONY: all setup setup-test setup-package build run test test-main test-asan test-fuzz fuzz bench artwork package clean

all: build

# Building and running; the tests and the package need more tools (the package test runs in make test).
setup:
	@./scripts/install-deps.sh build

setup-test:
	@./scripts/install-deps.sh build test package

setup-package:
	@./scripts/install-deps.sh build package

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run.sh $(BUILD)/src/app/kommaflink $(ARGS)

test: test-main test-asan test-fuzz

test-main: setup-test build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DKOMMAFLINK_WITH_QT=OFF -DKOMMAFLINK_SANITIZE=ON

test-asan: setup-test $(ASAN_BUILD)/build.ninja
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

$(FUZZ_BUILD)/build.ninja:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKOMMAFLINK_WITH_QT=OFF -DBUILD_TESTING=OFF -DKOMMAFLINK_FUZZ=ON

# Every fuzz target for a bounded time; `make fuzz FUZZ_SECONDS=600` for a long run.
test-fuzz: setup-test $(FUZZ_BUILD)/build.ninja
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@./scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz: FUZZ_SECONDS = 300
fuzz: test-fuzz

# The benchmarks are off in a plain build; this switches them on in $(BUILD) (they stay on there).
bench: setup $(BUILD)/build.ninja
	cmake -S . -B $(BUILD) -DKOMMAFLINK_BENCH=ON
	@cmake --build $(BUILD) -j $(JOBS)
	@./scripts/run-benchmarks.sh $(BUILD)

artwork: build
	cmake --build $(BUILD) --target kommaflink-artwork
	$(BUILD)/tools/artwork/kommaflink-artwork resources docs/artwork.png

# The Debian package kommaflink_<version>_<arch>.deb in $(BUILD)/.
package: setup-package build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
