#!/usr/bin/env bash
# Assembles the browser site from the built program and the native build's baked
# content: the page, the program, the content in three packages (common files,
# phone art, tablet art: a screen loads only the art it uses), the icons and the
# offline worker.
#
#   tools/web/site.sh NATIVE_BUILD WEB_BUILD OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "$1" && pwd)
web_build=$(cd "$2" && pwd)
out=$3
resources=$native/resources
emscripten_root=$(em-config EMSCRIPTEN_ROOT)

# The art is quantised to 8-bit palettes (pngquant): a quarter of the bytes for
# pictures drawn in flat colours. The staged copies are kept between builds.
stage=$web_build/content
rm -rf "$stage/common"
mkdir -p "$stage/common/resources"
for item in "$resources"/*; do
  case $(basename "$item") in iphonehd | ipadhd) ;; *) cp -r "$item" "$stage/common/resources/" ;; esac
done
stage_art() {
  local source=$resources/$1 dir=$stage/$2/resources/$1 file staged
  mkdir -p "$dir"
  for file in "$dir"/*; do
    [ -e "$source/$(basename "$file")" ] || rm -f "$file"
  done
  for file in "$source"/*; do
    staged=$dir/$(basename "$file")
    if [ ! -e "$staged" ] || [ "$file" -nt "$staged" ]; then
      cp "$file" "$staged"
      case $file in *.png) echo "$staged" ;; esac
    fi
  done | OMP_NUM_THREADS=${GLYPHFURY_JOBS:-8} xargs -r pngquant --skip-if-larger --strip --quality=70-95 \
    --speed 3 --ext .png --force 2>/dev/null || true
}
stage_art iphonehd phone
stage_art ipadhd tablet

rm -rf "$out"
mkdir -p "$out/icons"
page=$root/host/web/site
cp "$page/index.html" "$page/screen.js" "$page/boot.js" "$page/manifest.webmanifest" "$out/"
cp "$web_build/glyphfury.js" "$web_build/glyphfury.wasm" "$out/"
for size in 192 512; do
  "$native/packaging/draw_icon" "$out/icons/icon-$size.png" "$size"
done
for package in common phone tablet; do
  if ! log=$(cd "$out" && python3 "$emscripten_root/tools/file_packager.py" "content-$package.data" \
    --preload "$stage/$package/resources@/resources" --js-output="content-$package.js" 2>&1); then
    echo "$log" >&2
    exit 1
  fi
done

# The worker lists the files every screen needs; its version changes with any of them.
shell_files=(index.html screen.js boot.js manifest.webmanifest icons/icon-192.png icons/icon-512.png
  glyphfury.js glyphfury.wasm content-common.js content-common.data)
version=$(cd "$out" && cat "${shell_files[@]}" content-phone.data content-tablet.data | sha256sum | cut -c1-16)
list=$(printf '"%s", ' "./" "${shell_files[@]}")
sed -e "s|@SITE_VERSION@|$version|" -e "s|@SITE_FILES@|${list%, }|" "$page/service-worker.js" \
  >"$out/service-worker.js"
