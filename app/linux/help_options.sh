# For the tests of the texts made from the options table: help_options TRAKMER
# prints the names of each option as `TRAKMER --help` gives them, one option a
# line, such as "-s, --seed N" or "--check".
help_options() {
  "$1" --help | tr -d '\r' | sed -n 's/^ \{1,\}\(-[^ ].*\)$/\1/p' | sed 's/  .*//'
}
