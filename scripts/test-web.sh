#!/usr/bin/env bash
# The browser page: the engine built for WebAssembly (preset web) graded
# under Node.js on the golden fixtures and the samples, every output and the
# JSON and CSV reports byte for byte the native program's; then lexorin.html
# in the chromium on the path, from file://, driven by puppeteer-core, with
# axe-core checking it (both from the npm registry through
# tests/web/package-lock.json, into the build tree; no browser is downloaded).
# The screenshots are kept under build/web-test/ to be looked at.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export NODE_PATH=/usr/share/nodejs PUPPETEER_SKIP_DOWNLOAD=1
jobs=${LEXORIN_JOBS:-$(nproc 2>/dev/null || echo 2)}
bash scripts/build-default.sh lexorin
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" >/dev/null
echo "lexorin.html: $(stat -c %s build/web/lexorin.html) bytes"
# The page carries the engine, the lists and the ladder's dictionary, and a
# teacher downloads it whole: at most 4 MB as shipped.
[ "$(stat -c %s build/web/lexorin.html)" -le 4194304 ] || { echo "lexorin.html is over 4 MB"; exit 1; }
grep -q 'id="ladder-data">lexorin-ladder 2' build/web/lexorin.html ||
  { echo "lexorin.html does not carry data/ladder.txt"; exit 1; }

shots=$PWD/build/web-test
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each case: its input, and beside it what the native program writes for it.
cases=()
add_case() {  # name input [reader]
  local dir=$work/cases/$1 reader=()
  mkdir -p "$dir"
  cp "$2" "$dir/input.txt"
  if [ -n "${3:-}" ]; then reader=(--reader "$3"); printf '%s\n' "$3" >"$dir/reader.txt"; fi
  local outputs=("$dir/level4.txt" "$dir/level6.txt" "$dir/other.txt" "$dir/page.htm")
  for report in report.json report.csv; do
    build/default/lexorin "${reader[@]}" --report "$dir/$report" "$dir/input.txt" "${outputs[@]}" </dev/null 2>/dev/null
  done
  cases+=("$dir")
}
for fixture in tests/fixtures/golden/*/; do add_case "golden-$(basename "$fixture")" "$fixture/input.txt"; done
for sample in data/samples/*.txt; do add_case "sample-$(basename "$sample" .txt)" "$sample"; done
# The engine told another reader, as --reader tells the program.
add_case reader-junior data/samples/english.txt 初中
add_case reader-gre data/samples/english.txt gre
# A Word document and an OpenDocument text, graded as their text; and
# documents refused, with the native program's line for each (its folder left
# out of the name).
add_case document-reading tests/fixtures/documents/reading.docx
add_case document-reading-odt tests/fixtures/documents/reading.odt
for document in {bomb,cut,damaged,locked,understated}.{docx,odt}; do
  dir=$work/cases/refused-$document
  mkdir -p "$dir"
  cp "tests/fixtures/documents/$document" "$dir/input.txt"
  build/default/lexorin --report "$dir/r.json" "$dir/input.txt" "$dir/a" "$dir/b" "$dir/c" "$dir/d" \
    </dev/null 2>"$dir/refused.txt" && { echo "the native program graded $document" >&2; exit 1; }
  sed -i "s|^$dir/||" "$dir/refused.txt"
  cases+=("$dir")
done
node tests/web/engine_test.js build/web/web data "${cases[@]}"

# puppeteer-core and axe-core, as the lock file has them, in the build tree.
modules=build/web-test/npm
mkdir -p "$modules"
cp tests/web/package.json tests/web/package-lock.json "$modules/"
(cd "$modules" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
mkdir -p "$work/page"
NODE_PATH=$PWD/$modules/node_modules node tests/web/page_test.js build/web/lexorin.html \
  "$PWD/build/default/lexorin" "$work/page" "$shots" "$PWD"
echo "screenshots: $shots"
