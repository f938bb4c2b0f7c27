#!/usr/bin/env bash
# Measures the peak memory of the pack check (trakmer --check) on the example
# pack whose catalogue holds a great many lines that the generator passes
# over: comments before the first list, between two lists and after the last.
# The check counts such lines and keeps none, so its memory must not grow with
# them: the goal is the same peak, within 64 MiB, for every size.
#   bench/check_memory.sh [TRAKMER [OLD_TRAKMER]]
# TRAKMER is a built program; without it a Release build is made in
# build-bench. With OLD_TRAKMER, another build is measured on the same files.
# IGNORED_MB (default "1 140") lists the sizes of passed-over lines to try, in
# MB; ROUNDS (default 3) runs each, of which the largest peak counts.
set -euo pipefail
export LC_ALL=C

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
sizes="${IGNORED_MB:-1 140}"
rounds="${ROUNDS:-3}"

for tool in mawk /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "check_memory.sh needs $tool (Debian: apt-get install mawk time)" >&2; exit 1; }
done

absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
programs=()
if [ $# -ge 1 ] && [ -n "$1" ]; then
  programs+=("$(absolute "$1")")
else
  cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DTRAKMER_BENCH=ON >/dev/null
  cmake --build "$root/build-bench" -j "$(nproc)" --target trakmer >/dev/null
  programs+=("$root/build-bench/app/trakmer")
fi
if [ $# -ge 2 ]; then programs+=("$(absolute "$2")"); fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/trakmer-check-bench.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# comments MB: a third of MB megabytes of comment lines, CR LF; they go
# before the first header, after the empty line of list 4 and after the last list.
comments() {
  mawk -v bytes=$(($1 * 1000000 / 3)) 'BEGIN {
    line = "uwaga: ten wiersz nie nalezy do zadnej listy i generator go pomija\r"
    for (n = 0; n < bytes; n += length(line) + 1) print line
  }'
}

peak_line() {
  local program=$1 size=$2 kib worst=0 round
  for ((round = 1; round <= rounds; round++)); do
    (cd "$scratch/pack" && /usr/bin/time -f %M -o "$scratch/rss" "$program" --check >"$scratch/out") || true
    kib=$(cat "$scratch/rss")
    if [ "$kib" -gt "$worst" ]; then worst=$kib; fi
  done
  printf '  %-8s %6d MB of passed-over lines: peak %7d KiB  (%s)\n' \
    "$3" "$size" "$worst" "$(tail -n 1 "$scratch/out" | tr -d '\r')"
  echo "$worst" >>"$scratch/peaks.$3"
}

for size in $sizes; do
  rm -rf "$scratch/pack"
  cp -R "$root/examples" "$scratch/pack"
  catalogue="$root/examples/moduly.dat"
  {
    comments "$size"
    mawk '/^\/\/ 5\./ { exit } { print }' "$catalogue"
    comments "$size"
    mawk 'seen || /^\/\/ 5\./ { seen = 1; print }' "$catalogue"
    comments "$size"
  } >"$scratch/pack/moduly.dat"
  echo "Catalogue: $(wc -c <"$scratch/pack/moduly.dat") bytes, $(wc -l <"$scratch/pack/moduly.dat") lines"
  peak_line "${programs[0]}" "$size" new
  if [ ${#programs[@]} -ge 2 ]; then peak_line "${programs[1]}" "$size" old; fi
done

mawk 'NR == 1 { low = $1 } { if ($1 > high) high = $1; if ($1 < low) low = $1 }
  END { printf "\nPeak over all sizes: %d KiB, least %d KiB\n  goal: bounded, within 64 MiB (65536 KiB): %s\n",
    high, low, (high < 65536 ? "yes" : "NO") }' "$scratch/peaks.new"
