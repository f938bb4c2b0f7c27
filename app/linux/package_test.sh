#!/usr/bin/env bash
# The Debian package as a user gets it: made by CPack from the build, held to
# lintian, installed by dpkg into a scratch root, its manual page shown by man,
# the installed program run on a copy of the installed example pack, where it
# must make the route that the build's program makes, and removed again.
#   package_test.sh BUILD_DIR
# Needs cpack, dpkg-dev, lintian, man-db and bash-completion (.ci/run installs them).
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d -t trakmer-package.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $1" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/made" >/dev/null
deb=$(echo "$scratch"/made/trakmer_*.deb)
[ -f "$deb" ] || fail "cpack made no trakmer_VERSION_ARCH.deb"
echo "lintian $(basename "$deb"):"
lintian --fail-on error,warning --info "$deb" || fail "lintian reports errors or warnings"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6; do
  [[ $depends == *"$library "* ]] || fail "the package does not depend on $library: $depends"
done

# dpkg installs the package into a scratch root with a database of its own,
# where no other package is: the libraries it depends on are those of the
# system. Every file is installed, also where the system's dpkg leaves some
# out (container images leave out manual pages).
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
dpkg_() {
  dpkg --root="$root" --force-not-root --force-depends --path-include='*' "$@" >>"$scratch/dpkg.log" 2>&1
}
dpkg_ --install "$deb" || fail "dpkg cannot install the package: $(cat "$scratch/dpkg.log")"
docs=$root/usr/share/doc/trakmer
for file in usr/bin/trakmer usr/share/man/man1/trakmer.1.gz usr/share/man/pl/man1/trakmer.1.gz \
  usr/share/bash-completion/completions/trakmer \
  usr/share/doc/trakmer/README.md usr/share/doc/trakmer/CHANGELOG.md usr/share/doc/trakmer/copyright; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
diff -r "$source/examples" "$docs/examples" >/dev/null || fail "the installed example pack differs from examples/"

# man finds the page where the package puts it.
page=$(LC_ALL=C MANPATH="$root/usr/share/man" MANWIDTH=80 man -P cat trakmer) || fail "man trakmer fails"
grep -q "trakmer - random routes for a train-driving simulator" <<<"$page" || fail "man trakmer shows: $page"
# ... and a Polish user gets the Polish page.
page=$(LC_ALL=C.UTF-8 MANPATH="$root/usr/share/man" MANWIDTH=80 man -L pl -E UTF-8 -P cat trakmer) ||
  fail "man -L pl trakmer fails"
grep -q "trakmer - losowe trasy dla symulatora jazdy pociągiem" <<<"$page" || fail "man -L pl trakmer shows: $page"
# bash-completion takes the installed completion for the command.
bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" && complete -p trakmer' _ \
  "$root/usr/share/bash-completion/completions/trakmer" >/dev/null || fail "bash takes no completion for trakmer"

# The installed program on a copy of the installed pack, beside the build's on a copy of its own.
cp -R "$docs/examples" "$scratch/installed"
cp -R "$docs/examples" "$scratch/built"
(cd "$scratch/installed" && "$root/usr/bin/trakmer" -q -s 7 -l 20 -t p -o trasa.dat >out) ||
  fail "the installed program failed: $(cat "$scratch/installed/out")"
(cd "$scratch/built" && "$build/app/trakmer" -q -s 7 -l 20 -t p -o trasa.dat >out)
[ "$(cat "$scratch/installed/out")" = $'seed: 7\r' ] || fail "the installed program wrote: $(cat "$scratch/installed/out")"
for file in trasa.dat dzwieki.dat; do
  cmp -s "$scratch/installed/$file" "$scratch/built/$file" ||
    fail "the installed program made another $file than the build's"
done
cmp -s "$docs/examples/dzwieki.dat" "$scratch/installed/dzwieki.dat" && fail "dzwieki.dat was not rewritten"
"$root/usr/bin/trakmer" --check -C "$docs/examples" >/dev/null || fail "--check finds errors in the installed pack"

# Removed, the package leaves nothing behind but dpkg's database.
dpkg_ --remove trakmer || fail "dpkg cannot remove the package: $(cat "$scratch/dpkg.log")"
left=$(cd "$root" && find . -mindepth 1 -path ./var -prune -o -print)
[ -z "$left" ] || fail "the removed package leaves behind: $left"
echo "the package installs and runs"
