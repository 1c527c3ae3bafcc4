#!/usr/bin/env bash
# The tests that grade texts on several threads at once, under ThreadSanitizer:
# a data race between the workers, or in what they share (the word lists), or
# between the helpers that grade one text in pieces and share one word table
# (and hand the pieces on through atomic counters, waiting at Bells),
# fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "${LEXORIN_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target lexorin_tests >/dev/null

cd build/tsan/tests
TSAN_OPTIONS="halt_on_error=1 exitcode=66" ./lexorin_tests --gtest_brief=1 --gtest_filter='ManyTexts*:ParallelPass*:FoundWords*:WordTable*:Bell*:ReadingPass*:ReportTextInPieces*'
echo "ThreadSanitizer: no data race"
