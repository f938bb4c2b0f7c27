#!/usr/bin/env bash
# Runs the Windows tests labelled "polish" once more as on a Polish Windows:
# system code page 1250, console 852, in a wine prefix of its own in the
# Windows build directory BUILD (the first argument). The Polish locale that
# wine takes them from is made here with localedef when the system lacks it;
# where it cannot be made, the run is skipped and says why. The console
# window tests need a display: run-windows-tests.sh runs this under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$1"
locale=pl_PL.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'pl_PL\.utf-\?8'; then
  export LOCPATH="$PWD/$build/locale"
  if [ ! -d "$LOCPATH/$locale" ]; then
    mkdir -p "$LOCPATH"
    if ! why=$(localedef -i pl_PL -f UTF-8 "$LOCPATH/$locale" 2>&1); then
      echo "Skipped the tests in a Polish wine prefix: the locale $locale cannot be made" \
           "(localedef: ${why:-failed}; Debian: the locales package has its sources)"
      exit 0
    fi
  fi
fi
export LC_ALL=$locale
export WINEPREFIX="$PWD/$build/wine-pl" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k' EXIT
wineboot --init </dev/null >/dev/null 2>&1
[ -n "${DISPLAY:-}" ] || echo "No display (Debian: xvfb): the console window tests skip"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -L polish --repeat until-pass:3
