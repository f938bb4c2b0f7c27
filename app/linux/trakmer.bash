# bash completion of trakmer: its options, the values of --train, file and
# directory names, and the modules of the catalogue moduly.dat that the run
# would read (in the directory of -C) for an option that takes a module. The
# build makes the array _trakmer_options from the program's options table, in
# place of the mark below: each option's name and the name of its value, as
# --help gives them; and from the program's catalogue reader its name
# (_trakmer_catalogue_name), the most entries of each list
# (_trakmer_list_entries) and the characters an entry keeps
# (_trakmer_name_length).
# @OPTIONS@

# Adds to COMPREPLY each of the words after the first that begins with the
# first. (compgen -W would expand the words, and a catalogue may hold $(...).)
_trakmer_offer() {
  local cur=$1 word
  shift
  for word; do
    [[ $word == "$cur"* ]] && COMPREPLY+=("$word")
  done
}

# Sets REPLY to the name of the value ("N", "o|p") that the word $1 of the
# command line asks for next: that of a long option, or of the last of a
# cluster of short ones (-qs); empty when the next word is no value.
_trakmer_value_name() {
  REPLY=
  local word=$1 entry i
  if [[ $word == --?* ]]; then
    for entry in "${_trakmer_options[@]}"; do
      [[ $entry == "$word "* ]] && REPLY=${entry#* }
    done
    return 0
  fi
  [[ $word == -?* ]] || return 0
  for ((i = 1; i < ${#word}; i++)); do
    for entry in "${_trakmer_options[@]}"; do
      [[ $entry == "-${word:i:1} "* ]] && REPLY=${entry#* }
    done
    # A short option with a value takes the rest of its word as that value (-s5).
    if [[ -n $REPLY ]]; then
      ((i == ${#word} - 1)) || REPLY=
      return 0
    fi
  done
}

# Sets REPLY to the directory where the run of the words before the one being
# completed reads its pack: each -C entered from the one before.
_trakmer_run_directory() {
  REPLY=.
  local i dir
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      -C | --directory)
        ((i + 1 < cword)) || break
        dir=${words[++i]}
        ;;
      -C?*) dir=${words[i]#-C} ;;
      --directory=*) dir=${words[i]#*=} ;;
      *) continue ;;
    esac
    dir=${dir#[\"\']}
    dir=${dir%[\"\']}
    dir=${dir/#\~/$HOME}
    [[ $dir == /* ]] && REPLY=$dir || REPLY=$REPLY/$dir
  done
}

# Prints the catalogue of the directory $1 as the program finds it: the file
# of its name, else the one file whose name differs from it only in letter case.
_trakmer_catalogue() {
  local file found=() pattern= c i
  if [[ -f $1/$_trakmer_catalogue_name ]]; then
    printf '%s\n' "$1/$_trakmer_catalogue_name"
    return
  fi
  for ((i = 0; i < ${#_trakmer_catalogue_name}; i++)); do
    c=${_trakmer_catalogue_name:i:1}
    pattern+="[${c^^}${c,,}]"
  done
  for file in "$1"/$pattern; do
    [[ -f $file ]] && found+=("$file")
  done
  ((${#found[@]} == 1)) && printf '%s\n' "${found[0]}"
}

# Prints the module names that the catalogue file $1 lists, one a line, as the
# program reads its eight lists: each begins after a line that begins with
# "//" and holds the lines up to an empty one or up to one that begins with
# "/", as many at most as _trakmer_list_entries says, each cut to
# _trakmer_name_length characters.
# Lines end with CR LF or CR; a Ctrl-Z ends the data.
_trakmer_modules() (
  LC_ALL=C
  data=$(tr -d '\0' <"$1") || exit 0
  data=${data%%$'\x1a'*}
  data=${data//$'\r\n'/$'\n'}
  data=${data//$'\r'/$'\n'}
  list=0 entries=-1
  while ((list < 8)) && IFS= read -r line; do
    if ((entries < 0)); then
      [[ $line == //* ]] && entries=0
      continue
    fi
    if [[ -n $line ]]; then
      # A header taken as an entry is no module's name.
      [[ $line == //* ]] || printf '%s\n' "${line:0:_trakmer_name_length}"
      # A line that begins with "/" is an entry that ends its list too.
      [[ $line != /* ]] && ((++entries < _trakmer_list_entries[list])) && continue
    fi
    ((++list))
    entries=-1
  done <<<"$data"
)

# Adds the modules of the run's catalogue that begin with $cur, quoted for the shell.
_trakmer_complete_module() {
  local catalogue name quoted
  _trakmer_run_directory
  catalogue=$(_trakmer_catalogue "$REPLY")
  [[ -n $catalogue ]] || return 0
  while IFS= read -r name; do
    printf -v quoted %q "$name"
    [[ $name == "$cur"* ]] && COMPREPLY+=("$quoted")
  done < <(_trakmer_modules "$catalogue")
}

# Completes a value by its name in the options table (as the English --help
# gives it): one of the words of a choice (o|p), a file, a directory, a module
# of the catalogue, nothing for a number.
# Returns 1 for a name that it does not know.
_trakmer_complete_value() {
  local choices
  case $1 in
    *'|'*)
      IFS='|' read -ra choices <<<"$1"
      _trakmer_offer "$cur" "${choices[@]}"
      ;;
    FILE | ROUTE) _filedir ;;
    DIR) _filedir -d ;;
    MODULE) _trakmer_complete_module ;;
    N | KM) ;;
    *) return 1 ;;
  esac
  return 0
}

_trakmer() {
  local cur prev words cword split
  _init_completion -s || return
  local i entry names=()
  # After "--" the program takes no more words.
  for ((i = 1; i < cword; i++)); do
    [[ ${words[i]} == -- ]] && return
  done
  _trakmer_value_name "$prev"
  if [[ -n $REPLY ]]; then
    _trakmer_complete_value "$REPLY" || _filedir
    return
  fi
  $split && return
  for entry in "${_trakmer_options[@]}"; do
    names+=("${entry%% *}")
  done
  _trakmer_offer "$cur" "${names[@]}"
} &&
  complete -F _trakmer trakmer
