#!/usr/bin/env bash
# Builds the C libraries of the browser build from Debian's own source packages
# with emscripten, once, into a cache outside the clone; later calls reuse it.
# Prints the install prefix on its last line.
#
# The source packages come through a private apt configuration in the cache, so
# the system's apt set-up is never touched and no root is needed.
set -euo pipefail

# Bump when a recipe below changes: a new number builds afresh beside the old.
RECIPE=2

emcc_version=$(emcc -dumpversion)
cache_root=${GLYPHFURY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glyphfury/web}
top=$cache_root/$emcc_version-r$RECIPE
apt_dir=$cache_root/apt
src=$top/src
work=$top/build
prefix=$top/prefix
logs=$top/logs
mkdir -p "$src" "$work" "$prefix" "$logs" "$top/stamps"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

# emcc at -O1 and above runs tools that need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
jobs=${GLYPHFURY_JOBS:-8}

say() { echo "web-libs: $*" >&2; }

# step NAME COMMAND...: runs COMMAND once; its output goes to a log shown on failure.
step() {
  local name=$1; shift
  [ -e "$top/stamps/$name" ] && return 0
  say "building $name (log: $logs/$name.log)"
  if ! "$@" >"$logs/$name.log" 2>&1; then
    tail -n 40 "$logs/$name.log" >&2
    say "$name failed"
    return 1
  fi
  touch "$top/stamps/$name"
}

apt_private() {
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
    -o Debug::NoLocking=true -o APT::Sandbox::User="$(id -un)" "$@"
}

# The unpacked tree of a source package, by its name.
tree() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# The source packages, each fetched once; where a mirror lacks a security update's
# source, the release's own version is taken.
sources_list() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  cat >"$apt_dir/sources.list.d/debian-src.sources" <<EOF2
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF2
  apt_private update
}

fetch_source() {
  local package=$1 dsc
  [ -n "$(tree "$package")" ] && return 0
  (cd "$src" && { apt_private source --download-only "$package" || apt_private source --download-only "$package/$codename"; })
  for dsc in "$src/${package}_"*.dsc; do
    (cd "$src" && dpkg-source -x "$dsc")
  done
}

cmake_lib() {
  local name=$1 dir=$2; shift 2
  emcmake cmake -S "$dir" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
  cmake --build "$work/$name" -j "$jobs"
  cmake --install "$work/$name"
}

build_sdl2() {
  cmake_lib sdl2 "$(tree libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}

# FreeType's own copy of zlib would clash with libpng's: it takes the one built here.
build_freetype() {
  cmake_lib freetype "$(tree freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$(tree libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

build_sdl2_mixer() {
  cmake_lib sdl2_mixer "$(tree libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF
}

# zlib's CMake files do not work on Debian's tarball; its own configure does.
build_zlib() {
  rm -rf "$work/zlib" && cp -r "$(tree zlib)" "$work/zlib"
  (cd "$work/zlib" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install)
}

build_libpng() {
  cmake_lib libpng "$(tree libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

# This version has a plain Makefile and no CMake files: the static library alone is
# built, and installed with its header by hand.
build_libdeflate() {
  rm -rf "$work/libdeflate" && cp -r "$(tree libdeflate)" "$work/libdeflate"
  (cd "$work/libdeflate" && emmake make -j "$jobs" CC=emcc AR=emar libdeflate.a)
  install -m 644 "$work/libdeflate/libdeflate.a" "$prefix/lib/libdeflate.a"
  install -m 644 "$work/libdeflate/libdeflate.h" "$prefix/include/libdeflate.h"
}

build_box2d() {
  cmake_lib box2d "$(tree box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_pugixml() { cmake_lib pugixml "$(tree pugixml)" -DPUGIXML_BUILD_TESTS=OFF; }

# Debian ships sqlite's full tree: its native tools (tclsh) make the amalgamation.
build_sqlite3() {
  local out=$work/sqlite3
  rm -rf "$out" && mkdir -p "$out"
  (cd "$out" && "$(tree sqlite3)/configure" >/dev/null && make sqlite3.c sqlite3.h)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  install -m 644 "$out/sqlite3.h" "$prefix/include/sqlite3.h"
}

# Header-only libraries come from the machine's own Debian packages.
copy_headers() {
  mkdir -p "$prefix/include" "$prefix/share/cmake/RapidJSON"
  cp -r /usr/include/rapidjson /usr/include/CLI "$prefix/include/"
  # CLI11's package file finds its headers relative to itself; RapidJSON's names /usr.
  cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
  echo 'set(RAPIDJSON_INCLUDE_DIRS "${CMAKE_CURRENT_LIST_DIR}/../../../include")' \
    >"$prefix/share/cmake/RapidJSON/RapidJSONConfig.cmake"
}

mkdir -p "$prefix/lib" "$prefix/include"
step sources sources_list
for package in libsdl2 libsdl2-ttf libsdl2-mixer freetype sqlite3 box2d pugixml zlib libpng1.6 libdeflate; do
  step "source-$package" fetch_source "$package"
done
step headers copy_headers
# SDL2's configure alone takes minutes; the libraries that do not need it build meanwhile.
(step sdl2 build_sdl2) &
sdl_job=$!
step zlib build_zlib
step freetype build_freetype
step sqlite3 build_sqlite3
step libpng build_libpng
step libdeflate build_libdeflate
step box2d build_box2d
step pugixml build_pugixml
wait "$sdl_job"
step sdl2_ttf build_sdl2_ttf
step sdl2_mixer build_sdl2_mixer
echo "$prefix"
