#!/usr/bin/env bash
# Runs the whole unit suite under valgrind's memcheck: any invalid read or
# write, use of uninitialised memory, bad free or leak fails the check.
# (Memory still reachable at exit, from test-framework statics, is no leak.)
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target lexorin_tests >/dev/null

# The tests find their word lists beside the test program.
cd build/default/tests
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
  --track-origins=yes --num-callers=30 -q \
  ./lexorin_tests --gtest_brief=1
echo "valgrind: no memory error, no leak"
