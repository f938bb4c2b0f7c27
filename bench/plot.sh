#!/usr/bin/env bash
# Times the picture and the CSV of the longest route: 1000 km made by Trakmer
# from the synthetic pack that bench/run.sh also uses (about 1000 modules of
# MODULE_LINES lines), and reports their sizes and the peak memory.
#   bench/plot.sh [PLOTTER...]
# PLOTTER is a command that takes ROUTE -o OUT [--csv], such as
# "build/app/trakmer --plot"; without it a Release build's "trakmer --plot"
# in build-bench is used. ROUNDS (default 5) and MODULE_LINES (2000) may be set
# in the environment.
set -euo pipefail
export LC_ALL=C

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
rounds="${ROUNDS:-5}"
module_lines="${MODULE_LINES:-2000}"

for tool in mawk /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "plot.sh needs $tool (Debian: apt-get install mawk time)" >&2; exit 1; }
done

cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DTRAKMER_BENCH=ON >/dev/null
cmake --build "$root/build-bench" -j "$(nproc)" --target trakmer >/dev/null
program="$root/build-bench/app/trakmer"
if [ $# -ge 1 ]; then plotter=("$@"); else plotter=("$program" --plot); fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/trakmer-plot-bench.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

echo "Making a pack of 999 modules of $module_lines lines and a route of 1000 km ..."
(cd "$scratch" && mawk -v modules=999 -v lines="$module_lines" -f "$here/make_pack.awk")
(cd "$scratch" && printf '1000\no\ntrasa.dat\n' | "$program" >/dev/null)
route="$scratch/trasa.dat"
echo "Route: $(wc -c <"$route") bytes, $(wc -l <"$route") lines," \
  "$(grep -ac "^'z_p" "$route") 'z_p lines, $(grep -ac "^'sem" "$route") 'sem lines"
echo "Plotter: ${plotter[*]}"
# A first run of each to fill the page cache.
"${plotter[@]}" "$route" -o "$scratch/trasa.svg" >/dev/null
"${plotter[@]}" "$route" -o "$scratch/trasa.csv" --csv >/dev/null

now() { date +%s%N; }

# timed FORMAT...: one run; prints seconds and peak KiB.
timed() {
  local start end
  start=$(now)
  /usr/bin/time -f %M -o "$scratch/rss" "${plotter[@]}" "$route" "$@" >/dev/null
  end=$(now)
  awk -v ns=$((end - start)) -v kib="$(cat "$scratch/rss")" 'BEGIN { printf "%.3f %d\n", ns / 1e9, kib }'
}

: >"$scratch/results"
for ((round = 1; round <= rounds; round++)); do
  read -r svg svg_kib < <(timed -o "$scratch/trasa.svg")
  read -r csv csv_kib < <(timed -o "$scratch/trasa.csv" --csv)
  echo "$svg $csv $svg_kib $csv_kib" >>"$scratch/results"
  printf 'round %d: svg %s s (peak %s KiB), csv %s s (peak %s KiB)\n' "$round" "$svg" "$svg_kib" "$csv" "$csv_kib"
done

mawk -v svg_bytes="$(wc -c <"$scratch/trasa.svg")" -v csv_bytes="$(wc -c <"$scratch/trasa.csv")" '
  function median(a, n,    i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { n++; s[n] = $1; c[n] = $2; if ($3 > peak) peak = $3; if ($4 > peak) peak = $4 }
  END {
    printf "\nMedians of %d rounds: svg %.3f s, csv %.3f s; peak %d KiB; svg %d bytes, csv %d bytes\n",
      n, median(s, n), median(c, n), peak, svg_bytes, csv_bytes
    printf "  goal: the picture of the longest route well under a second (under 0.5 s): %s\n",
      (median(s, n) < 0.5 ? "yes" : "NO")
  }' "$scratch/results"
