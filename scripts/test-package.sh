#!/usr/bin/env bash
# The Linux package as a user gets it: `cmake --install` lays the program out
# in a prefix (lib/lexorin/ with the lists, the link bin/lexorin, the man page),
# and the Debian package that `--target package` makes, unpacked into a
# scratch root with dpkg-deb -x and, where root allows it, installed, runs by
# its bare name and by the link's full path and shows its man page; the
# installed one is then removed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

echo "== Linux build and package"
bash scripts/build-default.sh all package

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/default/CMakeCache.txt)
deb=$PWD/build/default/lexorin_${version}_amd64.deb
reference=$PWD/build/default/lexorin
sample=$PWD/data/samples/english.txt

work=$(mktemp -d)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
installed_by_us=0
cleanup() {
  if [ "$installed_by_us" = 1 ]; then
    $sudo apt-get remove -y -q lexorin >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

failed=0
check() {  # description command...
  local what=$1
  shift
  if "$@"; then
    echo "ok $what"
  else
    echo "FAILED $what"
    failed=$((failed + 1))
  fi
}

# Grades the sample with the program started as $1 (in folder $2) and compares
# the four outputs with the build's own program.
same_as_build() {
  local program=$1 dir=$2 name
  mkdir -p "$dir/mine" "$dir/build"
  (cd "$dir/mine" && "$program" "$sample" l4.txt l6.txt other.txt page.htm 2>"$dir/mine.err" </dev/null) ||
    { cat "$dir/mine.err"; return 1; }
  (cd "$dir/build" && "$reference" "$sample" l4.txt l6.txt other.txt page.htm 2>/dev/null </dev/null) || return 1
  for name in l4.txt l6.txt other.txt page.htm; do
    cmp "$dir/mine/$name" "$dir/build/$name" || return 1
  done
  [ -s "$dir/mine/l4.txt" ] && [ -s "$dir/mine/page.htm" ]
}

readme_names_this_version() {
  grep -qF "lexorin_${version}_amd64.deb" README.md && grep -qF "lexorin-${version}-win64.zip" README.md
}
check "the README's install commands name this version's packages" readme_names_this_version

echo "== cmake --install into a prefix"
prefix=$work/prefix
cmake --install build/default --prefix "$prefix" >/dev/null
layout_is_as_expected() {
  [ -x "$prefix/lib/lexorin/lexorin" ] && [ ! -L "$prefix/lib/lexorin/lexorin" ] &&
    cmp data/Grade_4.txt "$prefix/lib/lexorin/Grade_4.txt" &&
    cmp data/Grade_6.txt "$prefix/lib/lexorin/Grade_6.txt" &&
    cmp data/ladder.txt "$prefix/lib/lexorin/ladder.txt" &&
    [ "$(readlink "$prefix/bin/lexorin")" = ../lib/lexorin/lexorin ] &&
    [ -s "$prefix/share/man/man1/lexorin.1" ] &&
    cmp build/default/web/lexorin.html "$prefix/share/lexorin/lexorin.html" &&
    cmp data/README.md "$prefix/share/doc/lexorin/word-lists.md" &&
    cmp data/sources/wordnet/LICENSE "$prefix/share/doc/lexorin/WordNet-LICENSE" &&
    cmp data/sources/ecdict/LICENSE "$prefix/share/doc/lexorin/ECDICT-LICENSE"
}
check "the prefix holds lib/lexorin/, the link bin/lexorin, the man page and the notices" layout_is_as_expected
check "the link's full path grades as the build does" same_as_build "$prefix/bin/lexorin" "$work/link"
check "the man page carries the project's version" grep -q "Lexorin $version" "$prefix/share/man/man1/lexorin.1"
man_page_renders() {
  local text
  text=$(MANWIDTH=80 man -l "$prefix/share/man/man1/lexorin.1" 2>&1) || return 1
  ! grep -q 'warning' <<<"$text" && grep -q '^EXIT STATUS' <<<"$text"
}
check "the man page renders without warnings" man_page_renders

echo "== the Debian package"
[ -f "$deb" ] || { echo "FAILED no package $deb"; exit 1; }
depends_are_computed() {
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  grep -q 'libc6 (>= ' <<<"$depends" && grep -q 'libstdc++6' <<<"$depends"
}
check "the package's dependencies are computed from the program" depends_are_computed

# What the package puts on a machine, checked where it lies under `root`
# (empty: the machine's own root, once the package is installed).
installed_checks() {
  local root=$1 bin=$1/usr/bin tag=${1:+unpacked}
  tag=${tag:-installed}
  check "the package puts lexorin on the PATH" [ "$(PATH=$bin:/usr/bin:/bin command -v lexorin)" = "$bin/lexorin" ]
  package_layout() {
    [ "$(readlink "$bin/lexorin")" = ../lib/lexorin/lexorin ] && [ -x "$root/usr/lib/lexorin/lexorin" ] &&
      cmp data/Grade_4.txt "$root/usr/lib/lexorin/Grade_4.txt" &&
      cmp data/Grade_6.txt "$root/usr/lib/lexorin/Grade_6.txt" &&
      cmp data/ladder.txt "$root/usr/lib/lexorin/ladder.txt" &&
      cmp data/README.md "$root/usr/share/doc/lexorin/word-lists.md" &&
      cmp data/sources/wordnet/LICENSE "$root/usr/share/doc/lexorin/WordNet-LICENSE" &&
      cmp data/sources/ecdict/LICENSE "$root/usr/share/doc/lexorin/ECDICT-LICENSE"
  }
  check "the package holds the program, its lists beside it, the link and the notices" package_layout
  by_bare_name() {
    mkdir -p "$work/bare-$tag"
    (cd "$work/bare-$tag" && PATH=$bin:/usr/bin:/bin same_as_build lexorin "$work/bare-$tag")
  }
  check "lexorin by its bare name grades as the build does" by_bare_name
  check "usr/bin/lexorin by its full path grades as the build does" same_as_build "$bin/lexorin" "$work/full-$tag"
  man_finds_the_page() {
    if [ -z "$root" ]; then
      [ "$(man -w lexorin)" = /usr/share/man/man1/lexorin.1 ]
    else
      [ "$(MANPATH=$root/usr/share/man man -w lexorin)" = "$root/usr/share/man/man1/lexorin.1" ]
    fi
  }
  check "man -w lexorin finds the page" man_finds_the_page
  # A link to the installed program in a folder with lists of one's own grades
  # with those: the lists beside the path it was started by come first.
  own_lists_through_a_link() {
    local dir=$work/own-$tag
    mkdir -p "$dir"
    printf 'qwerty\n' >"$dir/Grade_4.txt"
    printf 'read\n' >"$dir/Grade_6.txt"
    printf 'Read qwerty abandon\n' >"$dir/in.txt"
    ln -s "$bin/lexorin" "$dir/lexorin"
    (cd "$dir" && ./lexorin in.txt l4.txt l6.txt other.txt page.htm 2>/dev/null </dev/null) || return 1
    [ "$(cat "$dir/l4.txt")" = $'qwerty\r' ] && [ "$(cat "$dir/l6.txt")" = $'read\r' ] &&
      [ "$(cat "$dir/other.txt")" = $'abandon\r' ]
  }
  check "a link beside lists of one's own grades with those" own_lists_through_a_link
  check "lexorin --version gives the project's version" [ "$("$bin/lexorin" --version)" = "Lexorin $version" ]
  check "lexorin --help gives the build's help" [ "$("$bin/lexorin" --help)" = "$("$reference" --help)" ]
}

# Unpacked into a scratch root, which needs no root and touches nothing of
# the machine's: every check of an installed package, on the package's files.
echo "== the Debian package, unpacked with dpkg-deb -x"
dpkg-deb -x "$deb" "$work/root"
installed_checks "$work/root"

if [ -n "$sudo" ] && ! sudo -n true 2>/dev/null; then
  echo "(installing the package needs root; the real installation is skipped)"
else
  echo "== the Debian package, installed"
  # One installation at a time on this machine: several checks may run at once.
  $sudo mkdir -p /var/lock
  exec 9>/var/lock/lexorin-package-test.lock
  flock 9
  # Some images leave man pages out when packages are installed; this one is wanted.
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    -o DPkg::Lock::Timeout=300 -o Dpkg::Options::=--path-include='/usr/share/man/man1/lexorin.1*' \
    "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
  installed_by_us=1
  check "the package installs lexorin as /usr/bin/lexorin" [ "$(command -v lexorin)" = /usr/bin/lexorin ]
  installed_checks ""
  $sudo apt-get remove -y -q -o DPkg::Lock::Timeout=300 lexorin >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; exit 1; }
  installed_by_us=0
  removed() { [ ! -e /usr/bin/lexorin ] && [ ! -e /usr/lib/lexorin ] && ! dpkg -s lexorin >/dev/null 2>&1; }
  check "the package is removed with all its files" removed
fi

echo "package: $failed failed"
[ "$failed" -eq 0 ]
