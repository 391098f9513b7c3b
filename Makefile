# make run   builds tazu and starts it
# make test  builds and runs every test, then again under the sanitizers
# make bench builds and runs the benchmarks

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all run test test-fast test-sanitize bench deps clean

all: $(BUILD)/tazu

deps:
	@sh scripts/deps.sh

$(BUILD)/Makefile: CMakeLists.txt tests/CMakeLists.txt | deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

$(BUILD)/tazu: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target tazu

run: $(BUILD)/tazu
	./$(BUILD)/tazu

test-fast: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DTAZU_SANITIZE=ON -DTAZU_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

test: test-fast test-sanitize

bench: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target tazu_bench tazu
	./$(BUILD)/tests/tazu_bench
	/usr/bin/python3 scripts/startup_bench.py $(BUILD)/tazu

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
