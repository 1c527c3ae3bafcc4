#!/usr/bin/env bash
# Configures and builds the default preset (the targets named, or all of them)
# under a lock, so that test suites running side by side build it one at a
# time and never configure the same tree at once.
#   build-default.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
exec 9>build/.default-build.lock
flock 9
cmake --preset default >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset default -j "${LEXORIN_JOBS:-$(nproc 2>/dev/null || echo 2)}" "${targets[@]}" >/dev/null
