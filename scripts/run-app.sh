#!/usr/bin/env bash
# Starts the desktop app from a build folder.
set -euo pipefail
build_dir=${1:-build}
if [[ ! -x "$build_dir/corvane" ]]; then
  echo "The desktop app is not built yet in $build_dir." >&2
  exit 1
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display: Corvane needs a graphical session (DISPLAY or WAYLAND_DISPLAY)." >&2
  exit 1
fi
exec "$build_dir/corvane"
