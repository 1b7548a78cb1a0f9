BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test sanitize bench run lint fuzz clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDAZUVUZ_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	scripts/bench.sh $(BUILD)

run: build
	scripts/run.sh $(BUILD)

# Fuzzes the store loader for FUZZ_SECONDS (default 600), starting from the damaged files.
FUZZ_SECONDS ?= 600
fuzz: deps
	CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja
	cmake --build build-fuzz
	mkdir -p build-fuzz/corpus
	cp tests/dazuvuz/storage/data/*.conf tests/dazuvuz/storage/data/damaged/*.conf build-fuzz/corpus/
	build-fuzz/store_fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus 2>&1 | \
	  grep -E 'stat::number_of_executed_units|stat::peak_rss|ERROR|invariant|Done'

lint:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
