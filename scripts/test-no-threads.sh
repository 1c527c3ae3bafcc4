#!/usr/bin/env bash
# The build without threads, as the browser page runs the program: it must
# compile, pass its tests (every pass grades on the calling thread, many texts
# one after the other), and start no thread: the program may not even refer
# to the system's way of starting one.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${LEXORIN_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset nothreads >/dev/null
cmake --build --preset nothreads -j "$jobs" >/dev/null
ctest --preset nothreads -j "$jobs"

if nm -C build/nothreads/lexorin | grep -E 'pthread_create|std::thread::_M_start_thread'; then
  echo "the program without threads can start a thread" >&2
  exit 1
fi
echo "no threads: built, tested, no thread started anywhere in the program"
