#!/usr/bin/env bash
# Writes on standard output the template of every message of the program
# (a .pot file): the ids inside tr(), trUtf8(), trn() and msg() in its sources, as
# xgettext finds them (Debian: gettext). A translator brings po/pl.po up to
# date with it:
#   po/extract.sh > trakmer.pot && msgmerge --update po/pl.po trakmer.pot
set -euo pipefail
cd "$(dirname "$0")/.."
# The program's own sources: not the tests, their support, the fuzz targets
# or the benchmarks, which give people no messages; not the build directories.
mapfile -t sources < <(
  find . \( -path './build*' -o -path './.git' -o -path ./testing -o -path ./fuzz -o -path ./bench \) \
    -prune -o \( -name '*.cpp' -o -name '*.h' \) ! -name '*_test.cpp' -print |
    sed 's|^\./||' | LC_ALL=C sort)
xgettext --language=C++ --from-code=UTF-8 --no-wrap --sort-by-file \
  --keyword=tr:1 --keyword=trUtf8:1 --keyword=trn:1,2 --keyword=msg:1 \
  --flag=tr:1:c-format --flag=trUtf8:1:c-format --flag=trn:1:c-format --flag=trn:2:c-format \
  --flag=msg:1:c-format \
  --package-name=trakmer --msgid-bugs-address=none --output=- "${sources[@]}" |
  sed 's/charset=CHARSET/charset=UTF-8/'
