#!/usr/bin/env bash
# The HTML report page in a real browser: Debian's chromium, headless, loads
# the reports of the English and the GBK sample; the figures, the word lists
# and the text in the DOM it builds must be those of the JSON report of the
# same text, and printed to PDF the pages are A4 with the figures first. The
# screenshots are kept under build/report-page/ to be looked at.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target lexorin -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

shots=$PWD/build/report-page
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The browser's sandbox cannot run as root; only then is it turned off.
sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
browser() {
  timeout 120 chromium --headless --disable-gpu "${sandbox[@]}" --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" "$@" 2>/dev/null
}

check() {  # sample phrase
  local sample=$1 phrase=$2 name
  name=$(basename "$sample" .txt)
  local dir=$work/$name
  mkdir -p "$dir"
  for report in r.json r.htm; do
    build/default/lexorin --report "$dir/$report" "$sample" "$dir/l4.txt" "$dir/l6.txt" "$dir/other.txt" \
      "$dir/page.htm" </dev/null 2>/dev/null
  done
  browser --dump-dom "file://$dir/r.htm" >"$dir/dom.html"
  browser --no-pdf-header-footer --print-to-pdf="$dir/r.pdf" "file://$dir/r.htm"
  pdftotext -layout "$dir/r.pdf" "$dir/printed.txt"
  pdfinfo -f 1 -l 999 "$dir/r.pdf" | awk '/^Page +[0-9]+ size:/ {print $4 "x" $6}' >"$dir/sizes.txt"
  browser --screenshot="$shots/$name.png" --window-size=1100,1500 "file://$dir/r.htm"
  python3 tests/browser/check_report_page.py "$dir/dom.html" "$dir/r.json" "$phrase" \
    "$dir/printed.txt" "$dir/sizes.txt"
  echo "ok $name: $(wc -l <"$dir/sizes.txt") printed pages; screenshot $shots/$name.png"
}

check data/samples/english.txt "The Library on Willow Street"
check data/samples/chinese_gbk.txt "致英语阅读课的同学们"
