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

echo "-- the script's lookup against the program's"
python3 scripts/wordlists/test_listed_word.py
if [ ! -x build/default/lexorin ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target lexorin >/dev/null
fi
python3 scripts/wordlists/cross_check.py build/default/lexorin

echo "-- forms of headwords left red in the bundled sample"
python3 scripts/wordlists/measure.py --at-most 0.2 data/samples/english.txt
echo "== the word lists rebuild as committed"
