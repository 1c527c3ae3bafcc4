#!/usr/bin/env bash
# The shipped word lists: rebuilt from data/sources/ they must come out byte
# for byte as committed; the build's copy of the lookup must grade as the
# program does; and the bundled English sample must keep at most 0.2% of its
# words red although WordNet knows them as forms of a headword.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "-- the lists' form: lower-case letters, one a line, ascending, LF"
for list in data/Grade_4.txt data/Grade_6.txt; do
  if LC_ALL=C grep -qvx '[a-z][a-z]*' "$list"; then echo "$list: an entry that is not lower-case letters"; exit 1; fi
  LC_ALL=C sort -c -u "$list"
  [ "$(tail -c 1 "$list" | od -An -c | tr -d ' ')" = '\n' ] || { echo "$list: no final line feed"; exit 1; }
done

echo "-- rebuild from data/sources/"
python3 scripts/wordlists/build.py --out "$out" --report
for list in Grade_4.txt Grade_6.txt; do
  if ! cmp -s "data/$list" "$out/$list"; then
    diff -u "data/$list" "$out/$list" | head -40
    echo "data/$list differs from its rebuild: run python3 scripts/wordlists/build.py and commit"
    exit 1
  fi
done

echo "-- the script's lookup against the program's; the build's sources and their protections"
python3 scripts/wordlists/test_listed_word.py
python3 scripts/wordlists/test_build.py
[ -x build/default/lexorin ] || bash scripts/build-default.sh lexorin
python3 scripts/wordlists/cross_check.py build/default/lexorin

echo "-- words left red although a teacher knows them, before (the headwords alone) and now"
texts=(data/samples/english.txt data/samples/chinese_gbk.txt)
if command -v bible >/dev/null; then
  # The verse numbers go; the text is the translation's own.
  bible -f 'Matthew1:1-Revelation22:21' | sed 's/^[1-3]*[A-Za-z]*[0-9]*:[0-9]* //' > "$out/new-testament.txt"
  texts+=("$out/new-testament.txt")
else
  echo "(no bible program: the New Testament is left out; bash scripts/install-deps.sh installs it)"
fi
python3 scripts/wordlists/measure.py --headwords-only "${texts[@]}"
python3 scripts/wordlists/measure.py --show 8 --at-most 0.2 "${texts[@]}"
echo "-- the same as the report reads the words (a reader's reading), with what it leaves out"
python3 scripts/wordlists/measure.py --program build/default/lexorin --show 8 --at-most 0.2 "${texts[@]}"
echo "== the word lists rebuild as committed"
