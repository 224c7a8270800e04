# The two commands a new checkout needs: `make run` and `make test`.
# Both install what is missing (scripts/bootstrap), configure and build first:
# `make run` only what playing needs, `make test` and `make bench` their tools too.

PRESET ?= default
BUILD_DIR_default := build
BUILD_DIR_debug := build-debug
BUILD_DIR_asan := build-asan
BUILD_DIR := $(BUILD_DIR_$(PRESET))
# The sanitizer preset builds with clang, which the default build does not need.
BOOTSTRAP_asan := clang
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
# `make fuzz`: how long each fuzz target runs, in seconds.
FUZZ_SECONDS ?= 60
# `make install`: where to, and a staging root in front of it (for packagers).
PREFIX ?= /usr/local
DESTDIR ?=
# What scripts/bootstrap installs: run, test or bench (set per target below).
NEEDS := run
test test-fast: NEEDS := test
bench: NEEDS := bench

.PHONY: all bootstrap configure build run test test-fast bench contact-sheet screenshots install uninstall deb fuzz web serve clean

all: build

bootstrap:
	@scripts/bootstrap $(NEEDS) $(BOOTSTRAP_$(PRESET))

# A build-asan/ configured with gcc before the preset moved to clang is set up
# afresh: CMake refuses to switch compilers inside an existing cache.
configure: bootstrap
	@if [ -n "$(BOOTSTRAP_$(PRESET))" ] && [ -f $(BUILD_DIR)/CMakeCache.txt ] && \
	  ! grep -q '^CMAKE_CXX_COMPILER:.*clang' $(BUILD_DIR)/CMakeCache.txt; then \
	  echo "configure: $(BUILD_DIR) was set up with another compiler; configuring it again"; \
	  rm -rf $(BUILD_DIR)/CMakeCache.txt $(BUILD_DIR)/CMakeFiles; fi
	@cmake --preset $(PRESET) -B $(BUILD_DIR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/marrowdale $(ARGS)

# Every test, the slow ones included; the summary is CTest's last lines. The browser build
# is brought up to date first for the browser tests; where it cannot be made they are
# skipped (and fail in CI).
test: build
	@scripts/build-web $(BUILD_DIR) build-web $(JOBS) || \
	  echo "make test: no browser build; the browser tests will be skipped (and fail in CI)"
	@scripts/run-tests $(BUILD_DIR) $(JOBS)

# Everything but the tests labelled slow.
test-fast: build
	@cd $(BUILD_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS) -LE slow

bench: build
	@scripts/run-bench $(BUILD_DIR)

# `make contact-sheet SCALE=4` draws another scale (its pages: contact-sheet-4x-N.png).
SCALE ?= 2
contact-sheet: build
	@if [ "$(SCALE)" = 2 ]; then \
	  cmake --build $(BUILD_DIR) --target contact-sheet && \
	  echo "contact sheet: $(BUILD_DIR)/contact-sheet.png"; \
	else \
	  $(BUILD_DIR)/tools/marrowdale-contact-sheet --resources $(BUILD_DIR)/Resources \
	    --scale $(SCALE) --out $(BUILD_DIR)/contact-sheet-$(SCALE)x.png; fi

# Every screen at 320x480, 720x1280, 1080x1920 and one landscape window, played
# by the headless program: $(BUILD_DIR)/screenshots/<screen>-<W>x<H>.png.
screenshots: build
	@scripts/screenshots $(BUILD_DIR)

# The game, its data, desktop entry, icons, metainfo and manual page under
# $(DESTDIR)$(PREFIX), program stripped; the list of files (with DESTDIR) is
# kept for uninstall.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip
	@sed 's|^|$(DESTDIR)|' $(BUILD_DIR)/install_manifest.txt >$(BUILD_DIR)/installed-files.txt

# Removes what the last `make install` put there.
uninstall:
	@scripts/uninstall $(BUILD_DIR)/installed-files.txt

# A Debian package: $(BUILD_DIR)/marrowdale_<version>-1_<arch>.deb.
deb: build
	@cd $(BUILD_DIR) && cpack -G DEB

# Builds the libFuzzer targets (preset "fuzz", build-fuzz/) and runs each for
# FUZZ_SECONDS, several at once; prints executions and coverage per target.
fuzz:
	@scripts/bootstrap clang
	@cmake --preset fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz-targets
	@scripts/run-fuzz build-fuzz $(FUZZ_SECONDS) $(JOBS)

# The game in a browser: build-web/ holds index.html, marrowdale.js, marrowdale.wasm and the
# packages of the game's files (made from $(BUILD_DIR)'s Resources). `make serve` serves it
# on http://127.0.0.1:$(PORT)/ (loopback only).
PORT ?= 8080
web: configure
	@scripts/build-web $(BUILD_DIR) build-web $(JOBS)

serve:
	@test -f build-web/index.html || { echo "serve: no browser build yet; run make web"; exit 1; }
	@node web/serve.mjs --root build-web --port $(PORT)

clean:
	@rm -rf build build-debug build-asan build-fuzz build-web
