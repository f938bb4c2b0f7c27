#!/usr/bin/env bash
# Holds po/pl.po to the sources: every message id of the program has a
# Polish translation there that is neither missing nor fuzzy, and po/pl.po
# has no message that the sources no longer hold. WORK is a directory for
# the template. Run by CTest; needs xgettext and msgcmp (Debian: gettext).
set -euo pipefail
cd "$(dirname "$0")/.."
work="$1"
mkdir -p "$work"
po/extract.sh >"$work/trakmer.pot"
status=0
# msgcmp counts an untranslated or fuzzy message of po/pl.po as missing.
if ! msgcmp po/pl.po "$work/trakmer.pot"; then
  echo "po/pl.po lacks the Polish of the messages above" >&2
  status=1
fi
if ! msgcmp --use-untranslated "$work/trakmer.pot" po/pl.po; then
  echo "po/pl.po holds the messages above, which no source has any more" >&2
  status=1
fi
exit $status
