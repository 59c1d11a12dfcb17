# SPDX-License-Identifier: GPL-3.0-or-later
# make run   installs what is missing, builds and starts the program in data/
# make bench measures start-up (from the desktop entry too), memory, the word
#            list and the lookup of the files against a bare Qt window
# make test  installs what is missing, builds and runs every test, also under
#            AddressSanitizer and UndefinedBehaviorSanitizer
# make install   builds and installs (prefix /usr/local; DESTDIR=/some/root honoured)
# make package   builds the Debian package with dpkg-buildpackage -us -uc -b, its
#                tests included (DEB_BUILD_OPTIONS=nocheck skips them), into
#                $(BUILD)/deb/grandipeti_*.deb
# make screenshots  remakes packaging/screenshots/*.png from the built program
# make soak  an hour of random input to the real program in Xvfb (see below)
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

package: deps
	./packaging/build-deb.sh $(BUILD)/deb

# The slow checks of the package, each installing what it needs:
# package-chroot        the build in a clean chroot (mmdebstrap), as root, of the
#                       release SUITE: bookworm (Debian 12, the default), trixie
#                       (Debian 13) or sid (unstable); that release's lintian and
#                       autopkgtest in the same chroot; into $(BUILD)/chroot-SUITE
# package-reproducible  two builds in different conditions give the same .deb files
.PHONY: package-chroot package-reproducible
SUITE ?= bookworm
package-chroot: deps
	./scripts/install-deps chroot
	./packaging/tests/chroot-build.sh $(SUITE) $(BUILD)/chroot-$(SUITE)

package-reproducible: deps
	./scripts/install-deps reproducible
	./packaging/tests/reproducible.sh $(BUILD)/reproducible

screenshots: build
	./scripts/screenshots $(BUILD) packaging/screenshots

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

BENCH_BUILD ?= build-bench
.PHONY: bench
$(BENCH_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DGRANDIPETI_TESTS=OFF

# The whole build: the bench installs it into a staging folder, as the
# package would, and starts it from the desktop entry's command.
bench: deps $(BENCH_BUILD)/CMakeCache.txt
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	./bench/run-bench.sh $(BENCH_BUILD)

FUZZ_BUILD ?= build-fuzz
.PHONY: fuzz
$(FUZZ_BUILD)/CMakeCache.txt: | deps
	CXX=clang++ CC=clang cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DGRANDIPETI_FUZZ=ON -DGRANDIPETI_TESTS=OFF

FUZZ_TARGETS := $(patsubst fuzz/%.cpp,%,$(wildcard fuzz/fuzz_*.cpp))
# make fuzz-check  the fuzz targets built, and a crash planted in each must
#                  leave its input where the target's log says (run by CI)
.PHONY: fuzz-check
fuzz-check: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	./fuzz/run-fuzz.sh $(FUZZ_BUILD) --planted

# make fuzz FUZZ_SECONDS=600 for a long run
fuzz: fuzz-check
	./fuzz/run-fuzz.sh $(FUZZ_BUILD)

# make soak  random input to the real program in Xvfb with openbox, files
#            beside it swapped for hostile ones, checks and figures printed.
#            SOAK_MINUTES (60), SOAK_SEED (drawn and printed when empty),
#            SOAK_BUILD=release|sanitize; logs, samples and the input trace
#            go to SOAK_LOGS (soak-logs/$(SOAK_BUILD)); SOAK_FLAGS passes
#            more to soak/monkey.py (--voice-first: the long first life
#            speaks; --no-load: never load the machine). Exit status 0 only
#            when the run is clean.
SOAK_MINUTES ?= 60
SOAK_SEED ?=
SOAK_BUILD ?= release
SOAK_RELEASE_BUILD ?= build-soak
SOAK_LOGS ?= soak-logs/$(SOAK_BUILD)
SOAK_FLAGS ?=
.PHONY: soak
$(SOAK_RELEASE_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(SOAK_RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DGRANDIPETI_TESTS=OFF

soak: deps
	@case "$(SOAK_BUILD)" in \
	  release) dir=$(SOAK_RELEASE_BUILD); flags="" ;; \
	  sanitize) dir=$(ASAN_BUILD); flags="--sanitized --suppressions tests/lsan.supp" ;; \
	  *) echo "SOAK_BUILD is release or sanitize"; exit 2 ;; \
	esac; \
	$(MAKE) --no-print-directory $$dir/CMakeCache.txt && \
	cmake --build $$dir -j $(JOBS) --target grandipeti grandipetiprobe && \
	python3 soak/monkey.py --program $$dir/grandipeti --plugins $$dir/soak/plugins \
	    --data data --minutes $(SOAK_MINUTES) $(if $(SOAK_SEED),--seed $(SOAK_SEED)) \
	    --logdir $(SOAK_LOGS) $$flags $(SOAK_FLAGS)
