#!/usr/bin/env bash
# Every output of two builds compared byte for byte, in every mode that
# reports: for each text the classic run, --report .json/.csv/.htm, --words
# .csv/.tsv, both at once, --reader kaoyan, --out of the text alone with a
# report page, a JSON report and a words file; --out of all the texts with a
# report page and a JSON report; --merge of the first build's JSON reports,
# and of those with the total of all. Each build needs its word lists
# beside it, as lexorin does. A speed change must leave them all the same.
#
#   bash bench/compare_outputs.sh REFERENCE NEW TEXT...
#
# Prints each run whose outputs (files, standard output and error, exit
# code) differ, and ends with exit code 1 when one does.
set -uo pipefail
[ $# -ge 3 ] || { echo "usage: bash bench/compare_outputs.sh REFERENCE NEW TEXT..." >&2; exit 2; }
ref=$(realpath "$1")
new=$(realpath "$2")
shift 2
texts=()
for t in "$@"; do texts+=("$(realpath "$t")"); done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differ=0

run() {  # name args...
  local name=$1
  shift
  for side in ref new; do
    local program=$ref
    [ "$side" = new ] && program=$new
    local dir=$work/$side/$name
    mkdir -p "$dir"
    (cd "$dir" && "$program" "$@" >stdout 2>stderr; echo $? >rc)
  done
  if ! diff -r "$work/ref/$name" "$work/new/$name" >/dev/null; then
    echo "differ: $name ($*)"
    diff -rq "$work/ref/$name" "$work/new/$name" | sed 's/^/  /'
    for side in ref new; do
      echo "  $side: exit code $(cat "$work/$side/$name/rc"), $(head -c 300 "$work/$side/$name/stderr" | tr '\n' ' ')"
    done
    differ=1
  fi
  # The outputs of a large text are large: only the JSON reports stay, for the merge.
  find "$work/ref/$name" "$work/new/$name" -type f ! -name '*.json' ! -name rc -delete
}

k=0
for t in "${texts[@]}"; do
  k=$((k + 1))
  run "$k-classic" "$t" o4 o6 oo o.htm
  for r in r.json r.csv r.htm; do run "$k-report-$r" --report "$r" "$t" o4 o6 oo o.htm; done
  for w in w.csv w.tsv; do run "$k-words-$w" --words "$w" "$t" o4 o6 oo o.htm; done
  run "$k-both" --report r.htm --words w.csv "$t" o4 o6 oo o.htm
  run "$k-kaoyan" --reader kaoyan --report r.json "$t" o4 o6 oo o.htm
  run "$k-out-htm" --report s.htm --out out "$t"
  run "$k-out-json" --report s.json --out out "$t"
  run "$k-out-words" --words w.csv --out out "$t"
done
run all-out-json --report s.json --out out "${texts[@]}"
run all-out-htm --report s.htm --out out "${texts[@]}"
reports=()
for ((i = 1; i <= k; ++i)); do reports+=("$work/ref/$i-report-r.json/r.json"); done
run merge --merge m.json "${reports[@]}"
run merge-total --merge m.json "$work/ref/all-out-json/s.json" "${reports[@]}"
[ "$differ" = 0 ] && echo "the same: ${#texts[@]} texts, every mode"
exit "$differ"
