# The README's commands. Every target installs what it needs first.
JOBS   ?= $(shell nproc)
BUILD  ?= build
ASAN   ?= build-asan
WEB    ?= build-web
WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1
CMAKE_FLAGS ?=

.PHONY: setup build build-asan play test test-fast bench clean web serve-web test-web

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

test: test-fast build-asan test-web
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

# The web build played in headless Chromium; skipped without the wasm toolchain or Chromium.
test-web: build
	@if ! command -v clang++-19 >/dev/null || [ ! -d /usr/lib/wasm32-wasi ]; then \
	  echo "browser test SKIPPED: no wasm toolchain (scripts/setup installs clang-19 and wasi-libc)"; \
	elif ! command -v chromium >/dev/null; then \
	  echo "browser test SKIPPED: no Chromium (scripts/setup installs chromium)"; \
	else \
	  $(MAKE) --no-print-directory web && node --test web/test/wasi.test.mjs && \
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

clean:
	rm -rf $(BUILD) $(ASAN) $(WEB)
