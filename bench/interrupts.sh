#!/usr/bin/env bash
# Ends runs of 1000 km on a synthetic pack (200 modules of 2000 lines: a
# route of about 70 MB) with SIGTERM at a random moment, and checks each
# against the disk: what the line on standard error says was put in place
# (nothing, the route, or the route and dzwieki.dat) must be what changed, no
# temporary file may be left, and the run must end its output with its seed
# line. A signal that comes before the program has set up its handling ends
# it silently, as it ends any program; such runs are counted apart.
#   bench/interrupts.sh TRAKMER [RUNS]
# RUNS defaults to 300.
set -euo pipefail
# LC_ALL=C: the lines in English, whatever the language of the one who runs it.
export LC_ALL=C

[ $# -ge 1 ] || { echo "usage: bench/interrupts.sh TRAKMER [RUNS]" >&2; exit 2; }
command -v mawk >/dev/null || { echo "interrupts.sh needs mawk (Debian: apt-get install mawk)" >&2; exit 1; }
here="$(cd "$(dirname "$0")" && pwd)"
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
runs="${2:-300}"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/trakmer-interrupts.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
pack="$scratch/pack"
mkdir -p "$pack"
(cd "$pack" && mawk -v modules=200 -v lines=2000 -f "$here/make_pack.awk")
cp "$pack/dzwieki.dat" "$scratch/dzwieki.dat"
printf 'old\r\n' >"$scratch/route"

declare -A endings
wrong=0
cd "$pack"
for run in $(seq "$runs"); do
  cp "$scratch/route" trasa.dat
  cp "$scratch/dzwieki.dat" dzwieki.dat
  "$program" -q -s "$run" -l 1000 -t o -o trasa.dat >"$scratch/out" 2>"$scratch/err" &
  pid=$!
  # Most of a run goes to the route: the later half of it is where it is put in place.
  sleep "0.$(printf '%03d' $((50 + RANDOM % 80)))"
  kill -TERM "$pid" 2>/dev/null || true
  code=0
  wait "$pid" || code=$?
  said="$(tr -d '\r' <"$scratch/err")"
  route=$(cmp -s trasa.dat "$scratch/route" && echo old || echo new)
  sounds=$(cmp -s dzwieki.dat "$scratch/dzwieki.dat" && echo old || echo new)
  case "$code:$said" in
    "0:") ending=finished expected="new new" ;;
    "143:") ending="ended before the handling was set up" expected="old old" ;;
    "143:trakmer: interrupted") ending="nothing written" expected="old old" ;;
    "143:trakmer: interrupted; trasa.dat stays as it was") ending="route kept" expected="old old" ;;
    "143:trakmer: interrupted; route trasa.dat written, dzwieki.dat unchanged")
      ending="route written" expected="new old" ;;
    "143:trakmer: interrupted; route trasa.dat and dzwieki.dat written")
      ending="route and sound list written" expected="new new" ;;
    *) ending="other: $code $said" expected="" ;;
  esac
  endings[$ending]=$((${endings[$ending]:-0} + 1))
  seed=$(tail -n 1 "$scratch/out" | tr -d '\r' | grep -c '^seed: ' || true)
  left=$(find . -maxdepth 1 -name '.trakmer-*' | wc -l)
  if [ "$route $sounds" != "$expected" ] || [ "$left" != 0 ] ||
     { [ "$seed" != 1 ] && [ "$ending" != "ended before the handling was set up" ]; }; then
    wrong=$((wrong + 1))
    echo "run $run: exit $code, \"$said\", route $route, dzwieki.dat $sounds, temporary files $left, seed line $seed"
  fi
done
for ending in "${!endings[@]}"; do echo "  ${endings[$ending]} $ending"; done | sort -rn
echo "$wrong of $runs runs say other than what happened"
[ "$wrong" = 0 ]
