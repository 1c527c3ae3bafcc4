#!/usr/bin/env bash
# The README's two commands on a fresh minimal Debian, as a newcomer meets
# them: a root made by debootstrap (--variant=minbase) from the Debian archive
# this machine's apt uses, the source tree of HEAD copied in (git archive),
# then inside it
#   1. command 1 of the README as written there: it must install only what it
#      builds (no emscripten: the page is optional), build, and grade the
#      sample byte for byte as this machine's build does; the default preset's
#      tests must pass with what it installed, and the Debian package that the
#      install command makes must install and run;
#   2. the Windows command: its set of packages and the cross build's configure
#      step (in full, the build and the zip, with LEXORIN_FRESH_DEBIAN_FULL=1);
#   3. command 2's install step, scripts/install-deps.sh with no option: it
#      must install everything, after which a second run finds nothing missing.
# The figures (MB installed by command 1 and by the full install, the time of
# each step) are printed. Everything mounted is unmounted and the root removed,
# however the test ends. Needs root (chroot, mount); skipped, saying so, without.
#   LEXORIN_DEBIAN_MIRROR  the archive to use (default: the one apt uses here)
#   LEXORIN_DEBIAN_SUITE   the release (default bookworm)
#   LEXORIN_FRESH_DEBIAN_FULL=1  the Windows command in full, to its zip (by
#                          default it stops after configuring the cross build)
set -euo pipefail
cd "$(dirname "$0")/.."
export PATH=$PATH:/usr/sbin:/sbin

if [ "$(id -u)" -ne 0 ]; then
  echo "test-fresh-debian: SKIPPED: debootstrap, chroot and mount need root"
  exit 0
fi
command -v debootstrap >/dev/null || bash scripts/install-deps.sh

suite=${LEXORIN_DEBIAN_SUITE:-bookworm}

# The first archive of apt's sources that serves the suite itself, from the
# deb822 files (*.sources) or the one-line lists.
apt_mirror() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] || continue
    awk -v suite="$suite" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && enabled != "no" && uri != "")
          { print uri; found = 1; exit }
        types = suites = uri = enabled = ""
      }
      /^[ \t]*$/ { flush(); next }
      tolower($1) == "types:"   { $1 = ""; types = $0 }
      tolower($1) == "suites:"  { $1 = ""; suites = $0 }
      tolower($1) == "uris:"    { uri = $2 }
      tolower($1) == "enabled:" { enabled = tolower($2) }
      END { if (!found) flush() }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -r "$f" ] || continue
    sed -e 's/\[[^]]*\]//' "$f" | awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2 }'
  done
}
mirror=${LEXORIN_DEBIAN_MIRROR:-$(apt_mirror | sed -n 1p)}
if [ -z "$mirror" ]; then
  echo "test-fresh-debian: FAILED: apt's sources name no archive of $suite; set LEXORIN_DEBIAN_MIRROR" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/lexorin-fresh-debian.XXXXXX")
root=$work/root
mounted=()
cleanup() {
  local pid i
  # Whatever still runs inside the root (a daemon a package started) holds it.
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "${pid#/proc/}" 2>/dev/null || true
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
  done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

now() { date +%s; }
installed_mb() {
  chroot "$root" dpkg-query -W -f='${Installed-Size}\n' | awk '{ kib += $1 } END { printf "%d", kib / 1024 }'
}
# In the root as a CI job runs: root, no terminal, no stdin, a clean
# environment with no locale set (as in a container: POSIX), at most 8
# processors (command 1 builds with -j "$(nproc)").
cpus=$(nproc)
[ "$cpus" -le 8 ] || cpus=8
in_root() {
  chroot "$root" /usr/bin/env -i CI=true HOME=/root \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    taskset -c "0-$((cpus - 1))" /bin/bash -c "cd /src && $1" </dev/null
}

t=$(now)
echo "test-fresh-debian: debootstrap --variant=minbase $suite from $mirror"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 20 "$work/debootstrap.log" >&2; echo "test-fresh-debian: FAILED: debootstrap" >&2; exit 1; }
for m in proc sys dev/pts dev/shm; do
  case $m in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sys "$root/sys" ;;
    dev/pts) mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
             ln -sf pts/ptmx "$root/dev/ptmx" ;;
    dev/shm) mount -t tmpfs -o mode=1777 shm "$root/dev/shm" ;;
  esac
  mounted+=("$root/$m")
done
# Packages install without starting their services in the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mkdir "$root/src"
git archive HEAD | tar -x -C "$root/src"
base_mb=$(installed_mb)
echo "test-fresh-debian: a minimal root of $base_mb MB in $(($(now) - t)) s"

# Command 1, as the README writes it: the first line after "# 1." in its
# first block.
command1=$(awk '/^# 1\./ { getline; print; exit }' README.md)
[ -n "$command1" ] || { echo "test-fresh-debian: FAILED: no command 1 in README.md" >&2; exit 1; }
echo "test-fresh-debian: command 1: $command1"
t=$(now)
if ! in_root "$command1" >"$work/command1.log" 2>&1; then
  tail -n 30 "$work/command1.log" >&2
  echo "test-fresh-debian: FAILED: command 1 in a fresh $suite" >&2
  exit 1
fi
build_mb=$(($(installed_mb) - base_mb))
echo "test-fresh-debian: command 1 installed $build_mb MB and graded the sample in $(($(now) - t)) s"

failed=0
fail() { echo "test-fresh-debian: FAILED: $*" >&2; failed=1; }

grep -q '任务顺利完成！' "$work/command1.log" || fail "command 1 did not end with its success line"
for p in emscripten nodejs wine64 chromium; do
  chroot "$root" dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' &&
    fail "command 1 installed $p, which it does not build with"
done
# This machine's build grades the sample into the same bytes.
bash scripts/build-default.sh lexorin
mkdir "$work/here"
build/default/lexorin data/samples/english.txt "$work"/here/{level4.txt,level6.txt,other.txt,english.htm} 2>/dev/null
for f in level4.txt level6.txt other.txt english.htm; do
  if [ ! -s "$root/src/out/$f" ]; then fail "command 1 made no out/$f"
  else cmp -s "$work/here/$f" "$root/src/out/$f" || fail "out/$f differs from this machine's"; fi
done

# What command 1 installed is enough for the default preset's tests and for
# the README's package command (as root, the apt install without sudo).
t=$(now)
in_root "ctest --preset default -j $cpus" >"$work/ctest.log" 2>&1 ||
  { tail -n 30 "$work/ctest.log" >&2; fail "the default preset's tests in the fresh root"; }
in_root "cmake --build --preset default --target package >/dev/null &&
         apt-get install -y -q ./build/default/lexorin_*_amd64.deb >/dev/null &&
         lexorin --version && ls /usr/share/man/man1/lexorin.1* >/dev/null" \
  >"$work/package.log" 2>&1 ||
  { tail -n 30 "$work/package.log" >&2; fail "the Debian package made and installed in the fresh root"; }
echo "test-fresh-debian: its tests and its package in $(($(now) - t)) s"

# The README's Windows command: its own set installs what the cross build, its
# tests and its zip need, and the zip holds the programs under their Chinese
# names.
windows=$(grep -m 1 '^bash scripts/install-deps.sh --windows' README.md || true)
if [ -z "$windows" ]; then
  fail "no Windows command in README.md"
else
  t=$(now)
  # The cross build itself is the Windows suite's (scripts/test-windows.sh);
  # here, unless asked for in full, the command runs up to its configure step,
  # which finds the cross compiler, GoogleTest's sources and zlib or fails.
  full=${LEXORIN_FRESH_DEBIAN_FULL:-0}
  [ "$full" = 1 ] || windows="${windows%% && LC_ALL=C.UTF-8 cmake --build*}"
  if in_root "$windows" >"$work/windows.log" 2>&1; then
    zip=$(ls "$root"/src/build/windows/lexorin-*-win64.zip 2>/dev/null | sed -n 1p || true)
    if [ "$full" != 1 ]; then
      grep -q 'Build files have been written to' "$work/windows.log" || fail "the Windows command's configure step"
      echo "test-fresh-debian: the Windows command installed what it needs and configured the cross build in $(($(now) - t)) s"
    elif [ -z "$zip" ]; then fail "the Windows command made no zip"
    else
      python3 - "$zip" <<'PY' || fail "the zip lacks a file"
import sys, zipfile
names = {n.split("/", 1)[-1] for n in zipfile.ZipFile(sys.argv[1]).namelist()}
missing = {"lexorin.exe", "拖入文本生成报告.exe", "Grade_4.txt", "Grade_6.txt", "使用说明.txt"} - names
if missing:
    print("test-fresh-debian: not in the zip:", ", ".join(sorted(missing)), file=sys.stderr)
    sys.exit(1)
PY
    fi
    [ "$full" != 1 ] ||
      echo "test-fresh-debian: the Windows command installed what it needs and made its zip in $(($(now) - t)) s"
  else
    tail -n 30 "$work/windows.log" >&2
    fail "the Windows command in a fresh $suite"
  fi
fi

# Command 2's install step: everything, and then nothing is missing.
t=$(now)
before_mb=$(installed_mb)
if in_root "bash scripts/install-deps.sh" >"$work/full.log" 2>&1; then
  echo "test-fresh-debian: the full install added $(($(installed_mb) - before_mb)) MB in $(($(now) - t)) s"
  in_root "bash scripts/install-deps.sh" >"$work/again.log" 2>&1 || fail "install-deps.sh run a second time"
  grep -q '^installing:' "$work/again.log" && fail "still missing after the full install: $(grep '^installing:' "$work/again.log")"
  in_root "locale -a" | grep -qi '^zh_CN\.utf-\?8$' || fail "no zh_CN.UTF-8 locale after the full install"
else
  tail -n 30 "$work/full.log" >&2
  fail "install-deps.sh (command 2's install step) in a fresh $suite"
fi

[ "$failed" -eq 0 ] || exit 1
echo "test-fresh-debian: passed"
