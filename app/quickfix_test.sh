#!/usr/bin/env bash
# Vim's quickfix list takes the findings of --check in Polish: each finding
# line "FILE:LINE: severity: message" becomes an entry of that file and line
# with the message's Polish letters intact, and the totals line none. Runs
# on a scratch copy of the example pack with mistakes put into three files.
#   quickfix_test.sh TRAKMER EXAMPLES_DIR
# Exits with 77 (skipped) when vim is not installed.
set -euo pipefail

program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
examples=$2
if ! command -v vim >/dev/null; then
  echo "vim is not installed: skipped"
  exit 77
fi
scratch="$(mktemp -d -t trakmer-quickfix.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/pakiet"
cp "$examples"/* "$scratch/pakiet/"
cd "$scratch"
# Errors and a warning in modules, a note in the catalogue.
printf '//*dlugosc\t1\r\n//*stac\t0\r\n\x27z_p\t10\t0\t0\t1e12\r\n' >pakiet/szlak0a.dat
printf '//*dlugosc\t2\r\n' >pakiet/szlak0b.dat
printf '//*sp\r\n' >>pakiet/szlak1a.dat
sed -i '0,/^szlak1a.dat\r$/s//szlak1a.dat\r\nszlak1a.dat\r/' pakiet/moduly.dat

LANGUAGE= LC_MESSAGES= LANG= LC_ALL=pl_PL.UTF-8 "$program" --check -C pakiet >findings.txt || true
grep -q 'przeczytano' findings.txt || { echo "FAIL: no Polish totals line"; cat findings.txt; exit 1; }
vim -u NONE -i NONE -N -es -c 'set encoding=utf-8' -c 'cfile findings.txt' \
  -c 'call writefile(map(getqflist(), {_, e -> e.valid . "|" . bufname(e.bufnr) . "|" . e.lnum . "|" . trim(e.text)}), "quickfix.txt")' \
  -c 'qa!' </dev/null >/dev/null 2>&1 || true

# What each line of the findings should give, next to what vim made of it.
expected=$(tr -d '\r' <findings.txt | sed -n -E 's/^([^:]+):([0-9]+): ((error|warning|note): .*)$/1|\1|\2|\3/p')
got=$(grep '^1|' quickfix.txt || true)
if [ -z "$expected" ] || [ "$expected" != "$got" ]; then
  echo "FAIL: vim's quickfix list is not the findings"
  echo "--- findings:"; cat findings.txt
  echo "--- quickfix:"; cat quickfix.txt
  exit 1
fi
findings=$(printf '%s\n' "$expected" | wc -l)
printf '%s\n' "$expected" | grep -q 'ą\|ę\|ł\|ó\|ś' || { echo "FAIL: no Polish letter came through"; exit 1; }
[ "$findings" -ge 3 ] || { echo "FAIL: only $findings findings"; cat findings.txt; exit 1; }
grep -v '^1|' quickfix.txt | grep -q '|przeczytano' || { echo "FAIL: the totals line is an entry"; exit 1; }
echo "vim took $findings findings in Polish"
