#!/usr/bin/env bash
# Builds the Windows program with mingw-w64 (preset `windows`) and tests it
# under Wine with code page 936, on a virtual X display: the unit tests through
# ctest, then the program itself end to end (tests/wine/e2e.sh), whose outputs
# must be byte-identical to the Linux program's.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=${LEXORIN_JOBS:-$(nproc 2>/dev/null || echo 2)}

echo "== Linux program, the reference for the outputs"
bash scripts/build-default.sh lexorin

echo "== Windows cross build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# The zip that users download; the end-to-end cases unpack it.
cmake --build --preset windows --target package

work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

# Wine takes its ANSI code page from the locale: zh_CN.UTF-8 gives 936 (GBK).
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG=-all WINEPREFIX="$work/prefix"
xvfb-run -a -s "-screen 0 1024x768x24" bash tests/wine/run-under-wine.sh "$work" "$jobs"
