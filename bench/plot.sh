#!/usr/bin/env bash
# Times the picture and the CSV of the longest route: 1000 km made by Trakmer
# from the synthetic pack that bench/run.sh also uses (about 1000 modules of
# MODULE_LINES lines), and reports their sizes and the peak memory. Then the
# peak memory on two routes of about 1 GB, which must stay within 64 MiB: 14
# such routes joined one after another (positions start again at 0 in each,
# so that the records fall into 14 runs of position order), and one route of
# 1000 km made from modules of 28000 lines, in position order throughout.
#   bench/plot.sh [PLOTTER...]
# PLOTTER is a command that takes ROUTE -o OUT [--csv], such as
# "build/app/trakmer --plot"; without it a Release build's "trakmer --plot"
# in build-bench is used. ROUNDS (default 5), MODULE_LINES (2000), JOINED
# (14 routes) and BIG_MODULE_LINES (28000) may be set in the environment;
# BIG=0 leaves out the routes of 1 GB.
set -euo pipefail
export LC_ALL=C

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
rounds="${ROUNDS:-5}"
module_lines="${MODULE_LINES:-2000}"
joined="${JOINED:-14}"
big_module_lines="${BIG_MODULE_LINES:-28000}"
big="${BIG:-1}"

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
[ "$big" = 1 ] || exit 0

# huge ROUTE LABEL: one run of the picture and one of the CSV of ROUTE, with
# their time and peak memory; the outputs are removed after each.
: >"$scratch/huge"
huge() {
  local route=$1 label=$2 kind start end
  echo "$label: $(wc -c <"$route") bytes, $(wc -l <"$route") lines, $(grep -ac "^'z_p" "$route") 'z_p lines"
  for kind in svg csv; do
    local extra=()
    if [ "$kind" = csv ]; then extra=(--csv); fi
    start=$(now)
    /usr/bin/time -f %M -o "$scratch/rss" "${plotter[@]}" "$route" -o "$scratch/huge.$kind" "${extra[@]}" >/dev/null
    end=$(now)
    printf '  %s: %s s, peak %s KiB, %s bytes\n' "$kind" \
      "$(awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e9 }')" "$(cat "$scratch/rss")" \
      "$(wc -c <"$scratch/huge.$kind")"
    cat "$scratch/rss" >>"$scratch/huge"
    rm -f "$scratch/huge.$kind"
  done
}

echo
echo "Joining $joined routes of 1000 km (seeds 1 to $joined) ..."
for ((seed = 1; seed <= joined; seed++)); do
  (cd "$scratch" && "$program" -q -s "$seed" -l 1000 -t o -o part.dat >/dev/null && cat part.dat >>joined.dat)
done
rm -f "$scratch/part.dat" "$route"
huge "$scratch/joined.dat" "Joined route"
rm -f "$scratch/joined.dat"

echo "Making a pack of 50 modules of $big_module_lines lines and a route of 1000 km ..."
mkdir "$scratch/big"
(cd "$scratch/big" && mawk -v modules=50 -v lines="$big_module_lines" -f "$here/make_pack.awk" &&
  "$program" -q -s 1 -l 1000 -t o -o trasa.dat >/dev/null)
huge "$scratch/big/trasa.dat" "Route in position order"
mawk '{ if ($1 > peak) peak = $1 } END {
    printf "  goal: the routes of about 1 GB within 64 MiB (65536 KiB): %s (peak %d KiB)\n",
      (peak < 65536 ? "yes" : "NO"), peak
  }' "$scratch/huge"
