#!/usr/bin/env bash
# Drives the dialog of trakmer in a real terminal: tmux runs the program in a
# scratch copy of the example pack, the answers are typed one at a time, and
# the screen is read before each of them.
#   terminal_test.sh TRAKMER EXAMPLES_DIR
# Exits with 77 (skipped) when tmux is not installed.
set -euo pipefail

program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
examples=$2
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: skipped"
  exit 77
fi

# A server of our own and a session name of our own, so that nothing else is touched.
socket="trakmer-test-$$"
session="dialog-$$-$RANDOM"
scratch="$(mktemp -d -t trakmer-terminal.XXXXXX)"
unset TMUX
export TERM="${TERM:-xterm}"
# The program speaks English here, whatever the language of the one who runs the test.
export LC_ALL=C LANGUAGE=

socket_file=""
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-session -t "$session" 2>/dev/null || true
  # The server ends with its last session but leaves its socket file behind.
  [ -z "$socket_file" ] || rm -f "$socket_file"
  rm -rf "$scratch"
}
trap cleanup EXIT

screen() { tmux_ capture-pane -p -J -t "$session"; }

fail() {
  echo "FAIL: $1"
  echo "--- screen:"
  screen
  exit 1
}

# Waits up to 10 s for the screen to show the text $1.
wait_for() {
  for _ in $(seq 100); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  fail "the screen never showed: $1"
}

# The screen must not show the text $1 yet; $2 says what went wrong.
not_yet() {
  if screen | grep -qF -- "$1"; then fail "$2"; fi
}

# The questions as they show before an answer (a terminal keeps no trailing blanks).
length_question="Jak dluga trase mam wygenerowac? (podaj ilosc kilometrow)"
train_question="Czy chcesz prowadzic pociag osobowy czy pospieszny? (o/p)"
name_question="Pod jaka nazwa zapisac wygenerowany plik? (domyslnie: trasa.dat)"

cp -R "$examples/." "$scratch"
tmux_ new-session -d -s "$session" -x 160 -y 50 -c "$scratch" \
  "$(printf '%q' "$program"); echo \"[trakmer ended with \$?]\"; sleep 600"
socket_file="$(tmux_ display-message -p -t "$session" '#{socket_path}')"

wait_for "$length_question"
not_yet "$train_question" "the train question came before the length was typed"
tmux_ send-keys -t "$session" "5" Enter
# The answer is echoed on the question's own line, after its two blanks.
wait_for "$length_question  5"

wait_for "$train_question"
not_yet "$name_question" "the file name question came before the train was typed"
tmux_ send-keys -t "$session" "o" Enter
wait_for "$train_question  o"

wait_for "$name_question"
not_yet "*" "stars came before the file name was typed"
[ ! -e "$scratch/trasa.dat" ] || fail "the route was written before the last answer"
tmux_ send-keys -t "$session" Enter

wait_for "[trakmer ended with 0]"
# Under the question: the empty answer line, then the stars of the first module.
screen | grep -A2 -F -- "$name_question" | sed -n 3p | grep -qE '^\*+$' ||
  fail "no line of stars under the answer to the file name question"
[ "$(screen | grep -cE '^\*+$')" -ge 2 ] || fail "fewer than two modules of stars"
[ -s "$scratch/trasa.dat" ] || fail "no route file"

# The dry runs of the pack check show their progress on standard error when
# that is a terminal, on one line that is gone at the end; the findings go
# to the file as they would without a terminal.
tmux_ respawn-pane -k -t "$session" -c "$scratch" \
  "$(printf '%q' "$program") --check --runs 300 >check.txt; echo \"[check ended with \$?]\"; sleep 600"
wait_for "dry runs: "
screen | grep -qE 'dry runs: [0-9]+ of 2400 \([0-9]+%\)' || fail "no progress line of 2400 dry runs"
wait_for "[check ended with 0]"
! screen | grep -qF "dry runs:" || fail "the progress line stayed on the screen"
grep -qF "23 files read, 0 errors, 0 warnings, 2400 dry runs" "$scratch/check.txt" ||
  fail "the check's findings: $(cat "$scratch/check.txt")"

# In a terminal, where no window of its own says it, --plot tells in one line
# on standard error what it wrote.
tmux_ respawn-pane -k -t "$session" -c "$scratch" \
  "$(printf '%q' "$program") --plot trasa.dat; echo \"[plot ended with \$?]\"; sleep 600"
wait_for "[plot ended with 0]"
screen | grep -qxF "trakmer: picture written to trasa.svg" || fail "no line for the picture"
[ -s "$scratch/trasa.svg" ] || fail "no picture"
echo "PASS"
