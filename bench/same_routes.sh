#!/usr/bin/env bash
# Checks that two builds of Trakmer make the same files from the same draws:
# the routes and sound lists of seeded runs, for both trains, on the example
# pack and on the two benchmark packs of bench/run.sh, and what --check,
# --plot and --plot --csv make of them. For a change of the line path, which must not
# change a byte.
#   bench/same_routes.sh OLD_TRAKMER NEW_TRAKMER
# SEEDS (default 5) runs per train and pack.
set -euo pipefail
export LC_ALL=C

[ $# -eq 2 ] || { echo "usage: bench/same_routes.sh OLD_TRAKMER NEW_TRAKMER" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
old="$(absolute "$1")"
new="$(absolute "$2")"
seeds="${SEEDS:-5}"

scratch="$(mktemp -d -t trakmer-same.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

# run PROGRAM OUT ARGS...: runs PROGRAM on the pack in $scratch/work as it was
# made, keeping in OUT what it printed, its exit code and the files it wrote.
run() {
  local program=$1 out=$2 status=0
  shift 2
  mkdir -p "$out"
  rm -f "$scratch/work/trasa.dat" "$scratch/work/profile.csv" "$scratch/work/profile.svg"
  cp "$scratch/dzwieki.dat" "$scratch/work/dzwieki.dat"
  (cd "$scratch/work" && "$program" "$@" >"$out/stdout" 2>"$out/stderr") || status=$?
  echo "$status" >"$out/status"
  for file in trasa.dat dzwieki.dat; do
    if [ -f "$scratch/work/$file" ]; then cp "$scratch/work/$file" "$out/$file"; fi
  done
  if [ -f "$out/trasa.dat" ]; then
    (cd "$scratch/work" && "$program" --plot trasa.dat --csv -o profile.csv >/dev/null 2>&1 &&
      cp profile.csv "$out/") || true
    (cd "$scratch/work" && "$program" --plot trasa.dat -o profile.svg >/dev/null 2>&1 &&
      cp profile.svg "$out/") || true
  fi
}

# compare NAME KM: every seeded run of both programs on the pack in
# $scratch/work, and its check.
failures=0
compare() {
  local pack=$1 km=$2 seed train
  cp "$scratch/work/dzwieki.dat" "$scratch/dzwieki.dat"
  for ((seed = 1; seed <= seeds; seed++)); do
    for train in o p; do
      run "$old" "$scratch/old" -q --seed "$seed" --length "$km" --train "$train" --output trasa.dat
      run "$new" "$scratch/new" -q --seed "$seed" --length "$km" --train "$train" --output trasa.dat
      if diff -r "$scratch/old" "$scratch/new" >/dev/null; then
        echo "  same: $pack seed $seed, $km km, train $train ($(wc -c <"$scratch/new/trasa.dat") bytes)"
      else
        echo "  DIFFERENT: $pack seed $seed, $km km, train $train"
        failures=$((failures + 1))
      fi
      rm -rf "$scratch/old" "$scratch/new"
    done
  done
  run "$old" "$scratch/old" --check
  run "$new" "$scratch/new" --check
  if diff -r "$scratch/old" "$scratch/new" >/dev/null; then
    echo "  same: $pack --check"
  else
    echo "  DIFFERENT: $pack --check"
    failures=$((failures + 1))
  fi
  rm -rf "$scratch/old" "$scratch/new"
}

echo "Old: $old"
echo "New: $new"
cp -R "$root/examples" "$scratch/work"
compare examples 60
for signals in 0 1; do
  rm -rf "$scratch/work" && mkdir "$scratch/work"
  (cd "$scratch/work" && mawk -v modules=999 -v lines=2000 -v signals="$signals" -f "$here/make_pack.awk")
  compare "pack$((signals + 1))" 300
done
if [ "$failures" -gt 0 ]; then
  echo "$failures runs differ"
  exit 1
fi
echo "every run the same"
