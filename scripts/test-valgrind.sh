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

# The tests find their word lists beside the test program.
cd build/default/tests
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
  --track-origins=yes --num-callers=30 -q \
  ./lexorin_tests --gtest_brief=1 \
  --gtest_filter='-ManyTexts.*:ManyTextsRun.*:ParallelPass.*:FoundWords.*:WordTable.Threads*:Bell.*:ReadingPass.*:ReportTextInPieces.TheSameBytesForAnyHelpersPiecesAndSections'
echo "valgrind: no memory error, no leak"
