#!/usr/bin/env bash
# Measures the peak memory and the time of the jobs whose memory the README
# states for inputs far beyond the usual, on files made here:
#   - --plot of a route whose records come in no order: FALLING 'z_p lines in
#     falling positions (bounded: sorted by ranges of positions, 16 MB at a time);
#   - --plot of a module with a finding on each of its FINDINGS lines;
#   - --check of a pack with one module of MODULE_LINES lines, half of them
#     signals and signs;
#   - --plot of a route of 1000 km with a module header before it, which is
#     drawn as a module.
# The last three grow with their input, as the README says and why.
#   bench/memory_cases.sh TRAKMER [OLD_TRAKMER]
# FALLING (default 3500000), FINDINGS (400000) and MODULE_LINES (2000000) may
# be set in the environment.
set -euo pipefail
export LC_ALL=C

[ $# -ge 1 ] || { echo "usage: bench/memory_cases.sh TRAKMER [OLD_TRAKMER]" >&2; exit 2; }
for tool in mawk /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "memory_cases.sh needs $tool (Debian: apt-get install mawk time)" >&2; exit 1; }
done
here="$(cd "$(dirname "$0")" && pwd)"
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
programs=("$(absolute "$1")")
if [ $# -ge 2 ]; then programs+=("$(absolute "$2")"); fi
falling="${FALLING:-3500000}"
findings="${FINDINGS:-400000}"
module_lines="${MODULE_LINES:-2000000}"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/trakmer-memory.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

mawk -v n="$falling" 'BEGIN { printf "//a.dat\r\n"
  for (i = n; i > 0; i--) printf "'"'"'z_p\t%d\t1\t0\t%d\t\r\n", i * 50, 40 + (i % 8) * 10 }' >falling.dat
mawk -v n="$findings" 'BEGIN { printf "//*dlugosc\t9\r\n//*stac\t0\r\n"
  for (i = 0; i < n; i++) printf "'"'"'sem\tx%d\t1\t3\t0\t2\t2\t3\r\n", i }' >findings.dat
mkdir big check
(cd big && mawk -v modules=1 -v lines="$module_lines" -v signals=1 -f "$here/make_pack.awk")
(cd check && mawk -v modules=1 -v lines=2000 -v signals=1 -f "$here/make_pack.awk")
mv big/m001.dat check/m001.dat
rm -rf big
mkdir pack
(cd pack && mawk -v modules=999 -v lines=2000 -f "$here/make_pack.awk" &&
  "${programs[0]}" -q -s 1 -l 1000 -t o -o ../route.dat >/dev/null)
rm -rf pack
{ printf '//*dlugosc\t1\r\n//*stac\t0\r\n'; cat route.dat; } >headed.dat
rm route.dat

# measure LABEL COMMAND...: one run in the folder of the files, its peak and time.
measure() {
  local label=$1
  shift
  /usr/bin/time -f "%M %e" -o time.txt "$@" >/dev/null 2>&1 || true
  read -r kib seconds <time.txt
  printf '  %-34s peak %8d KiB  %6.2f s\n' "$label" "$kib" "$seconds"
}

for program in "${programs[@]}"; do
  echo "$program"
  measure "--plot falling ($(wc -c <falling.dat) bytes)" "$program" --plot falling.dat -o out.svg
  measure "--plot findings ($(wc -c <findings.dat) bytes)" "$program" --plot findings.dat -s 1 -o out.svg
  measure "--check ($(wc -c <check/m001.dat) bytes)" "$program" --check -C check
  measure "--plot headed ($(wc -c <headed.dat) bytes)" "$program" --plot headed.dat -s 1 -o out.svg
done
