#!/usr/bin/env bash
# Shared set-up of ./play and ./test: installs the Debian packages the build needs
# (as root), or says exactly what to run, then configures and builds one build tree.
set -euo pipefail

GLYPHFURY_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev libdeflate-dev
  libbox2d-dev libpugixml-dev libsqlite3-dev rapidjson-dev libcli11-dev
  libcairo2-dev libmp3lame-dev
  fonts-leckerli-one fonts-league-spartan
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0
  desktop-file-utils appstream file
)

# What ./web adds: the compiler and the tools that make the libraries' sources
# and pack the art; and what the browser test adds (npm only where the machine's
# Node.js does not bring its own).
GLYPHFURY_WEB_PACKAGES=(emscripten dpkg-dev tcl pngquant python3)
GLYPHFURY_WEB_TEST_PACKAGES=(chromium nodejs)
command -v npm >/dev/null 2>&1 || GLYPHFURY_WEB_TEST_PACKAGES+=(npm)

glyphfury_missing_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

glyphfury_install() {
  local missing
  missing=$(glyphfury_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
  else
    echo "setup: missing packages; run this first:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
}

# glyphfury_build DIR [cmake options...]
glyphfury_build() {
  local dir=$1; shift
  cmake -S "$GLYPHFURY_ROOT" -B "$dir" -G "Unix Makefiles" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)" -- --no-print-directory
}
