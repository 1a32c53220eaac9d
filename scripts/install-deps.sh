#!/usr/bin/env bash
# Installs every Debian package the build, the app and the tests need.
# Idempotent: packages already present are left alone, and the package
# lists are refreshed only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  nodejs
  libssl-dev libsodium-dev libargon2-dev libcurl4-openssl-dev
  libzip-dev zlib1g-dev zipcmp zipmerge ziptool unzip zip
  nlohmann-json3-dev libpugixml-dev libcpp-httplib-dev libfmt-dev
  libhowardhinnant-date-dev uuid-dev libgsf-1-dev
  googletest libgtest-dev libgmock-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver
  xvfb xauth dbus-x11 at-spi2-core imagemagick xdotool gdb
  chromium fonts-dejavu-core poppler-utils
  clang libclang-rt-14-dev
  libxlsxwriter-dev
  sqlite3 python3
  iproute2 util-linux
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The page's tool chain (Vite 8, Vitest 4) needs Node.js 20 or later with
# npm; Debian 12's own nodejs package is version 18 without npm.
node_major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
if (( node_major < 20 )) || ! command -v npm > /dev/null; then
  echo "Corvane needs Node.js 20 or later with npm (found: $(node --version 2>/dev/null || echo none))." >&2
  echo "Install Node.js 20 (for example the nodejs 20 packages for Debian 12), then run this again." >&2
  exit 1
fi
