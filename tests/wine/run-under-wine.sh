#!/usr/bin/env bash
# Runs inside the virtual X display that scripts/test-windows.sh set up, with
# WINEPREFIX pointing into a fresh folder: prepares the prefix, runs the unit
# tests through ctest and then the end-to-end cases.
#   run-under-wine.sh WORK_FOLDER JOBS
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$1
jobs=$2

wine=$(command -v /usr/lib/wine/wine64 wine64 wine | sed -n 1p)
wineserver=$(command -v /usr/lib/wine/wineserver wineserver | sed -n 1p)
export LEXORIN_WINE="$wine"

trap '"$wineserver" -k 2>/dev/null || true' EXIT

echo "== preparing a Wine prefix"
if ! "$wine" wineboot -i >"$work/wineboot.log" 2>&1; then
  cat "$work/wineboot.log"
  exit 1
fi
# A virtual desktop: Wine then draws the window frames itself, as Windows
# does, so that the screenshots show the caption.
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f >/dev/null 2>&1
# A program that crashes ends at once, its backtrace in the log: Wine's
# debugger would otherwise show a dialog that nobody closes, and hold the
# output pipe of the test that started the program open for ever.
"$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# Restart, so that the desktop comes up with the new setting; the one server
# then stays for the whole run, and each program starts quickly.
"$wineserver" -k || true
"$wineserver" -w
"$wineserver" -p
# Wine's background services start with the first program and keep the
# output files it had open. Started here, they hold only a log; started by a
# test, they would hold ctest's pipe open and ctest would wait for ever.
"$wine" wineboot >"$work/wine-services.log" 2>&1 </dev/null

echo "== unit tests under Wine"
# Wine now and then fails a test program as it starts (a test that "fails"
# in no time and passes the next time, seen for tests of plain sorting); a
# failed test runs again, up to three times in all, and ctest names each
# test that needed more than one run.
ctest --preset windows -j "$jobs" --timeout 300 --repeat until-pass:3

echo "== the program end to end under Wine"
bash tests/wine/e2e.sh "$work"
