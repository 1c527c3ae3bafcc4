#!/usr/bin/env bash
# Builds the libFuzzer targets (preset `fuzz`), makes a small seed corpus for
# each from the word lists, the test fixtures and a few awkward texts, and runs
# every target for a short while, all at once. Fails on any crash, leak,
# sanitizer report or broken property; the input that did it is kept under
# build/fuzz/artifacts/.
#
#   FUZZ_SECONDS=600 bash scripts/test-fuzz.sh    # a longer run
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
targets=(text_reader word_list listed_word grade_text command_line page_text json_reader ladder document_text)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${LEXORIN_JOBS:-$(nproc 2>/dev/null || echo 2)}" >/dev/null

work=build/fuzz/run
rm -rf "$work"
mkdir -p "$work"

# seed TARGET NAME BYTES: one seed file, BYTES as printf reads them.
seed() {
  mkdir -p "$work/corpus/$1"
  printf "$3" >"$work/corpus/$1/$2"
}
# seed_file TARGET NAME PATH [PREFIX]: the first 2 KB of a file as a seed.
seed_file() {
  mkdir -p "$work/corpus/$1"
  { printf "${4:-}"; head -c 2048 "$3"; } >"$work/corpus/$1/$2"
}

# The test fixtures and the sample texts, where there are any.
fixtures=()
while IFS= read -r -d '' f; do fixtures+=("$f"); done < <(
  find tests data/samples \( -path '*fixtures*' -o -path 'data/samples/*' \) -type f -size -64k \
    -print0 2>/dev/null | sort -z)

for list in data/Grade_4.txt data/Grade_6.txt; do
  seed_file word_list "$(basename "$list")" "$list"
  seed_file text_reader "$(basename "$list")" "$list" '\001'
  seed_file grade_text "$(basename "$list")" "$list"
done
i=0
for f in "${fixtures[@]}"; do
  i=$((i + 1))
  for t in word_list grade_text; do seed_file "$t" "fixture$i" "$f"; done
  seed_file text_reader "fixture$i" "$f" '\001'
  seed_file page_text "fixture$i" "$f" '\007'
done

# The Word documents and OpenDocument texts whole (the bombs and the broken ones among them).
for f in tests/fixtures/documents/*.docx tests/fixtures/documents/*.odt; do
  mkdir -p "$work/corpus/document_text"
  cp "$f" "$work/corpus/document_text/$(basename "$f")"
done

seed text_reader crlf       '\000a\r\nb\r\n'
seed text_reader crcrlf     '\007a\r\r\nb\r'
seed text_reader boundary   '\361\r\nx\ry\r'
seed text_reader endmark    '\362ab\r\032cd\r\n'
seed text_reader nul        '\003a\000\377\260\r\n'

seed word_list lf           'dog\ncat\n'
seed word_list crlf         'dog\r\ncat\r\n\r\n\r\n'
seed word_list blank        '\n\n\nant\nbee\ncat\n'
seed word_list endmark      'dog\032cat\n'
seed word_list empty        ''
head -c 2000 /dev/zero | tr '\0' x >"$work/corpus/word_list/long"

# The ladder's lines without their header (the target writes one), and the
# shipped file's first lines with theirs (refused: its checksum is the whole file's).
seed ladder lines           'child\t1\t1\tt\tn.\t孩子\tchildren\ngo\t1\t1\t\tvi.\t去\tgone went\n'
seed ladder badline         'go\t9\t1\t\t\t\t\nab\t1\t1\t\t\t\tab\n'
seed_file ladder shipped data/ladder.txt

seed listed_word cats       'cat\ncats'
seed listed_word leaves     'leaf\nknife\nleaves'
seed listed_word happily    'happy\nhappily'
seed listed_word running    'run\nrunning'
seed listed_word actor      'act\nactor'
seed listed_word dying      'die\ndying'
seed listed_word short      '\ns\ning'

seed grade_text example     'Read  & abandon qwerty\n'
seed grade_text order       'Qux quxes, qu QUX.'
seed grade_text mixed       'Books\tBOOK  book\r\n\"<a href>\" e-mail don'"'"'t abc123def \r\r\n  '
seed grade_text gbk         '\262\342\312\324English\326\320\316\304cats\r\n'
seed grade_text endmark     'leaves \032 hidden'

seed command_line quoted    '"C:\\Lexorin\\lexorin.exe" in.txt l4.txt l6.txt other.txt out.htm'
seed command_line slash     'p /x a/b/c'
seed command_line empty     'p "" x'
seed command_line grouped   'x"a b" c "open'
seed command_line argv      'lexorin\000in put\000/l4\000\000o"ther'

seed page_text utf8         '\003caf\303\251 \344\270\255\346\226\207 <br>\r\n'
seed page_text gbk          '\005\326\320\316\304 book \241\244\200'
seed page_text bad          '\002\377\300\257 \355\240\200 x\000y \344\270'
seed page_text markup       '\001\326\320\260<font color='"'"'#ff0000'"'"'>Ab</font>'

# A report of two texts, a failed one, names, an acronym of one text (not
# of the total), written forms, headwords and what was left out, and a few
# documents that are none; the first byte is the size of the blocks read.
report='{"failed":[{"name":"x.txt","reason":"r"}],"format":"lexorin-profile","lists":"00ff","texts":[{"abbreviations":{"tokens":0,"types":0},"acronyms":{"tokens":4,"types":1},"bytes":30,"headwords":{"level6":{},"other":{"novels":"novel"}},"level4":{"tokens":4,"types":2},"level6":{"tokens":2,"types":1},"name":"a.txt","names":{"tokens":1,"types":1},"other":{"tokens":6,"types":3},"other_characters":0,"skipped":{"code":0,"email":0,"letter":0,"number":0,"url":2},"tokens":12,"types":6,"verdict":{"band":"short","coverage":0.9167,"reader":"cet6"},"words":{"abbreviations":{},"acronyms":{"zed":4},"level4":{"book":3,"read":1},"level6":{"novel":2},"names":{"willow":1},"other":{"novels":1,"willow":1,"zed":4}},"written":{"willow":"Willow","zed":"ZED"}},{"abbreviations":{"tokens":0,"types":0},"acronyms":{"tokens":0,"types":0},"bytes":12,"headwords":{"level6":{},"other":{}},"level4":{"tokens":1,"types":1},"level6":{"tokens":0,"types":0},"name":"b\\u00e9.txt","names":{"tokens":0,"types":0},"other":{"tokens":3,"types":2},"other_characters":0,"skipped":{"code":0,"email":0,"letter":0,"number":0,"url":0},"tokens":4,"types":3,"verdict":{"band":"short","coverage":0.25,"reader":"cet6"},"words":{"abbreviations":{},"acronyms":{},"level4":{"book":1},"level6":{},"names":{},"other":{"qux":2,"zed":1}},"written":{}}],"total":{"abbreviations":{"tokens":0,"types":0},"acronyms":{"tokens":0,"types":0},"bytes":42,"headwords":{"level6":{},"other":{}},"level4":{"tokens":5,"types":2},"level6":{"tokens":2,"types":1},"names":{"tokens":1,"types":1},"other":{"tokens":9,"types":4},"other_characters":0,"skipped":{"code":0,"email":0,"letter":0,"number":0,"url":2},"tokens":16,"types":7,"verdict":{"band":"short","coverage":0.5,"reader":"cet6"},"words":{"abbreviations":{},"acronyms":{},"level4":{"book":4,"read":1},"level6":{"novel":2},"names":{"willow":1},"other":{"novels":1,"qux":2,"willow":1,"zed":5}},"written":{"willow":"Willow","zed":"ZED"}},"version":3}'
seed json_reader report     "\003$report"
seed json_reader whole      "\017$report"
seed json_reader escapes    '\001["\\u0000\\ud83d\\ude00\\/\\b", -0, 1e3, 18446744073709551616, {"a":[true,false,null]}]'
seed json_reader utf8       '\002"\344\270\255\355\237\277\360\220\200\200"'
seed json_reader deep       '\000{"a":[[[[{}]]]]}'
seed json_reader deep-twice "\017${report/\"texts\":[\{/\"texts\":[\{\"words\":\{\"other\":\{\"zer\":\{\"a\":1\}\}\},}"

# All targets at once; each writes its own log.
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/artifacts/$t" "$work/corpus/$t"
  ./build/fuzz/fuzz/fuzz_$t "$work/corpus/$t" \
    -max_total_time="$seconds" -max_len=8192 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/$t/" \
    >"$work/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for k in "${!targets[@]}"; do
  t=${targets[$k]}
  if wait "${pids[$k]}"; then status=ok; else status=FAILED; failed=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t.log" | grep -o '[0-9]*$' || true)
  cover=$(grep -o 'cov: [0-9]*' "$work/$t.log" | tail -1 || true)
  echo "fuzz_$t: $status, ${runs:-?} inputs in ${seconds}s, $cover, corpus $(ls "$work/corpus/$t" | wc -l)"
  if [ "$status" = FAILED ]; then
    tail -n 40 "$work/$t.log"
    ls -l "$work/artifacts/$t/"
  fi
done
exit "$failed"
