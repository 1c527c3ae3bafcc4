#!/usr/bin/env bash
# The report pages in a real browser: Debian's chromium, headless, driven over
# its DevTools pipe (tests/browser/), loads the pages of the English and the
# GBK sample, of a manual-sized and a 5 MB text, and the summary page of 13
# texts, at a laptop's and a phone's size, and prints them to PDF; see
# tests/browser/check_report_page.py for what must hold. The screenshots are
# kept under build/report-page/ to be looked at.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build-default.sh lexorin lexorin_corpus

shots=$PWD/build/report-page
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lexorin=build/default/lexorin

# Real English prose: the licence texts and copyright files on this machine.
sources=()
while IFS= read -r f; do sources+=("$f"); done < <(
  { find /usr/share/common-licenses -type f 2>/dev/null
    find /usr/share/doc -name copyright -type f 2>/dev/null; } | LC_ALL=C sort)

one() {  # name text [phrase]: the reports and the words files of one text
  local dir=$work/$1
  mkdir -p "$dir"
  "$lexorin" --report "$dir/r.json" "$2" "$dir/l4.txt" "$dir/l6.txt" "$dir/other.txt" "$dir/page.htm" </dev/null 2>/dev/null
  for words in words.csv words.tsv words.htm; do
    rm -f "$dir/r.htm"
    "$lexorin" --report "$dir/r.htm" --words "$dir/$words" "$2" "$dir/l4.txt" "$dir/l6.txt" "$dir/other.txt" \
      "$dir/page.htm" </dev/null 2>/dev/null
  done
  printf '%s\n' "${3:-}" >"$dir/phrase.txt"
}

one english data/samples/english.txt "The Library on Willow Street"
one gbk data/samples/chinese_gbk.txt "致英语阅读课的同学们"
build/default/lexorin_corpus prose 878K "$work/manual.txt" "${sources[@]}"
build/default/lexorin_corpus prose 5M "$work/big.txt" "${sources[@]}"
one manual "$work/manual.txt"
# The manual's 生词表 for 初中: some 2,000 words, the handout's page count.
rm -f "$work/manual/words.htm"
"$lexorin" --reader 初中 --words "$work/manual/words.htm" "$work/manual.txt" "$work/manual/l4.txt" \
  "$work/manual/l6.txt" "$work/manual/other.txt" "$work/manual/page.htm" </dev/null 2>/dev/null
one big "$work/big.txt"
# Each reader's JSON report, for the reader chosen on the page.
readers() {  # name text
  local dir=$work/$1 reader
  for reader in junior senior cet4 cet6 kaoyan ielts gre; do
    "$lexorin" --reader "$reader" --report "$dir/r-$reader.json" "$2" "$dir/l4.txt" "$dir/l6.txt" "$dir/other.txt" \
      "$dir/page.htm" </dev/null >/dev/null 2>&1
  done
}
readers english data/samples/english.txt
readers manual "$work/manual.txt"

# 13 texts in two folders: 11 of prose, each from another licence and of
# another size, and the two samples; named by relative paths, as a teacher
# names them in a folder of a class's texts.
mkdir -p "$work/texts/samples"
licences=(/usr/share/common-licenses/*)
for k in $(seq 0 10); do
  build/default/lexorin_corpus prose "$((8 + 9 * k))K" "$work/texts/text-$k.txt" \
    "${licences[$((k % ${#licences[@]}))]}"
done
cp data/samples/english.txt data/samples/chinese_gbk.txt "$work/texts/samples/"
(cd "$work" && "$OLDPWD/$lexorin" --report set/summary.htm --out set texts/*.txt texts/samples/*.txt \
  </dev/null 2>/dev/null)

python3 tests/browser/check_report_page.py "$work" "$shots"
echo "ok report pages; screenshots in $shots"
