#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the native
# build and its tests first, then every suite that has a script here, in lanes
# side by side (the sanitizer builds, valgrind and the fuzzers, the Windows
# build under Wine, a fresh Debian root, and the rest one after another).
# Most suites wait on one processor, on Wine or on the network for much of
# their time, so the lanes together take little longer than the longest.
# Each lane's output is printed whole when it ends, with its time; the check
# fails if any suite fails, after every lane has ended.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
TIMEFORMAT='%0U s user, %0S s system'
bash scripts/install-deps.sh
echo "== what was missing installed in $((SECONDS - started)) s"

jobs=$(nproc 2>/dev/null || echo 2)

# Configures, builds and tests one preset. Chained, since it is also called
# where a failure is tested for, and set -e does not hold there.
build_and_test() {  # preset, jobs
  cmake --preset "$1" && cmake --build --preset "$1" -j "$2" && ctest --preset "$1" -j "$2"
}

step=$SECONDS
echo "== native build and tests"
mkdir -p build
{ time build_and_test default "$jobs" 2>&3; } 3>&2 2>build/native.cpu
echo "== native build and tests took $((SECONDS - step)) s (processor: $(tail -n 1 build/native.cpu))"

# Every suite script belongs to exactly one lane; the names are the scripts'
# without test- and .sh (asan is the sanitizer build above).
lanes=(
  "asan tsan"
  "valgrind"
  "fuzz"
  "windows"
  "fresh-debian"
  "bench-smoke cluster ladder no-threads package report-page web wordlists"
)

placed=" ${lanes[*]} "
for script in scripts/test-*.sh; do
  name=${script#scripts/test-}
  name=${name%.sh}
  case "$placed" in
    *" $name "*) ;;
    *) echo "check: scripts/test-$name.sh is in no lane of scripts/check.sh" >&2; exit 1 ;;
  esac
done

# Builds in several lanes at once share the processors.
export LEXORIN_JOBS=$(( jobs / 2 > 2 ? jobs / 2 : 2 ))

logs=build/check
rm -rf "$logs"
mkdir -p "$logs"

run_lane() {  # suites...
  local suite began status=0
  for suite in "$@"; do
    began=$SECONDS
    echo "== $suite"
    # The processor time of the suite and everything it ran: a CI machine
    # may have two processors, where the lanes' times add up.
    if [ "$suite" = asan ]; then
      { time build_and_test asan "$LEXORIN_JOBS" 2>&3; } 3>&2 2>"$logs/$suite.cpu" || status=$?
    else
      { time bash "scripts/test-$suite.sh" </dev/null 2>&3; } 3>&2 2>"$logs/$suite.cpu" || status=$?
    fi
    if [ "$status" -ne 0 ]; then
      echo "== $suite FAILED (exit $status) after $((SECONDS - began)) s"
      return "$status"
    fi
    echo "== $suite passed in $((SECONDS - began)) s (processor: $(tail -n 1 "$logs/$suite.cpu"))"
  done
}

for index in "${!lanes[@]}"; do
  # shellcheck disable=SC2086  # a lane is a list of words
  ( status=0; run_lane ${lanes[$index]} >"$logs/lane-$index.log" 2>&1 || status=$?
    echo "$status" >"$logs/lane-$index.rc" ) &
done

# Each lane's output as it ends, in the order they end.
failed=()
declare -A shown=()
while [ "${#shown[@]}" -lt "${#lanes[@]}" ]; do
  sleep 2
  for index in "${!lanes[@]}"; do
    [ -z "${shown[$index]:-}" ] && [ -s "$logs/lane-$index.rc" ] || continue
    shown[$index]=1
    status=$(cat "$logs/lane-$index.rc")
    echo "== lane: ${lanes[$index]} (ended at $((SECONDS - started)) s, exit $status)"
    cat "$logs/lane-$index.log"
    [ "$status" = 0 ] || failed+=("${lanes[$index]}")
  done
done
wait

if [ "${#failed[@]}" -gt 0 ]; then
  for lane in "${failed[@]}"; do echo "== FAILED in the lane: $lane"; done
  exit 1
fi
echo "== all checks passed in $((SECONDS - started)) s"
