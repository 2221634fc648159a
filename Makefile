# SPDX-License-Identifier: MIT
# Set-up and everyday commands. `make run` and `make test` install what is missing first.
SHELL      := /bin/bash
BUILD      ?= build
BUILD_SAN  ?= build-san
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps build run test test-san test-san-clang bench extract-score fuzz sample screenshots install package clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

sample: build
	@test -f $(BUILD)/sample/Open_all.txt || $(BUILD)/samplegen $(BUILD)/sample

run: sample
	$(BUILD)/kymolane $(BUILD)/sample/Open_all.txt

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer (float-cast-overflow
# included); test-san-clang does it with clang, whose checks differ from GCC's.
test-san: deps
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DKYMO_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

BUILD_SAN_CLANG ?= build-san-clang
test-san-clang: deps
	cmake -S . -B $(BUILD_SAN_CLANG) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DKYMO_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(BUILD_SAN_CLANG) -j $(JOBS)
	cd $(BUILD_SAN_CLANG) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKYMO_BENCH=ON -DKYMO_TESTS=OFF $(CMAKE_ARGS)
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench/bench_*; do \
	  case $$b in *bench_window) tests/window/on_display.sh $$b || [ $$? -eq 77 ] ;; *) $$b ;; esac; done

# Every trajectory of the sample set as vectors, scored against its simulated vehicles: per
# lane the recall, precision, position error and coverage, and the median Newell shift.
extract-score: sample
	$(BUILD)/kymolane extract $(BUILD)/sample/Open_all.txt --out $(BUILD)/extract-score \
	  --score $(BUILD)/sample/vehicles.txt

# Each libFuzzer target for FUZZ_SECONDS on a scratch copy of its seed corpus (clang); with
# FUZZ_RUNS each stops after that many executions if it gets there first.
FUZZ_SECONDS ?= 60
FUZZ_RUNS    ?= -1
BUILD_FUZZ   ?= build-fuzz
fuzz: deps
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKYMO_FUZZ=ON -DKYMO_TESTS=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	@set -eo pipefail; for f in $(BUILD_FUZZ)/fuzz/fuzz_*; do \
	  name=$${f##*/fuzz_}; work=$$(mktemp -d); \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  ASAN_OPTIONS=detect_leaks=0 $$f -max_total_time=$(FUZZ_SECONDS) -runs=$(FUZZ_RUNS) -rss_limit_mb=4096 \
	    -artifact_prefix=$(BUILD_FUZZ)/fuzz/$$name- $$work tests/fuzz/corpus/$$name 2>&1 | grep -E 'Done|ERROR|SUMMARY'; \
	  rm -rf $$work; \
	done

# The README's screenshots, made from the real window under Xvfb.
screenshots: sample
	@command -v import >/dev/null || scripts/install-deps --screenshots
	scripts/screenshots $(BUILD) docs

# Installs into PREFIX (default /usr/local); DESTDIR stages it elsewhere.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the program in build/.
package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_SAN_CLANG) build-bench
