#!/usr/bin/env bash
# Installs the Debian packages the whole check needs that this machine lacks.
# Runs apt-get update once, and only when something is missing.
#   bash scripts/install-deps.sh           everything the full check needs
#   bash scripts/install-deps.sh --build   only what building the program and its package needs
set -euo pipefail

build_packages=(
  cmake g++ nlohmann-json3-dev               # the program: the JSON report
  zlib1g-dev                                 # the program: Word documents unpacked
  dpkg-dev file                              # its Debian package: dpkg-shlibdeps, and CPack's look at the program
  emscripten nodejs                          # the browser page that the packages carry (preset web)
)
packages=(
  "${build_packages[@]}"
  googletest libgtest-dev libbenchmark-dev             # the tests and benchmarks
  chromium poppler-utils python3                       # the report page in a browser, printed
  clang libclang-rt-14-dev valgrind                    # fuzzers, sanitizers, memcheck
  hyperfine time                                       # benchmarks
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64       # the Windows cross build
  libz-mingw-w64-dev                                   # its zlib, linked in statically
  wine wine64 xvfb xdotool imagemagick locales fonts-wqy-microhei  # the Windows tests
  xauth fonts-wine libxrender1  # recommended by the above: xvfb-run needs xauth; Wine's fonts
  python3 wordnet-base          # the word lists' rebuild check and its measure; reading the zip
  bible-kjv                     # a long public-domain text the lists' measure reads
  man-db                        # the Debian package suite: man -w
  slurm-wlm munge               # the cluster scripts on a one-node Slurm cluster
)
# The page's browser tests take puppeteer-core through npm; a Node.js that
# brings its own npm (not Debian's) needs no package of it.
command -v npm >/dev/null 2>&1 || packages+=(npm)

only_build=false
case "${1:-}" in
  "") ;;
  --build) only_build=true; packages=("${build_packages[@]}") ;;
  *) echo "usage: bash scripts/install-deps.sh [--build]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

$only_build && exit 0

# Wine reads its ANSI code page from the locale: zh_CN.UTF-8 gives 936 (GBK).
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi
