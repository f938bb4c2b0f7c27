#!/usr/bin/env bash
# Checks that two builds of Trakmer find the same in the same modules: what
# --check prints, and its exit code, for the example pack and for packs whose
# every module has taken a few of the mistakes that authors make (a line
# removed, doubled or moved, a keyword or a number changed, a block or a zone
# line added). For a change of the check that must not change a finding.
#   bench/same_findings.sh OLD_TRAKMER NEW_TRAKMER
# PACKS (default 200) mutated packs; each pack's mutants follow from its number.
set -euo pipefail
export LC_ALL=C

[ $# -eq 2 ] || { echo "usage: bench/same_findings.sh OLD_TRAKMER NEW_TRAKMER" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
old="$(absolute "$1")"
new="$(absolute "$2")"
packs="${PACKS:-200}"

scratch="$(mktemp -d -t trakmer-findings.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

# mutate SEED < MODULE > MUTANT: one to three mistakes, drawn from SEED.
mutate() {
  mawk -v seed="$1" '
    BEGIN { srand(seed) }
    { line[++n] = $0 }
    function pick() { return 1 + int(rand() * n) }
    END {
      split("//% 50|//**|'"'"'z_p 0 0 0 0 40 ;|//*spsem 4|//*sp|//*lim 60|'"'"'sem|'"'"'sme 0 1|"   \
            "/*sbl|'"'"'z_z 0 0", extra, "|")
      mistakes = 1 + int(rand() * 3)
      for (m = 0; m < mistakes && n > 0; m++) {
        k = pick(); what = int(rand() * 6)
        if (what == 0) { for (i = k; i < n; i++) line[i] = line[i + 1]; n-- }
        else if (what == 1) { for (i = n; i >= k; i--) line[i + 1] = line[i]; n++ }
        else if (what == 2) { j = pick(); t = line[k]; line[k] = line[j]; line[j] = t }
        else if (what == 3) { sub(/[0-9]+/, int(rand() * 300), line[k]) }
        else if (what == 4) { sub(/^[^ ]/, "", line[k]) }
        else {
          for (i = n; i >= k; i--) line[i + 1] = line[i]; n++
          line[k] = extra[1 + int(rand() * 10)]
        }
      }
      for (i = 1; i <= n; i++) printf "%s\r\n", line[i]
    }'
}

# check PROGRAM OUT: what PROGRAM --check says of the pack in $scratch/work.
check() {
  local status=0
  (cd "$scratch/work" && "$1" --check >"$2" 2>&1) || status=$?
  echo "exit $status" >>"$2"
}

failures=0
compare() {
  check "$old" "$scratch/old.txt"
  check "$new" "$scratch/new.txt"
  if ! cmp -s "$scratch/old.txt" "$scratch/new.txt"; then
    echo "  DIFFERENT: $1"
    { diff "$scratch/old.txt" "$scratch/new.txt" || true; } | head -20 | sed "s/^/    /"
    failures=$((failures + 1))
  fi
}

echo "Old: $old"
echo "New: $new"
cp -R "$root/examples" "$scratch/work"
compare "examples"
for ((pack = 1; pack <= packs; pack++)); do
  index=0
  for module in "$root"/examples/*.dat; do
    name="$(basename "$module")"
    case "$name" in moduly.dat | dzw*.dat) continue ;; esac
    index=$((index + 1))
    tr -d '\r' <"$module" | mutate "$((pack * 100 + index))" >"$scratch/work/$name"
  done
  compare "pack $pack"
done
echo "packs compared: $((packs + 1)), different: $failures"
[ "$failures" -eq 0 ]
