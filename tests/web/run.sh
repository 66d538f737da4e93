#!/usr/bin/env bash
# Runs the browser test: installs its one npm package (no browser download: it
# drives the machine's Chromium) into the build tree once, then plays the site.
#
#   run.sh SITE SYMBOL_PATHS_PROGRAM WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
paths=$2 work=$3
[ -f "$1/index.html" ] || { echo "no site in $1: build it with ./web --out $1" >&2; exit 1; }
site=$(cd "$1" && pwd)
mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules/puppeteer-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
"$paths" >"$work/symbol_paths.json"
cd "$work"
GLYPHFURY_WEB_SITE=$site exec node --test --test-reporter=spec "$here/browser_test.mjs"
