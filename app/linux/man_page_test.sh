#!/usr/bin/env bash
# The manual pages of trakmer as man shows them: each renders without a
# warning of groff or of man (read as lintian reads it), has the sections of a
# manual page, and lists every option of --help under its names.
#   man_page_test.sh TRAKMER PAGE...
# Exits with 77 (skipped) when groff or man is not installed.
set -o pipefail
program=$1
shift
source "$(dirname "$0")/help_options.sh"
if ! command -v groff >/dev/null || ! command -v man >/dev/null; then
  echo "groff or man is not installed: skipped"
  exit 77
fi

failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

for page in "$@"; do
  # The Polish page, under man/pl/, is held to the Polish --help.
  locale=C
  sections=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES ENVIRONMENT EXAMPLES "SEE ALSO")
  if [[ $page == */man/pl/* ]]; then
    locale=pl_PL.UTF-8
    sections=(NAZWA SKŁADNIA OPIS OPCJE "STATUS ZAKOŃCZENIA" PLIKI ŚRODOWISKO PRZYKŁADY "ZOBACZ TAKŻE")
  fi
  # For a terminal, as man shows it: the PostScript fonts lack Polish letters such as "ż".
  warnings=$(groff -ww -z -K utf8 -Tutf8 -man "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff warns of $page: $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns of $page: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -P cat -l "$page") || fail "man cannot show $page"
  for section in "${sections[@]}"; do
    grep -qxF "$section" <<<"$text" || fail "$page has no section $section"
  done
  # An item begins with the option's names, alone on its line or before its text.
  while IFS= read -r names; do
    awk -v item="       $names" 'index($0, item) == 1 &&
        (length($0) == length(item) || substr($0, length(item) + 1, 2) == "  ") { found = 1 }
      END { exit !found }' <<<"$text" || fail "$page has no item \"$names\" of --help"
  done < <(LANGUAGE= LC_MESSAGES= LANG= LC_ALL=$locale help_options "$program")
done

[ "$failures" -eq 0 ] || exit 1
echo "every page renders and lists every option"
