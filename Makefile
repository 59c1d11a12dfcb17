# make run   installs what is missing, builds and starts the program in data/
# make bench measures start-up, memory and the word list against a bare Qt window
# make test  installs what is missing, builds and runs every test, also under
#            AddressSanitizer and UndefinedBehaviorSanitizer
# make install   builds and installs (prefix /usr/local; DESTDIR=/some/root honoured)
# make package   builds the Debian package $(BUILD)/grandipeti_*.deb
# make screenshots  remakes packaging/screenshots/*.png from the built program
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: all deps build run test test-plain test-asan install package screenshots clean

all: build

deps:
	@./scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd data && ../$(BUILD)/grandipeti

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j 1

$(ASAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DGRANDIPETI_SANITIZE=ON

test-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j 1

test: test-plain test-asan

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

package: build
	cd $(BUILD) && cpack -G DEB

screenshots: build
	./scripts/screenshots $(BUILD) packaging/screenshots

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

BENCH_BUILD ?= build-bench
.PHONY: bench
$(BENCH_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DGRANDIPETI_TESTS=OFF

bench: deps $(BENCH_BUILD)/CMakeCache.txt
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench_bare_window bench_startup bench_scenarios
	./bench/run-bench.sh $(BENCH_BUILD)

FUZZ_BUILD ?= build-fuzz
.PHONY: fuzz
$(FUZZ_BUILD)/CMakeCache.txt: | deps
	CXX=clang++ CC=clang cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DGRANDIPETI_FUZZ=ON -DGRANDIPETI_TESTS=OFF

# make fuzz FUZZ_SECONDS=600 for a long run
fuzz: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	./fuzz/run-fuzz.sh $(FUZZ_BUILD)
