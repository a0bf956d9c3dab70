# Thin wrapper around CMake.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
PACKAGE_DIR ?= build-deb
VERSION := $(shell sed -n '1{s/^[^0-9]*//;s/[^0-9.].*//;p;}' debian/changelog)
DEB_STEM = vantor_$(VERSION)_$(shell dpkg --print-architecture 2>/dev/null)

.PHONY: all build demo test win32 win32-zip bench clean install package sanitize fuzz

all: build

build:
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The demo builds only the program that it runs, not the test suite.
demo:
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target vnt32
	@sh examples/run-demo.sh $(BUILD_DIR)

# The Windows program is built too when the cross compiler is there, so that
# its tests under wine run.
test: build
	@if command -v x86_64-w64-mingw32-g++-win32 >/dev/null 2>&1 || command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory win32; \
	else echo "x86_64-w64-mingw32-g++ not found (Debian package g++-mingw-w64-x86-64-win32): the Windows program is not built"; fi
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

win32:
	@cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-win32 -j $(JOBS)

# The Windows download: build-win32/vantor-VERSION-win32.zip.
win32-zip: win32
	@cmake --build build-win32 --target win32-zip

# The scan benchmark runs the Windows program under wine as well when the
# cross compiler is there (bench/README.md).
bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target sort_bench
	@$(BUILD_DIR)/sort_bench
	@if command -v x86_64-w64-mingw32-g++-win32 >/dev/null 2>&1 || command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory win32; fi
	@python3 bench/outbound_bench.py --build $(BUILD_DIR)
	@python3 bench/json_bench.py --build $(BUILD_DIR)

# make install [PREFIX=/usr/local] [DESTDIR=/staging]
# The prefix is set before the build: the programs carry its configuration
# directory.
install:
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR)

# The Debian package (debian/): dpkg-buildpackage builds it in build-deb/obj
# with Debian's flags and puts the .deb, .buildinfo and .changes into
# build-deb/ (not into the parent directory). The package's version is the
# first line of debian/changelog, which the programs show as well.
package:
	@rm -rf $(PACKAGE_DIR)
	@mkdir -p $(PACKAGE_DIR)
	DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" dpkg-buildpackage -us -uc -b \
	  --buildinfo-option=-u$(PACKAGE_DIR) --buildinfo-option=-O$(PACKAGE_DIR)/$(DEB_STEM).buildinfo \
	  --changes-option=-u$(PACKAGE_DIR) --changes-option=-O$(PACKAGE_DIR)/$(DEB_STEM).changes
	@ls $(PACKAGE_DIR)/*.deb $(PACKAGE_DIR)/*.changes

# The programs and every test built with ASan and UBSan (clang), then the
# tests run; any finding fails. The Wine tests are left to make test: they
# run the Windows program, which this build does not make.
SANITIZE_DIR ?= build-sanitize
sanitize:
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVNT_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE wine

# Each fuzz target for FUZZ_SECONDS (libFuzzer, ASan, UBSan; clang); an
# input that fails is kept in fuzz/regressions/<target>/ and fails the run.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= config template flow_file tmail_header classify message_number run
fuzz:
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVNT_FUZZ=ON -DVNT_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz)
	@sh fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD_DIR) build-win32 $(PACKAGE_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
	rm -rf debian/.debhelper debian/vantor debian/vantor-dbgsym debian/files debian/debhelper-build-stamp \
	  debian/*.substvars debian/*.debhelper debian/*.debhelper.log
