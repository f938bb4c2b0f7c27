#!/usr/bin/env bash
# Builds Trakmer and runs it on the bundled example pack, in a scratch copy so
# that the files in examples/ stay as they are. Arguments go to trakmer, for
# example
#   ./try-example.sh --seed 1 --summary
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts/need-tools.sh
need_tools
if [ -x build/app/trakmer ]; then
  echo "Bringing build/ up to date ..."
else
  echo "Building trakmer in build/ (the first time, this takes up to a minute) ..."
fi
cmake -S . -B build >/dev/null
# The build's own progress lines show that it is working; its errors go to standard error.
cmake --build build -j "$(nproc)" --target trakmer | { grep --line-buffered -E '^\[ *[0-9]+%\]' || true; }
program="$PWD/build/app/trakmer"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/trakmer-example.XXXXXX")"
cp -R examples/. "$scratch"
cd "$scratch"
echo "Running trakmer on a copy of examples/ in $scratch"
echo
status=0
"$program" "$@" || status=$?
echo
echo "Working directory of this run: $scratch"
echo "The route and the rewritten dzwieki.dat are there (the route under the name you gave, default trasa.dat)."
exit "$status"
