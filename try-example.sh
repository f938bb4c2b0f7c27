#!/usr/bin/env bash
# Builds Trakmer and runs it on the bundled example pack, in a scratch copy so
# that the files in examples/ stay as they are.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts/need-tools.sh
need_tools
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target trakmer >/dev/null
program="$PWD/build/app/trakmer"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/trakmer-example.XXXXXX")"
cp -R examples/. "$scratch"
cd "$scratch"
status=0
"$program" || status=$?
echo
echo "Working directory of this run: $scratch"
echo "The route and the rewritten dzwieki.dat are there (the route under the name you gave, default trasa.dat)."
exit "$status"
