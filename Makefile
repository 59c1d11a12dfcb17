# make run   installs what is missing, builds and starts the program in data/
# make test  installs what is missing, builds and runs every test, also under
#            AddressSanitizer and UndefinedBehaviorSanitizer
# make install   builds and installs (prefix /usr/local; DESTDIR=/some/root honoured)
# make package   builds the Debian package $(BUILD)/grandipeti_*.deb
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: all deps build run test test-plain test-asan install package clean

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

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
