# Two entry points on a fresh Debian 12 machine:
#   make run    installs what is missing, builds the app, and starts it
#   make test   installs what is missing, builds everything, and runs every test
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps node configure app build run test clean display

all: build

deps:
	bash scripts/install-deps.sh

node: deps
	@if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then \
	  npm ci --ignore-scripts --no-audit --no-fund; fi

# The native build builds the page (dist/) itself, and again only when a page
# source changed, before embedding it.
configure: node
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Only what the window needs: the app and its page.
app: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target corvane

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Asked before anything is built: without a display the window cannot open.
display:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: Corvane opens a window, so run 'make run' in a desktop session (DISPLAY or WAYLAND_DISPLAY set)." >&2; \
	  echo "'make test' needs none: it starts a virtual display of its own." >&2; \
	  exit 1; fi

run: display app
	bash scripts/run-app.sh $(BUILD_DIR)

test: build
	bash scripts/run-tests.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) dist
