#!/usr/bin/env bash
# The bash completion of trakmer, called as bash calls it for a command line
# typed up to its end, in a scratch folder with a pack of its own:
#   completion_test.sh COMPLETION TRAKMER EXAMPLES_DIR
# Exits with 77 (skipped) when bash-completion is not installed.
set -o pipefail
completion=$1
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
examples=$(cd "$3" && pwd)
source "$(dirname "$0")/help_options.sh"
bash_completion=/usr/share/bash-completion/bash_completion
if [ ! -f "$bash_completion" ]; then
  echo "bash-completion is not installed: skipped"
  exit 77
fi
source "$bash_completion"
source "$completion"

scratch=$(mktemp -d -t trakmer-completion.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch trasa.dat
mkdir pakiet
# A catalogue whose name differs in letter case, with CR LF: text above the
# first header, a name longer than 12 characters, lines between two lists, a
# name that a shell would run, a header taken as an entry (no empty line
# before it), which the next header follows, and lines after a Ctrl-Z.
printf '%s\r\n' "Lines above the first header" "przed.dat" "// 1" "pocz.dat" "bardzo_dluga_nazwa.dat" \
  "" "miedzy.dat" "// 2" '$(touch pwn)' "// 3" "pominiety.dat" "// 4" "zwykly.dat" "" >pakiet/MODULY.DAT
printf '\032po_koncu.dat\r\n' >>pakiet/MODULY.DAT

failures=0
# Checks that the completion offers, sorted, the words $2 for the command line $1.
expect() {
  local line=$1 offered
  # bash cuts the line into words at blanks and at "=", a word of its own.
  read -ra COMP_WORDS <<<"${line//=/ = }"
  [[ ${line//=/ = } == *' ' ]] && COMP_WORDS+=('')
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _trakmer trakmer "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  offered=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' ')
  if [[ $offered != "$2" ]]; then
    echo "FAIL: for \"$line\" the completion offers \"$offered\", not \"$2\""
    failures=$((failures + 1))
  fi
}

examples_modules=$(cd "$examples" && ls | grep -v -x -e moduly.dat -e 'dzw.*' | LC_ALL=C sort | paste -sd ' ')
expect "trakmer --se" "--seed"
expect "trakmer --train " "o p"
expect "trakmer --train=" "o p"
expect "trakmer -qt " "o p"
expect "trakmer -s5 --q" "--quiet"
expect "trakmer --seed " ""
expect "trakmer -q -- " ""
expect "trakmer -o " "pakiet trasa.dat"
expect "trakmer -C " "pakiet"
expect "trakmer -C $examples --with " "$examples_modules"
expect "trakmer -C $examples --with szlak1" "szlak1a.dat szlak1b.dat"
expect "trakmer -C pakiet --with " '\$\(touch\ pwn\) bardzo_dluga pocz.dat zwykly.dat'
expect "trakmer --directory=pakiet -q --with=p" "pocz.dat"
expect "trakmer -Cpakiet --with z" "zwykly.dat"
expect "trakmer -Cpakiet --gallery 3 --without z" "zwykly.dat"
expect "trakmer --with " ""
[ ! -e pwn ] || { echo "FAIL: a name in the catalogue was run"; failures=$((failures + 1)); }

# Every option of --help, and a completion for the value of each that takes one.
expect "trakmer -" "$(help_options "$program" | tr -d ',' | sed 's/ [^-].*//' | tr ' ' '\n' |
  LC_ALL=C sort | paste -sd ' ')"
while read -r value; do
  _trakmer_complete_value "$value" || {
    echo "FAIL: the completion does not know the value $value of --help: add it to _trakmer_complete_value"
    failures=$((failures + 1))
  }
done < <(help_options "$program" | sed -n 's/.* \([^-][^ ]*\)$/\1/p' | sort -u)

[ "$failures" -eq 0 ] || exit 1
echo "the completion holds"
