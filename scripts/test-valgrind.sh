#!/usr/bin/env bash
# Runs the unit tests under valgrind's memcheck: any invalid read or write,
# use of uninitialised memory, bad free or leak fails the check. (Memory still
# reachable at exit, from test-framework statics, is no leak.)
#
# The tests of the passes and runs on several threads at once are left out:
# memcheck runs every thread in turn on one processor, so they took most of
# its time, and AddressSanitizer (check.sh) and ThreadSanitizer
# (test-tsan.sh) run them on real threads.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-default.sh lexorin_tests

# The tests find their word lists beside the test program. Memcheck runs
# one thread at a time, so the tests are split into shards (GoogleTest's own
# sharding) run side by side, each with its own log.
cd build/default/tests
shards=${LEXORIN_VALGRIND_SHARDS:-4}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for ((k = 0; k < shards; k++)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$k \
    valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
    --track-origins=yes --num-callers=30 -q \
    ./lexorin_tests --gtest_brief=1 \
    --gtest_filter='-ManyTexts.*:ManyTextsRun.*:ParallelPass.*:FoundWords.*:WordTable.Threads*:Bell.*:ReadingPass.*:ReportTextInPieces.TheSameBytesForAnyHelpersPiecesAndSections' \
    >"$logs/$k.log" 2>&1 &
  pids+=($!)
done
failed=0
for k in "${!pids[@]}"; do
  status=0
  wait "${pids[$k]}" || status=$?
  echo "-- shard $((k + 1)) of $shards: exit $status"
  cat "$logs/$k.log"
  [ "$status" -eq 0 ] || failed=1
done
[ "$failed" -eq 0 ] || { echo "valgrind: FAILED"; exit 1; }
echo "valgrind: no memory error, no leak"
