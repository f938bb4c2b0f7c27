#!/usr/bin/env bash
# Times whole runs of Trakmer on synthetic module packs, side by side with cat
# and with the least per-line field rewrite awk can do, over the same module
# bytes, and reports Trakmer's peak memory on those packs and on a pack of much
# larger modules.
#   bench/run.sh [TRAKMER [OLD_TRAKMER]]
# The two benchmark packs have modules of 2000 lines: the first, of 999
# modules, is mostly track lines with a signal every ten lines or so; in the
# second, of 254 modules, half of the lines are signal, sign and zone lines,
# some behind their directives, so that most of the time goes to the line
# rules. It also times the pack check of both (trakmer --check) beside cat of
# every module the catalogue names, and the dry runs of the example pack
# (trakmer --check --runs 200). Two more packs are where most users are:
# modules of the example pack's sizes (7 to 19 lines, here 13) and modules of a
# few hundred lines (300), and the example pack itself.
# TRAKMER is a built program; without it a Release build is made in build-bench.
# With OLD_TRAKMER, another build (the one before a change), the old build runs
# in every round beside the new one, on the same route, and each goal shows its
# ratio for both; every pack is then also timed for both programs in turn, with
# the same seeds: wall and processor time.
# ROUNDS (default 7), COMPARE_ROUNDS (15), MODULE_LINES (2000),
# SIGNAL_MODULES (254), SHORT_MODULE_LINES (13), MID_MODULE_LINES (300),
# BIG_MODULE_LINES (400000) and DRY_RUNS (200) may be set in the environment.
#
# Each round asks for the longest route (1000 km, 2000 units of module length,
# about 1000 modules) once with the console on /dev/null and once on a pipe,
# with the round's seed and the dialog's answers on standard input. The
# route's "//name" lines tell which module files it took, in order; cat and
# mawk then read exactly those files, so that all of them move the same bytes.
# Their output goes to a file beside the route, as the route does; cat copies
# it inside the kernel (copy_file_range), the least that moving these bytes
# costs.
set -euo pipefail
export LC_ALL=C

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
rounds="${ROUNDS:-7}"
compare_rounds="${COMPARE_ROUNDS:-15}"
module_lines="${MODULE_LINES:-2000}"
signal_modules="${SIGNAL_MODULES:-254}"
dry_runs="${DRY_RUNS:-200}"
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

# trakmer_run PROGRAM DIR KM CONSOLE [SEED]: one whole run in DIR, seeded with
# SEED when given; sets run_seconds and run_peak (KiB).
trakmer_run() {
  local program=$1 dir=$2 km=$3 console=$4 seed=${5:-} start end
  local options=()
  if [ -n "$seed" ]; then options=(--seed "$seed"); fi
  printf '%s\no\ntrasa.dat\n' "$km" >"$scratch/answers"
  # Freeing the old route's blocks is no part of the run.
  rm -f "$dir/trasa.dat"
  start=$(now)
  if [ "$console" = null ]; then
    (cd "$dir" && /usr/bin/time -f %M -o "$scratch/rss" "$program" "${options[@]}" <"$scratch/answers" >/dev/null)
  else
    (cd "$dir" && /usr/bin/time -f %M -o "$scratch/rss" "$program" "${options[@]}" <"$scratch/answers" | cat >/dev/null)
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
echo "Commands: (answers 1000, o, trasa.dat; N the round)"
echo "  trakmer -s N <answers >/dev/null            and  trakmer -s N <answers | cat >/dev/null"
echo "  cat MODULES >copy.out                       (MODULES: the route's modules in order)"
echo "  mawk -v OFS='\\t' '{\$1=\$1; print}' MODULES >copy.out"
echo "  trakmer --check, trakmer --check --runs $dry_runs   beside  cat CATALOGUE_MODULES >copy.out"
if [ -n "$old_program" ]; then
  echo "  PROGRAM -s N -l 1000 -t o -o trasa.dat >/dev/null, for Trakmer and the old build in turn"
fi

# time_pack DIR [CAT_GOAL MAWK_GOAL]: ROUNDS rounds of Trakmer (and the old
# build), cat and mawk side by side on the pack in DIR, then their medians, and
# with the goals given, whether Trakmer takes at most CAT_GOAL times cat's time
# and MAWK_GOAL times mawk's, with a peak under 8 MB.
time_pack() {
  local dir=$1 cat_goal=${2:-} mawk_goal=${3:-} results="$scratch/results"
  local console round t_trakmer rss t_old rss_old bytes t_cat t_mawk
  # A first run to fill the page cache, so that every timed run finds the same.
  trakmer_run "$program" "$dir" 1000 null 1
  mapfile -t modules < <(route_modules "$dir")
  (cd "$dir" && cat "${modules[@]}" >/dev/null)
  : >"$results"
  for ((round = 1; round <= rounds; round++)); do
    for console in null pipe; do
      t_old=0 rss_old=0
      # Which build goes first alternates.
      if [ -n "$old_program" ] && ((round % 2 == 0)); then
        trakmer_run "$old_program" "$dir" 1000 "$console" "$round"
        t_old=$run_seconds rss_old=$run_peak
      fi
      trakmer_run "$program" "$dir" 1000 "$console" "$round"
      t_trakmer=$run_seconds rss=$run_peak
      mapfile -t modules < <(route_modules "$dir")
      if [ -n "$old_program" ] && ((round % 2 == 1)); then
        trakmer_run "$old_program" "$dir" 1000 "$console" "$round"
        t_old=$run_seconds rss_old=$run_peak
      fi
      bytes=$(cd "$dir" && cat "${modules[@]}" | wc -c)
      t_cat=$(timed "$dir" cat "${modules[@]}")
      t_mawk=$(timed "$dir" mawk -v OFS='\t' '{$1=$1; print}' "${modules[@]}")
      echo "$console $t_trakmer $t_cat $t_mawk $rss $bytes ${#modules[@]} $t_old $rss_old" >>"$results"
      printf 'round %d, console %-4s: trakmer %s s, cat %s s, mawk %s s, peak %s KiB, %s modules, %s bytes%s\n' \
        "$round" "$console" "$t_trakmer" "$t_cat" "$t_mawk" "$rss" "${#modules[@]}" "$bytes" \
        "$([ -n "$old_program" ] && echo ", old $t_old s, peak $rss_old KiB")"
    done
  done
  echo "Medians of $rounds rounds (ratios are medians of each round's own ratio):"
  for console in null pipe; do
    grep "^$console " "$results" | mawk -v console="$console" -v cat_goal="$cat_goal" \
      -v mawk_goal="$mawk_goal" -v old="$([ -n "$old_program" ] && echo 1 || echo 0)" '
      function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
      }
      # The goal, met or not, and the ratios that tell it: the new build, then the old.
      function goal(what, limit, mine, theirs) {
        return sprintf("%s: %s (%.2f%s)", what, (mine <= limit ? "yes" : "NO"), mine,
                       old ? sprintf(", old %.2f", theirs) : "")
      }
      { n++; tr[n] = $2; ca[n] = $3; mw[n] = $4; rc[n] = $2 / $3; rm[n] = $2 / $4; if ($5 > peak) peak = $5
        ot[n] = $8; oc[n] = $8 / $3; om[n] = $8 / $4; ro[n] = $8 > 0 ? $2 / $8 : 1; if ($9 > peak_old) peak_old = $9 }
      END {
        printf "console %-9s trakmer %.3f s  cat %.3f s  mawk %.3f s  trakmer/cat %.2f  trakmer/mawk %.2f  peak %d KiB\n",
          (console == "null" ? "/dev/null" : "pipe"), median(tr, n), median(ca, n), median(mw, n),
          median(rc, n), median(rm, n), peak
        if (old) printf "                  old     %.3f s  old/cat %.2f  old/mawk %.2f  peak %d KiB  trakmer/old %.2f\n",
          median(ot, n), median(oc, n), median(om, n), peak_old, median(ro, n)
        if (cat_goal != "") printf "  goals: %s; %s; peak under 8 MB: %s (%d KiB%s)\n",
          goal("at most " cat_goal " x cat", cat_goal, median(rc, n), median(oc, n)),
          goal("at most " mawk_goal " x mawk", mawk_goal, median(rm, n), median(om, n)),
          (peak < 8192 ? "yes" : "NO"), peak, old ? sprintf(", old %d KiB", peak_old) : ""
      }'
  done
  if [ -n "$old_program" ]; then compare_pack "$dir"; fi
}

# pack_modules DIR: every module file that the catalogue of DIR names, once:
# the lines under a header ("//...") up to the empty line that ends its list.
pack_modules() {
  tr -d '\r' <"$1/moduly.dat" | mawk '/^\/\// { list = 1; next } /^$/ { list = 0 } list' | sort -u
}

# time_check DIR [CAT_GOAL [RUNS [OLD_GOAL]]]: ROUNDS runs of trakmer --check
# (with --runs RUNS when given) on the pack in DIR, of the old build beside it,
# and of cat of every module the catalogue names; with CAT_GOAL, whether the
# check takes at most CAT_GOAL times cat's time, and with OLD_GOAL, at most
# OLD_GOAL times the old build's.
time_check() {
  local dir=$1 goal=${2:-} runs=${3:-} old_goal=${4:-} round t_new t_old t_cat options=(--check)
  if [ -n "$runs" ]; then options+=(--runs "$runs"); fi
  mapfile -t names < <(pack_modules "$dir")
  (cd "$dir" && cat "${names[@]}" >/dev/null)
  : >"$scratch/check"
  for ((round = 1; round <= rounds; round++)); do
    t_old=0
    if [ -n "$old_program" ] && ((round % 2 == 0)); then
      t_old=$(check_run "$old_program" "$dir" old "${options[@]}")
      rss_old=$(cat "$scratch/rss")
    fi
    t_new=$(check_run "$program" "$dir" new "${options[@]}")
    rss=$(cat "$scratch/rss")
    if [ -n "$old_program" ] && ((round % 2 == 1)); then
      t_old=$(check_run "$old_program" "$dir" old "${options[@]}")
      rss_old=$(cat "$scratch/rss")
    fi
    t_cat=$(timed "$dir" cat "${names[@]}")
    echo "$t_new $t_old $t_cat $rss ${rss_old:-0}" >>"$scratch/check"
  done
  mawk -v files="$(tail -n 1 "$scratch/check-new.out" | tr -d '\r')" -v goal="$goal" \
    -v old_goal="$old_goal" -v old="$([ -n "$old_program" ] && echo 1 || echo 0)" \
    -v names="${#names[@]}" '
    function median(a, n,    i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { n++; tn[n] = $1; to[n] = $2; tc[n] = $3; rn[n] = $1 / $3; ro[n] = $2 / $3; rr[n] = $2 > 0 ? $1 / $2 : 1
      if ($4 > peak) peak = $4; if ($5 > peak_old) peak_old = $5 }
    END {
      printf "  median %.3f s, peak %d KiB (%s); cat of its %d modules %.3f s: check/cat %.2f\n",
        median(tn, n), peak, files, names, median(tc, n), median(rn, n)
      if (old) printf "  old    %.3f s, peak %d KiB; old/cat %.2f; check/old %.2f\n",
        median(to, n), peak_old, median(ro, n), median(rr, n)
      if (goal != "") printf "  goal: at most %s x cat: %s (%.2f%s)\n", goal,
        (median(rn, n) <= goal ? "yes" : "NO"), median(rn, n), old ? sprintf(", old %.2f", median(ro, n)) : ""
      if (old_goal != "" && old) printf "  goal: at most %s x the old build: %s (%.2f)\n", old_goal,
        (median(rr, n) <= old_goal ? "yes" : "NO"), median(rr, n)
    }' "$scratch/check"
}

# check_run PROGRAM DIR WHICH ARGS...: one check in DIR; prints its seconds,
# and leaves its peak (KiB) in $scratch/rss and its output in
# $scratch/check-WHICH.out.
check_run() {
  local program=$1 dir=$2 which=$3 start end
  shift 3
  start=$(now)
  (cd "$dir" && /usr/bin/time -f %M -o "$scratch/rss" "$program" "$@" >"$scratch/check-$which.out") || true
  end=$(now)
  seconds $((end - start))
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
time_pack "$pack" 3 0.5

echo
echo "The pack check of pack 1 (trakmer --check, $rounds rounds) ..."
time_check "$pack" 10

echo
echo "Pack 2: $signal_modules modules of $module_lines lines, half of them signal, sign and zone lines ..."
rm -rf "$pack"
make_pack "$pack" "$module_lines" "$signal_modules" 1
time_pack "$pack" 3 0.4

echo
echo "The pack check of pack 2 (trakmer --check, $rounds rounds) ..."
time_check "$pack" 10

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

echo
echo "The dry runs of the example pack (trakmer --check --runs $dry_runs, $rounds rounds) ..."
time_check "$pack" "" "$dry_runs" 0.5

big="$scratch/big"
echo
echo "Peak memory with modules of $big_module_lines lines ..."
rm -rf "$pack"
make_pack "$big" "$big_module_lines" 3
trakmer_run "$program" "$big" 1 null
t_big=$run_seconds rss_big=$run_peak
module_bytes=$(wc -c <"$big/m001.dat")
route_bytes=$(wc -c <"$big/trasa.dat")
echo "  one module $module_bytes bytes, route $route_bytes bytes, run $t_big s, peak $rss_big KiB:" \
  "$([ "$rss_big" -lt 8192 ] && echo "under 8 MB" || echo "NOT under 8 MB")"
