#!/usr/bin/env bash
# The whole browser build: the native build (it bakes the content and draws the
# icons), the libraries (once, into the cache), the program, then the site.
#
#   tools/web/build.sh NATIVE_BUILD WEB_BUILD SITE_OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$1 web_build=$2 site=$3
jobs=${GLYPHFURY_JOBS:-8}
export NODE_PATH=/usr/share/nodejs

cmake -S "$root" -B "$native" -G "Unix Makefiles" >/dev/null
cmake --build "$native" -j "$jobs" --target content draw_icon -- --no-print-directory >/dev/null
prefix=$("$root/tools/web/libs.sh" | tail -n 1)
# Libraries from another recipe: what the last configure found there is stale.
if [ -f "$web_build/CMakeCache.txt" ] && ! grep -qxF "GLYPHFURY_WEB_PREFIX:PATH=$prefix" "$web_build/CMakeCache.txt"; then
  rm -rf "$web_build/CMakeCache.txt" "$web_build/CMakeFiles"
fi
emcmake cmake -S "$root" -B "$web_build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
  -DGLYPHFURY_WEB_PREFIX="$prefix" >/dev/null 2> >(grep -v "^configure: " >&2)
cmake --build "$web_build" -j "$jobs" -- --no-print-directory >/dev/null
"$root/tools/web/site.sh" "$native" "$web_build" "$site"
