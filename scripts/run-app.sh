#!/usr/bin/env bash
# Starts the desktop app from a build folder.
set -euo pipefail
build_dir=${1:-build}
if [[ ! -x "$build_dir/corvane" ]]; then
  echo "The desktop app is not built yet in $build_dir: run 'make run'." >&2
  exit 1
fi
exec "$build_dir/corvane"
