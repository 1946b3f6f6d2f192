# The README's commands. Every target installs what it needs first.
SHELL  := /bin/bash
JOBS   ?= $(shell nproc)
BUILD  ?= build
ASAN   ?= build-asan
TSAN   ?= build-tsan
FUZZ   ?= build-fuzz
# The tests whose work crosses threads (ad SDK callbacks, the analytics check; the
# engine's picture worker), under ThreadSanitizer.
TSAN_TESTS ?= AdCallbackThreads*:AdMobThreads*:Analytics*
TSAN_ENGINE_TESTS ?= PixelWorker*
WEB    ?= build-web
WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1
CMAKE_FLAGS ?=

.PHONY: setup build build-asan test-tsan play test test-fast bench monkey fuzz fuzz-build clean web serve-web test-web

setup:
	@scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALON_BENCH=ON $(CMAKE_FLAGS)

$(ASAN)/build.ninja:
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSALON_SANITIZE=ON -DSALON_BENCH=OFF $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: setup $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)

$(TSAN)/build.ninja:
	cmake -S . -B $(TSAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALON_SANITIZE_THREAD=ON -DSALON_BENCH=OFF $(CMAKE_FLAGS)

# Only the game's and the engine's test binaries are built in this tree, and only the
# threaded tests run.
test-tsan: setup $(TSAN)/build.ninja
	cmake --build $(TSAN) -j $(JOBS) --target test_game test_engine
	cd $(TSAN) && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy TSAN_OPTIONS=halt_on_error=1 \
	  ./tests/test_game --gtest_filter='$(TSAN_TESTS)' && \
	  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy TSAN_OPTIONS=halt_on_error=1 \
	  ./tests/test_engine --gtest_filter='$(TSAN_ENGINE_TESTS)'

# In a window when there is a display; otherwise the bot plays headless and
# leaves a screenshot per scene in build/screenshots.
play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/inkparlour; \
	else \
	  echo "no display: running the autoplay demo headless"; \
	  $(BUILD)/inkparlour --headless --autoplay --screenshots $(BUILD)/screenshots; \
	fi

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# With clang on the machine, a few seconds of each fuzz target too.
test: test-fast build-asan test-web
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-tsan
	@if command -v clang++ >/dev/null; then $(MAKE) --no-print-directory fuzz-build && scripts/fuzz $(FUZZ) 3; \
	else echo "no clang: fuzz targets skipped"; fi

# The web build played in headless Chromium; skipped without the wasm toolchain or Chromium.
test-web: build
	@if ! command -v clang++-19 >/dev/null || [ ! -d /usr/lib/wasm32-wasi ]; then \
	  echo "browser test SKIPPED: no wasm toolchain (scripts/setup installs clang-19 and wasi-libc)"; \
	elif ! command -v chromium >/dev/null; then \
	  echo "browser test SKIPPED: no Chromium (scripts/setup installs chromium)"; \
	else \
	  $(MAKE) --no-print-directory web && node --test web/test/wasi.test.mjs web/test/file-offer.test.mjs web/test/picture-decoder.test.mjs web/test/web-audio-out.test.mjs && \
	  node web/test/browser-test.mjs $(WEB) $(BUILD)/inkparlour $(WEB)/browser-test; \
	fi

# The game for the browser (a WebAssembly module and its page) in $(WEB)/; the assets
# come from the native build.
$(WEB)/build.ninja:
	cmake -S web -B $(WEB) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/WasiToolchain.cmake \
	  -DSALON_NATIVE_ASSETS=$(CURDIR)/$(BUILD)/assets

web: build $(WEB)/build.ninja
	cmake --build $(WEB) -j $(JOBS)

serve-web: web
	node web/tools/serve.mjs $(WEB) $(WEB_PORT) $(WEB_HOST)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# Random input mixed with the bot's moves, from boot, under ASan + UBSan: four seeds at
# once from MONKEY_SEED (or the seeds in MONKEY_SEEDS), each with a store of its own; the
# lines of each run but its info lines are printed after them, and any fault fails.
MONKEY_FRAMES ?= 100000
MONKEY_SEED   ?= 1
MONKEY_SEEDS  ?= $(shell s=$(MONKEY_SEED); echo $$s $$((s+1)) $$((s+2)) $$((s+3)))
monkey: build-asan
	@rm -rf $(ASAN)/monkey && mkdir -p $(ASAN)/monkey; \
	for s in $(MONKEY_SEEDS); do \
	  ( SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy $(ASAN)/inkparlour --monkey $(MONKEY_FRAMES) --seed $$s \
	      --data-dir $(ASAN)/monkey/store-$$s > $(ASAN)/monkey/seed-$$s.log 2>&1; \
	    echo $$? > $(ASAN)/monkey/seed-$$s.code ) & \
	done; wait; failed=0; \
	for s in $(MONKEY_SEEDS); do \
	  grep -v '^\[info\]' $(ASAN)/monkey/seed-$$s.log | sed "s/^/[seed $$s] /"; \
	  code=$$(cat $(ASAN)/monkey/seed-$$s.code); \
	  if [ "$$code" != 0 ]; then echo "[seed $$s] FAILED (exit $$code; log in $(ASAN)/monkey/seed-$$s.log)"; failed=1; fi; \
	done; exit $$failed

# Each libFuzzer target for FUZZ_SECONDS from its seed corpus (clang is installed for it).
FUZZ_SECONDS ?= 60
$(FUZZ)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALON_FUZZ=ON -DSALON_BENCH=OFF $(CMAKE_FLAGS)

fuzz-build: $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets salon_assets

fuzz:
	@scripts/setup fuzz
	@$(MAKE) --no-print-directory fuzz-build
	scripts/fuzz $(FUZZ) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN) $(TSAN) $(FUZZ) $(WEB)
