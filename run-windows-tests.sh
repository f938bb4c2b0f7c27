#!/usr/bin/env bash
# Builds the Windows program with Debian's mingw-w64 and runs every test under
# wine. Extra arguments go to cmake, for example
#   ./run-windows-tests.sh -DTRAKMER_WERROR=ON
# BUILD_DIR chooses the build directory (default: build-windows). Wine runs in
# a prefix of its own inside it, so that no other use of wine is touched, and
# the tests labelled "polish" run again in a Polish prefix beside it
# (scripts/polish-windows-tests.sh).
set -euo pipefail
cd "$(dirname "$0")"
missing=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null || missing+=(wine wine64)
[ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
# The Polish catalogue, and the manual's web pages in the zip.
command -v msgfmt >/dev/null || missing+=(gettext)
command -v cmark >/dev/null || missing+=(cmark)
if [ ${#missing[@]} -gt 0 ]; then
  echo "The Windows build needs: ${missing[*]}" >&2
  echo "On Debian or Ubuntu: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
build="${BUILD_DIR:-build-windows}"
mkdir -p "$build/wine"
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# One wine server for the whole run, with its services started here: a service
# that a test started would hold that test's output open, and CTest would wait
# for it.
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k' EXIT
wineboot --init </dev/null >/dev/null 2>&1
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake "$@"
cmake --build "$build" -j "$(nproc)"
# Now and then wine fails to start a program at all ("failed to map the
# shared user data", the program dies before its first instruction): a test
# that fails is run again, up to three times in all. The Linux runs run every
# test once, so a test that fails now and then on its own still shows there.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:3
wineserver -k
trap - EXIT
# The tests of names and console windows once more as on a Polish Windows
# (code pages 1250 and 852), with a display of their own where Xvfb is there
# (Debian: xvfb), so that a new console gets a window as a double-click's does.
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-nolisten tcp" ./scripts/polish-windows-tests.sh "$build"
else
  ./scripts/polish-windows-tests.sh "$build"
fi
