#!/usr/bin/env bash
# Grading throughput against the tools a user would pick instead and against
# the floor (the cost of moving the same bytes), scaling to 1 GiB, and a set
# of many texts graded on every processor. Builds the default preset, makes
# the corpora, times everything in this one run on the same files, prints the
# ratios and checks the targets.
#
#   bash bench/run.sh           the full run (a few minutes, about 10 GiB of disk)
#   bash bench/run.sh --smoke   a few MiB of each kind, no targets checked
#   bash bench/run.sh --cpus N  (with either) everything timed pinned to N processors
#
# LEXORIN_BENCH_DIR sets where the corpora and outputs go (default build/bench).
# wc and the pipeline run with the environment's locale, as a user would run
# them; only sort gets LC_ALL=C, as the pipeline is written.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: bash bench/run.sh [--smoke] [--cpus N]" >&2; exit 2; }
mode=full
cpus=
while [ $# -gt 0 ]; do
  case $1 in
    --smoke) mode=smoke; shift ;;
    --cpus) [ $# -ge 2 ] || usage; cpus=$2; shift 2 ;;
    *) usage ;;
  esac
done
# The processors this run may use, in the kernel's list form (0-3,8).
allowed=$(awk '/^Cpus_allowed_list:/ {print $2}' /proc/self/status)
allowed=$(tr ',' '\n' <<<"$allowed" | awk -F- '{for (c = $1; c <= ($2 == "" ? $1 : $2); c++) print c}')
if [ -n "$cpus" ]; then
  [[ $cpus =~ ^[1-9][0-9]*$ ]] || usage
  [ "$cpus" -le "$(wc -l <<<"$allowed")" ] ||
    { echo "bench: --cpus $cpus, but this run may use only $(wc -l <<<"$allowed") processors" >&2; exit 2; }
  command -v taskset >/dev/null || { echo "bench: taskset is missing (package util-linux)" >&2; exit 2; }
fi

for tool in hyperfine /usr/bin/time cmake; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done

bash scripts/build-default.sh lexorin lexorin_corpus lexorin_floor
lexorin=$PWD/build/default/lexorin
corpus=$PWD/build/default/lexorin_corpus
floor=$PWD/build/default/lexorin_floor

# Held to N processors from here on: the corpora, every timed command and
# the programs they start (which see N processors) inherit this shell's mask.
if [ -n "$cpus" ]; then
  pinned=$(head -n "$cpus" <<<"$allowed" | paste -sd,)
  taskset -pc "$pinned" $$ >/dev/null
fi

work=${LEXORIN_BENCH_DIR:-build/bench}
mkdir -p "$work"
work=$(cd "$work" && pwd)
log=$work/hyperfine.log
: >"$log"

if [ "$mode" = full ]; then
  sizes_prose="10M 100M 1G"; size_english=200M; size_gbk=100M
  rounds_small=10; rounds=7; rounds_large=3
  texts_count=2000; texts_size=1G; rounds_texts=3; size_word=1G
  need_kib=$((15 * 1024 * 1024))
else
  sizes_prose="1M 4M"; size_english=4M; size_gbk=4M
  rounds_small=2; rounds=2; rounds_large=1
  texts_count=40; texts_size=4M; rounds_texts=1; size_word=4M
  need_kib=$((140 * 1024))
fi
free_kib=$(df -Pk "$work" | awk 'NR == 2 {print $4}')
if [ "$free_kib" -lt "$need_kib" ]; then
  echo "bench: $work has $((free_kib / 1024)) MiB free, the run needs $((need_kib / 1024)) MiB" >&2
  exit 2
fi

# (a) Real English prose: the licence texts and copyright files of the Debian
# packages on this machine, in a fixed order.
prose_sources=()
while IFS= read -r f; do prose_sources+=("$f"); done < <(
  { find /usr/share/common-licenses -type f 2>/dev/null
    find /usr/share/doc -name copyright -type f 2>/dev/null; } | LC_ALL=C sort)
if [ ${#prose_sources[@]} -eq 0 ]; then
  echo "bench: no licence or copyright texts under /usr/share to make the prose corpus from" >&2
  exit 2
fi

make_corpus() {  # kind size file
  if [ "$1" = prose ]; then
    "$corpus" prose "$2" "$3" "${prose_sources[@]}"
  else
    "$corpus" "$1" "$2" "$3"
  fi
}

echo "Making the corpora in $work"
for s in $sizes_prose; do make_corpus prose "$s" "$work/prose-$s.txt"; done
rm -rf "$work/texts"
"$corpus" texts "$texts_count" "$texts_size" "$work/texts" "${prose_sources[@]}"
make_corpus english "$size_english" "$work/english-$size_english.txt"
make_corpus gbk "$size_gbk" "$work/gbk-$size_gbk.txt"
# A text that is one word: the letter a, over and over.
head -c "$size_word" /dev/zero | tr '\0' a >"$work/word-$size_word.txt"
sync  # the corpora on the disk before anything is timed, not written back meanwhile

q() { printf '%q' "$1"; }
outputs=("$work/out.level4" "$work/out.level6" "$work/out.other" "$work/out.htm")
floors=("$work/floor.level4" "$work/floor.level6" "$work/floor.other" "$work/floor.htm")
outs="$(q "${outputs[0]}") $(q "${outputs[1]}") $(q "${outputs[2]}") $(q "${outputs[3]}") $(q "$work/out.words")"
outs="$outs $(q "${floors[0]}") $(q "${floors[1]}") $(q "${floors[2]}") $(q "${floors[3]}")"
lexorin_cmd() { echo "$(q "$lexorin") $(q "$1") $(q "${outputs[0]}") $(q "${outputs[1]}") $(q "${outputs[2]}") $(q "${outputs[3]}")"; }
# The floor writes as many bytes to each of its outputs as lexorin wrote to
# the same output, which must be there (peak_kib leaves them).
floor_cmd() {
  local cmd k
  cmd="$(q "$floor") $(q "$1")"
  for k in 0 1 2 3; do cmd="$cmd $(q "${floors[$k]}") $(stat -c %s "${outputs[$k]}")"; done
  echo "$cmd"
}
# The profile reports, one per format, and the run that writes one of them.
reports="$(q "$work/out.report.json") $(q "$work/out.report.csv") $(q "$work/out.report.htm")"
# The classic run's command with another program, or with options before the paths.
args_cmd() { local c; c=$(lexorin_cmd "$2"); echo "$1 ${c#"$(q "$lexorin") "}"; }
report_cmd() { args_cmd "$(q "$lexorin") --report $(q "$work/out.report.$2")" "$1"; }
pipeline_cmd() { echo "tr -cs A-Za-z '\\n' < $(q "$1") | tr A-Z a-z | LC_ALL=C sort -u > $(q "$work/out.words")"; }

# Times the named commands in rounds, each round running every command once,
# one after the other, so that a slow spell of the machine falls on all of
# them alike. Prints one line per command: its name and its times in seconds.
time_rounds() {  # rounds name command [name command ...]
  local rounds=$1 csv=$work/times.csv times=$work/times.txt
  shift
  local names=() commands=()
  while [ $# -gt 0 ]; do names+=("$1"); commands+=("$2"); shift 2; done
  : >"$times"
  for round in $(seq "$rounds"); do
    # The order turns by one each round. Each command runs once untimed
    # right before it is timed (twice in the first round), so that every
    # timed run comes right after a run of its own: on a virtual machine
    # that hands freed memory back to its host, the first command to write
    # a few hundred MiB after a pause of a second or two (the pipeline's
    # sort, say) pays for getting that memory back, and which command that
    # is would otherwise depend on the order.
    local args=() k n=${#names[@]}
    for k in $(seq 0 $((n - 1))); do
      local at=$(((k + round - 1) % n))
      args+=(-n "${names[$at]}" "${commands[$at]}")
    done
    # The outputs must not exist beforehand, or lexorin asks on the terminal
    # whether to overwrite them; the many-texts folder goes too, so that every
    # command writes fresh files (replacing thousands of files costs ext4 a
    # flush at each close, which would swamp what is timed).
    hyperfine --style basic --runs 1 --warmup $((round == 1 ? 2 : 1)) \
      --prepare "rm -f $outs $reports; rm -rf $(q "$work/texts-out")" \
      --export-csv "$csv" "${args[@]}" >>"$log" 2>&1 ||
      { echo "bench: a timed command failed; see $log" >&2; exit 1; }
    awk -F, 'NR > 1 {print $1, $2}' "$csv" >>"$times"
  done
  awk '{t[$1] = t[$1] " " $2} END {for (n in t) print n t[n]}' "$times"
}
median() { tr ' ' '\n' | awk 'NF' | sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
times_of() { awk -v n="$1" '$1 == n {$1 = ""; print}' <<<"$2"; }
median_of() { times_of "$1" "$2" | median; }
# The median over the rounds of the ratio of two commands' times in one round.
ratio_of() {  # numerator denominator times
  paste -d' ' <(times_of "$1" "$3" | tr ' ' '\n' | awk 'NF') <(times_of "$2" "$3" | tr ' ' '\n' | awk 'NF') |
    awk '{print $1 / $2}' | median
}

peak_kib() {  # file: lexorin's peak resident memory in KiB
  rm -f "${outputs[@]}"
  /usr/bin/time -f %M -o "$work/peak.txt" "$lexorin" "$1" "${outputs[@]}" </dev/null 2>/dev/null
  cat "$work/peak.txt"
}

size_mib() { echo $(($(stat -c %s "$1") / 1048576)); }
fixed() { awk -v x="$1" 'BEGIN {printf "%.2f", x}'; }
ms() { awk -v s="$1" 'BEGIN {printf "%.0f ms", s * 1000}'; }

locale_now=$(locale 2>/dev/null | awk -F= '$1 == "LC_CTYPE" {gsub(/"/, "", $2); print $2}')
echo "Machine: $(nproc --all) cores, $(lscpu 2>/dev/null | awk -F: '/Model name/ {gsub(/^ +/, "", $2); print $2; exit}'), Linux $(uname -r)"
echo "This run: $(nproc) processors${cpus:+, pinned with taskset -c $pinned}"
echo "Locale of wc and tr: ${locale_now:-unknown} (sort: C)"
echo

failed=0
target() {  # description holds
  if [ "$mode" = smoke ]; then
    printf '  %-62s %s\n' "$1" "(not checked in a smoke run)"
  elif [ "$2" = 1 ]; then
    printf '  %-62s %s\n' "$1" "met"
  else
    printf '  %-62s %s\n' "$1" "MISSED"
    failed=1
  fi
}
holds() { awk "BEGIN {exit !($1)}" && echo 1 || echo 0; }

mid_prose=$(echo $sizes_prose | awk '{print $(NF - 1)}')
small_prose=$(echo $sizes_prose | awk '{print $1}')
large_prose=$(echo $sizes_prose | awk '{print $NF}')

for kind in "prose $mid_prose" "english $size_english" "gbk $size_gbk"; do
  set -- $kind
  f=$work/$1-$2.txt
  peak=$(peak_kib "$f")  # also leaves the outputs whose sizes the floor writes
  fl_cmd=$(floor_cmd "$f")
  t=$(time_rounds "$rounds" lexorin "$(lexorin_cmd "$f")" floor "$fl_cmd" wc "wc -w $(q "$f")" \
      pipeline "$(pipeline_cmd "$f")")
  lx=$(median_of lexorin "$t"); fl=$(median_of floor "$t"); wc=$(median_of wc "$t"); pl=$(median_of pipeline "$t")
  to_wc=$(ratio_of lexorin wc "$t"); from_pl=$(ratio_of pipeline lexorin "$t"); to_fl=$(ratio_of lexorin floor "$t")
  echo "$1, $(size_mib "$f") MiB: lexorin $(ms "$lx"), floor $(ms "$fl"), wc -w $(ms "$wc")," \
       "pipeline $(ms "$pl") (medians of $rounds rounds)"
  echo "  lexorin/floor = $(fixed "$to_fl")   lexorin/wc = $(fixed "$to_wc")" \
       "  pipeline/lexorin = $(fixed "$from_pl")   lexorin peak memory $((peak / 1024)) MiB"
  case $1 in
    prose)
      target "lexorin takes at most 1.0 times as long as wc -w" "$(holds "$to_wc <= 1.0")"
      target "the pipeline takes at least 15 times as long as lexorin" "$(holds "$from_pl >= 15")" ;;
    *)
      target "the pipeline takes at least 8 times as long as lexorin" "$(holds "$from_pl >= 8")" ;;
  esac
  target "lexorin takes at most 2.0 times as long as the floor" "$(holds "$to_fl <= 2.0")"
done

t=$(time_rounds "$rounds_small" small "$(lexorin_cmd "$work/prose-$small_prose.txt")")
small=$(median_of small "$t")
t=$(time_rounds "$rounds_large" large "$(lexorin_cmd "$work/prose-$large_prose.txt")")
large=$(median_of large "$t")
small_mib=$(size_mib "$work/prose-$small_prose.txt"); large_mib=$(size_mib "$work/prose-$large_prose.txt")
per_small=$(awk -v t="$small" -v m="$small_mib" 'BEGIN {print t / m}')
per_large=$(awk -v t="$large" -v m="$large_mib" 'BEGIN {print t / m}')
peak_large=$(peak_kib "$work/prose-$large_prose.txt")
scaling=$(awk -v a="$per_large" -v b="$per_small" 'BEGIN {print a / b}')
echo "prose scaling: $small_mib MiB in $(ms "$small") ($(ms "$per_small")/MiB)," \
     "$large_mib MiB in $(ms "$large") ($(ms "$per_large")/MiB)"
echo "  per MiB, $large_mib MiB / $small_mib MiB = $(fixed "$scaling")" \
     "  lexorin peak memory at $large_mib MiB: $((peak_large / 1024)) MiB"
target "time per MiB at $large_mib MiB at most 1.2 times that at $small_mib MiB" "$(holds "$scaling <= 1.2")"
target "peak memory at $large_mib MiB under 64 MiB" "$(holds "$peak_large < 65536")"

# The profile report against the classic run on the same prose: the figures
# come from the counts the one pass keeps, so JSON and CSV cost little; the
# HTML page holds the whole coloured text again, so it costs about as much as
# writing the classic page once more (shown, with no target). With
# LEXORIN_BENCH_BASELINE naming a build from before the profile, the classic
# run is timed against it too.
f=$work/prose-$mid_prose.txt
cmds=(classic "$(lexorin_cmd "$f")" json "$(report_cmd "$f" json)" csv "$(report_cmd "$f" csv)"
      htm "$(report_cmd "$f" htm)")
baseline=${LEXORIN_BENCH_BASELINE:-}
[ -z "$baseline" ] || cmds+=(baseline "$(args_cmd "$(q "$baseline")" "$f")")
t=$(time_rounds "$rounds" "${cmds[@]}")
echo "profile report, prose $(size_mib "$f") MiB: classic $(ms "$(median_of classic "$t")")," \
     "--report .json $(ms "$(median_of json "$t")"), .csv $(ms "$(median_of csv "$t")")," \
     ".htm $(ms "$(median_of htm "$t")") (medians of $rounds rounds)"
to_json=$(ratio_of json classic "$t"); to_csv=$(ratio_of csv classic "$t"); to_htm=$(ratio_of htm classic "$t")
eval "rm -f $outs $reports"
eval "$(report_cmd "$f" htm)" </dev/null 2>/dev/null
echo "  json/classic = $(fixed "$to_json")   csv/classic = $(fixed "$to_csv")   htm/classic = $(fixed "$to_htm")" \
     "  (the page: $(size_mib "$work/out.htm") MiB; the HTML report: $(size_mib "$work/out.report.htm") MiB)"
target "--report .json at most 1.10 times the classic run" "$(holds "$to_json <= 1.10")"
target "--report .csv at most 1.10 times the classic run" "$(holds "$to_csv <= 1.10")"
if [ -n "$baseline" ]; then
  to_base=$(ratio_of classic baseline "$t")
  echo "  classic/baseline = $(fixed "$to_base")   (baseline: $baseline)"
  target "the classic run at most 1.03 times the baseline's" "$(holds "$to_base <= 1.03")"
fi
eval "rm -f $reports"

# The browser page's engine (WebAssembly, the build's web/ tree) under
# Node.js against the native program with no helper threads, both on the
# same one processor, on the same prose: the classic run both ways, and what
# the page makes of a text (the four outputs and the HTML, JSON and CSV
# reports) against the native run that writes the HTML report.
engine_dir=$PWD/build/default/web/web
if [ -f "$engine_dir/lexorin_engine.wasm" ] && command -v node >/dev/null && command -v taskset >/dev/null; then
  # The last processor this process may run on.
  cpu=$(taskset -pc $$ | awk -F': ' '{n = split($2, a, ","); m = split(a[n], b, "-"); print b[m]}')
  wasm_cmd() {  # classic|page: node and the engine, the same paths as lexorin's
    local cmd
    cmd="taskset -c $cpu node $(q "$PWD/bench/wasm_run.js") $(q "$engine_dir") $(q "$PWD/data/Grade_4.txt")"
    cmd="$cmd $(q "$PWD/data/Grade_6.txt") $1 $(q "$f") $(q "${outputs[0]}") $(q "${outputs[1]}")"
    cmd="$cmd $(q "${outputs[2]}") $(q "${outputs[3]}")"
    [ "$1" = classic ] || cmd="$cmd $reports"
    echo "$cmd"
  }
  t=$(time_rounds "$rounds" native "taskset -c $cpu $(lexorin_cmd "$f")" wasm "$(wasm_cmd classic)" \
      native_report "taskset -c $cpu $(report_cmd "$f" htm)" wasm_page "$(wasm_cmd page)")
  to_native=$(ratio_of wasm native "$t"); page_to_native=$(ratio_of wasm_page native_report "$t")
  echo "wasm engine under Node.js, prose $(size_mib "$f") MiB, one processor (taskset -c $cpu):" \
       "native $(ms "$(median_of native "$t")"), wasm $(ms "$(median_of wasm "$t")");" \
       "with the reports: native --report .htm $(ms "$(median_of native_report "$t")")," \
       "wasm as the page runs it $(ms "$(median_of wasm_page "$t")") (medians of $rounds rounds)"
  echo "  wasm/native = $(fixed "$to_native")   with the reports: wasm/native = $(fixed "$page_to_native")"
  target "the wasm engine takes at most 3 times as long as the native on one processor" \
         "$(holds "$to_native <= 3.0")"
  eval "rm -f $outs $reports"
else
  echo "wasm engine: not built (no emscripten, Node.js or taskset); scripts/install-deps.sh installs them"
  target "the wasm engine takes at most 3 times as long as the native on one processor" 0
fi

# Many texts in one run: the same set graded one text after another and on
# every processor, into a fresh folder each time (see time_rounds).
texts_out=$work/texts-out
texts_cmd() { echo "$(q "$lexorin") --out $(q "$texts_out") $1 $(q "$work/texts")/*.txt"; }
t=$(time_rounds "$rounds_texts" one "$(texts_cmd "--jobs 1")" all "$(texts_cmd "")")
one=$(median_of one "$t"); all=$(median_of all "$t")
speedup=$(ratio_of one all "$t")
processors=$(nproc)
want=$(awk -v p="$processors" 'BEGIN {print 0.6 * (p < 8 ? p : 8)}')
texts_mib=$(($(cat "$work/texts/"*.txt | wc -c) / 1048576))
/usr/bin/time -f %M -o "$work/peak.txt" sh -c "$(texts_cmd "")" </dev/null 2>/dev/null
peak_all=$(cat "$work/peak.txt")
/usr/bin/time -f %M -o "$work/peak.txt" sh -c "$(texts_cmd "--jobs 1")" </dev/null 2>/dev/null
peak_one=$(cat "$work/peak.txt")
# With a JSON report of every text: what the run keeps of each text for it.
rm -rf "$texts_out"
/usr/bin/time -f %M -o "$work/peak.txt" sh -c "$(texts_cmd "--report $(q "$work/texts.json")")" </dev/null 2>/dev/null
peak_report=$(cat "$work/peak.txt")
rm -f "$work/texts.json"
echo "many texts: $texts_count texts, $texts_mib MiB, $processors processors:" \
     "--jobs 1 $(ms "$one"), default jobs $(ms "$all") (medians of $rounds_texts rounds)"
echo "  speed-up = $(fixed "$speedup")   peak memory: --jobs 1 $((peak_one / 1024)) MiB," \
     "default jobs $((peak_all / 1024)) MiB, with --report .json $((peak_report / 1024)) MiB"
target "default jobs at least 0.6 x min(processors, 8) = $(fixed "$want") times as fast" \
       "$(holds "$speedup >= $want")"
rm -rf "$texts_out"

# Merging reports: texts of about 100 words (600-byte pieces of the English
# corpus), graded into reports of 1,000 texts each (the smoke run: 100); the
# merge of two of them and of eight of them, 4 times the texts, which must
# take at most 5 times as long: the merge grows with the texts, not with
# their square.
merge_dir=$work/merge
rm -rf "$merge_dir"
mkdir -p "$merge_dir/texts"
per_part=$([ "$mode" = full ] && echo 1000 || echo 100)
head -c $((8 * per_part * 600)) "$work/english-$size_english.txt" |
  split -b 600 -d -a 5 --additional-suffix=.txt - "$merge_dir/texts/t-"
for part in $(seq 0 7); do
  files=()
  for k in $(seq $((part * per_part)) $(((part + 1) * per_part - 1))); do files+=("$merge_dir/texts/t-$(printf %05d "$k").txt"); done
  "$lexorin" --report "$merge_dir/part-$part.json" --out "$merge_dir/pages" "${files[@]}" </dev/null >/dev/null 2>&1
done
rm -rf "$merge_dir/pages" "$merge_dir/texts"
merge_cmd() {  # parts
  local parts=() k
  for k in $(seq 0 $(($1 - 1))); do parts+=("$(q "$merge_dir/part-$k.json")"); done
  echo "rm -f $(q "$merge_dir/m.json") && $(q "$lexorin") --merge $(q "$merge_dir/m.json") ${parts[*]}"
}
t=$(time_rounds "$rounds" two "$(merge_cmd 2)" eight "$(merge_cmd 8)")
two=$(median_of two "$t"); eight=$(median_of eight "$t"); growth=$(ratio_of eight two "$t")
echo "merge: the reports of $((2 * per_part)) texts $(ms "$two"), of $((8 * per_part)) texts $(ms "$eight")" \
     "(medians of $rounds rounds)"
echo "  $((8 * per_part)) texts / $((2 * per_part)) texts = $(fixed "$growth")"
target "the merge of 2,000 texts in at most 1 s" "$(holds "$two <= 1.0")"
target "4 times the texts in at most 5 times the time" "$(holds "$growth <= 5.0")"
rm -rf "$merge_dir"

# Memory bounded by the work, whatever the mode: what a report adds on the
# text of a million distinct words, and every mode on a text that is one word
# (held whole: it is one entry of the word table and of a report). Peaks are
# /usr/bin/time's -f %M, what -v reports as "Maximum resident set size".
peak_of() {  # command: its peak resident memory in KiB, fresh outputs, the command must succeed
  eval "rm -f $outs $reports"
  rm -rf "$work/one-out" "$work/merged.json"
  /usr/bin/time -f %M -o "$work/peak.txt" sh -c "$1" </dev/null >/dev/null 2>"$work/peak.err" ||
    { echo "bench: this failed: $1 ($(tail -n 1 "$work/peak.err"))" >&2; exit 1; }
  cat "$work/peak.txt"
}
mib() { echo "$(($1 / 1024)) MiB"; }
f=$work/english-$size_english.txt
classic=$(peak_of "$(lexorin_cmd "$f")")
json=$(peak_of "$(report_cmd "$f" json)"); csv=$(peak_of "$(report_cmd "$f" csv)"); htm=$(peak_of "$(report_cmd "$f" htm)")
echo "memory, english $(size_mib "$f") MiB: classic $(mib "$classic"), --report .json $(mib "$json")," \
     ".csv $(mib "$csv"), .htm $(mib "$htm")"
for format in json csv htm; do
  target "--report .$format adds at most 25 % to the classic run's peak" "$(holds "${!format} <= 1.25 * $classic")"
done
target "the classic run (default helper threads) under 200 MiB" "$(holds "$classic < 200 * 1024")"

f=$work/word-$size_word.txt
word_modes=(classic "$(lexorin_cmd "$f")" "--report .json" "$(report_cmd "$f" json)"
  "--report .csv" "$(report_cmd "$f" csv)" "--report .htm" "$(report_cmd "$f" htm)"
  "--out" "$(q "$lexorin") --out $(q "$work/one-out") $(q "$f")"
  "--out --report .json" "$(q "$lexorin") --report $(q "$work/word.json") --out $(q "$work/one-out") $(q "$f")"
  "--merge" "$(q "$lexorin") --merge $(q "$work/merged.json") $(q "$work/word.json")")
line="memory, one word of $(size_mib "$f") MiB:"
word_peaks=()
for ((k = 0; k < ${#word_modes[@]}; k += 2)); do
  p=$(peak_of "${word_modes[k + 1]}")
  word_peaks+=("$p")
  line="$line ${word_modes[k]} $(mib "$p"),"
done
echo "${line%,}"
for ((k = 0; k < ${#word_modes[@]}; k += 2)); do
  # 2.5 GB (10^9 bytes) in KiB
  target "one word of $(size_mib "$f") MiB, ${word_modes[k]}: at most 2.5 GB" "$(holds "${word_peaks[k / 2]} <= 2441406")"
done
rm -rf "$work/one-out" "$work/word.json" "$work/merged.json"

rm -f "${outputs[@]}" "${floors[@]}" "$work/out.words"
eval "rm -f $reports"
echo
if [ "$mode" = smoke ]; then
  echo "smoke run done (hyperfine's own report: $log)"
elif [ "$failed" = 0 ]; then
  echo "all targets met (hyperfine's own report: $log)"
else
  echo "some targets MISSED (hyperfine's own report: $log)"
  exit 1
fi
