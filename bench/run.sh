#!/usr/bin/env bash
# Times whole runs of Trakmer on synthetic module packs, side by side with cat
# and with the least per-line field rewrite awk can do, over the same module
# bytes, and reports Trakmer's peak memory on those packs and on a pack of much
# larger modules.
#   bench/run.sh [TRAKMER [OLD_TRAKMER]]
# The two benchmark packs have modules of 2000 lines: the first is mostly track
# lines with a signal every ten lines or so; in the second, half of the lines
# are signal, sign and zone lines, some behind their directives. It also times
# the pack check of the first (trakmer --check). Two more packs are where most
# users are: modules of the example pack's sizes (7 to 19 lines, here 13) and
# modules of a few hundred lines (300), and the example pack itself.
# TRAKMER is a built program; without it a Release build is made in build-bench.
# With OLD_TRAKMER, another build (the one before a change), every pack is also
# timed for both programs in turn, with the same seeds: wall and processor time.
# ROUNDS (default 7), COMPARE_ROUNDS (15), MODULE_LINES (2000),
# SHORT_MODULE_LINES (13), MID_MODULE_LINES (300) and BIG_MODULE_LINES (400000)
# may be set in the environment.
#
# Each round asks for the longest route (1000 km, 2000 units of module length,
# about 1000 modules) once with the console on /dev/null and once on a pipe.
# The route's "//name" lines tell which module files it took, in order; cat and
# mawk then read exactly those files, so all three move the same bytes. Their
# output goes to a file beside the route, as the route does; cat copies it
# inside the kernel (copy_file_range), the least that moving these bytes costs.
set -euo pipefail
export LC_ALL=C

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
rounds="${ROUNDS:-7}"
compare_rounds="${COMPARE_ROUNDS:-15}"
module_lines="${MODULE_LINES:-2000}"
short_module_lines="${SHORT_MODULE_LINES:-13}"
mid_module_lines="${MID_MODULE_LINES:-300}"
big_module_lines="${BIG_MODULE_LINES:-400000}"

for tool in mawk /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "run.sh needs $tool (Debian: apt-get install mawk time)" >&2; exit 1; }
done

absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
old_program=""
if [ $# -ge 2 ]; then old_program="$(absolute "$2")"; fi
if [ $# -ge 1 ]; then
  program="$(absolute "$1")"
else
  cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DTRAKMER_BENCH=ON >/dev/null
  cmake --build "$root/build-bench" -j "$(nproc)" --target trakmer >/dev/null
  program="$root/build-bench/app/trakmer"
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/trakmer-bench.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

now() { date +%s%N; }
seconds() { awk -v ns="$1" 'BEGIN { printf "%.3f", ns / 1e9 }'; }

# make_pack DIR LINES MODULES [SIGNALS]: a pack of MODULES ordinary modules of
# LINES lines; with SIGNALS 1, half of their lines are signals and signs.
make_pack() {
  mkdir -p "$1"
  (cd "$1" && mawk -v modules="$3" -v lines="$2" -v signals="${4:-0}" -f "$here/make_pack.awk")
}

# trakmer_run DIR KM CONSOLE: one whole run in DIR; sets run_seconds and run_peak (KiB).
trakmer_run() {
  local dir=$1 km=$2 console=$3 start end
  printf '%s\no\ntrasa.dat\n' "$km" >"$scratch/answers"
  # Freeing the old route's blocks is no part of the run.
  rm -f "$dir/trasa.dat"
  start=$(now)
  if [ "$console" = null ]; then
    (cd "$dir" && /usr/bin/time -f %M -o "$scratch/rss" "$program" <"$scratch/answers" >/dev/null)
  else
    (cd "$dir" && /usr/bin/time -f %M -o "$scratch/rss" "$program" <"$scratch/answers" | cat >/dev/null)
  fi
  end=$(now)
  run_seconds=$(seconds $((end - start)))
  run_peak=$(cat "$scratch/rss")
}

# The module files of DIR's route, in the order it took them.
route_modules() { tr -d '\r' <"$1/trasa.dat" | grep -a $'^//[^\t]*$' | cut -c3-; }

# timed DIR COMMAND...: runs COMMAND in DIR, its output to a file there; prints seconds.
timed() {
  local dir=$1 start end
  shift
  rm -f "$dir/copy.out"
  start=$(now)
  (cd "$dir" && "$@" >"$dir/copy.out")
  end=$(now)
  seconds $((end - start))
}

echo "Program:  $program"
if [ -n "$old_program" ]; then echo "Old:      $old_program"; fi
echo "Commands: (answers 1000, o, trasa.dat)"
echo "  trakmer <answers >/dev/null                 and  trakmer <answers | cat >/dev/null"
echo "  cat MODULES >copy.out                       (MODULES: the route's modules in order)"
echo "  mawk -v OFS='\\t' '{\$1=\$1; print}' MODULES >copy.out"
if [ -n "$old_program" ]; then
  echo "  PROGRAM -s N -l 1000 -t o -o trasa.dat >/dev/null, for Trakmer and the old build in turn"
fi

# time_pack DIR [GOALS]: ROUNDS rounds of the three side by side on the pack in
# DIR, then their medians, and with GOALS 1 the goals of the benchmark packs.
time_pack() {
  local dir=$1 goals=${2:-0} results="$scratch/results" console round t_trakmer rss bytes t_cat t_mawk
  # A first run to fill the page cache, so that every timed run finds the same.
  trakmer_run "$dir" 1000 null
  mapfile -t modules < <(route_modules "$dir")
  (cd "$dir" && cat "${modules[@]}" >/dev/null)
  : >"$results"
  for ((round = 1; round <= rounds; round++)); do
    for console in null pipe; do
      trakmer_run "$dir" 1000 "$console"
      t_trakmer=$run_seconds rss=$run_peak
      mapfile -t modules < <(route_modules "$dir")
      bytes=$(cd "$dir" && cat "${modules[@]}" | wc -c)
      t_cat=$(timed "$dir" cat "${modules[@]}")
      t_mawk=$(timed "$dir" mawk -v OFS='\t' '{$1=$1; print}' "${modules[@]}")
      echo "$console $t_trakmer $t_cat $t_mawk $rss $bytes ${#modules[@]}" >>"$results"
      printf 'round %d, console %-4s: trakmer %s s, cat %s s, mawk %s s, peak %s KiB, %s modules, %s bytes\n' \
        "$round" "$console" "$t_trakmer" "$t_cat" "$t_mawk" "$rss" "${#modules[@]}" "$bytes"
    done
  done
  echo "Medians of $rounds rounds (ratios are medians of each round's own ratio):"
  for console in null pipe; do
    grep "^$console " "$results" | mawk -v console="$console" -v goals="$goals" '
      function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
      }
      { n++; tr[n] = $2; ca[n] = $3; mw[n] = $4; rc[n] = $2 / $3; rm[n] = $2 / $4; if ($5 > peak) peak = $5 }
      END {
        printf "console %-9s trakmer %.3f s  cat %.3f s  mawk %.3f s  trakmer/cat %.2f  trakmer/mawk %.2f  peak %d KiB\n",
          (console == "null" ? "/dev/null" : "pipe"), median(tr, n), median(ca, n), median(mw, n),
          median(rc, n), median(rm, n), peak
        if (goals) printf "  goals: at most 3 x cat: %s; at most 0.5 x mawk: %s; peak under 8 MB: %s\n",
          (median(rc, n) <= 3 ? "yes" : "NO"), (median(rm, n) <= 0.5 ? "yes" : "NO"), (peak < 8192 ? "yes" : "NO")
      }'
  done
  if [ -n "$old_program" ]; then compare_pack "$dir"; fi
}

# seeded_run PROGRAM DIR SEED: one seeded 1000 km route into DIR's trasa.dat;
# prints its wall, user and system seconds. For a command substitution, which
# keeps the caller's directory.
seeded_run() {
  local TIMEFORMAT='%3R %3U %3S'
  rm -f "$2/trasa.dat"
  cd "$2"
  { time "$1" -s "$3" -l 1000 -t o -o trasa.dat >/dev/null 2>&1; } 2>&1
}

# compare_pack DIR: COMPARE_ROUNDS pairs of runs of Trakmer and the old build on
# the pack in DIR, in turn (which goes first alternates), each pair with its own
# seed; the medians of wall and processor time, and of each pair's ratios.
compare_pack() {
  local dir=$1 round new old
  : >"$scratch/pairs"
  for ((round = 1; round <= compare_rounds; round++)); do
    if ((round % 2)); then
      new=$(seeded_run "$program" "$dir" "$round")
      old=$(seeded_run "$old_program" "$dir" "$round")
    else
      old=$(seeded_run "$old_program" "$dir" "$round")
      new=$(seeded_run "$program" "$dir" "$round")
    fi
    echo "$new $old" >>"$scratch/pairs"
  done
  mawk -v n="$compare_rounds" '
    function median(a, n,    i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    # Below a millisecond of processor time a ratio says nothing.
    function ratio(a, b) { return b > 0 ? a / b : 1 }
    { k++; nw[k] = $1; nc[k] = $2 + $3; ow[k] = $4; oc[k] = $5 + $6
      rw[k] = ratio($1, $4); rc[k] = ratio($2 + $3, $5 + $6) }
    END {
      printf "beside the old build, %d seeded pairs in turn:\n", k
      printf "  trakmer %.3f s, %.3f s processor  old %.3f s, %.3f s processor  trakmer/old: wall %.2f, processor %.2f\n",
        median(nw, k), median(nc, k), median(ow, k), median(oc, k), median(rw, k), median(rc, k)
    }' "$scratch/pairs"
}

pack="$scratch/pack"
echo
echo "Pack 1: 999 modules of $module_lines lines, a signal every ten lines or so ..."
make_pack "$pack" "$module_lines" 999
time_pack "$pack" 1

echo
echo "The pack check of pack 1 (trakmer --check, $rounds rounds) ..."
: >"$scratch/check"
for ((round = 1; round <= rounds; round++)); do
  start=$(now)
  (cd "$pack" && /usr/bin/time -f %M -o "$scratch/rss" "$program" --check >"$scratch/check.out") || true
  end=$(now)
  echo "$(seconds $((end - start))) $(cat "$scratch/rss")" >>"$scratch/check"
done
sort -n "$scratch/check" | mawk -v files="$(tail -n 1 "$scratch/check.out" | tr -d '\r')" '
  { t[NR] = $1; if ($2 > peak) peak = $2 }
  END { printf "  median %.3f s, peak %d KiB (%s)\n", NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2, peak, files }'

echo
echo "Pack 2: 999 modules of $module_lines lines, half of them signal, sign and zone lines ..."
rm -rf "$pack"
make_pack "$pack" "$module_lines" 999 1
time_pack "$pack" 1

echo
echo "Pack 3: 999 modules of $short_module_lines lines, the example pack's sizes ..."
rm -rf "$pack"
make_pack "$pack" "$short_module_lines" 999
time_pack "$pack"

echo
echo "Pack 4: 999 modules of $mid_module_lines lines ..."
rm -rf "$pack"
make_pack "$pack" "$mid_module_lines" 999
time_pack "$pack"

echo
echo "The example pack (19 modules of 7 to 19 lines) ..."
rm -rf "$pack"
cp -R "$root/examples" "$pack"
time_pack "$pack"

big="$scratch/big"
echo
echo "Peak memory with modules of $big_module_lines lines ..."
rm -rf "$pack"
make_pack "$big" "$big_module_lines" 3
trakmer_run "$big" 1 null
t_big=$run_seconds rss_big=$run_peak
module_bytes=$(wc -c <"$big/m001.dat")
route_bytes=$(wc -c <"$big/trasa.dat")
echo "  one module $module_bytes bytes, route $route_bytes bytes, run $t_big s, peak $rss_big KiB:" \
  "$([ "$rss_big" -lt 8192 ] && echo "under 8 MB" || echo "NOT under 8 MB")"
