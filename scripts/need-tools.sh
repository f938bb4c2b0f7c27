# The tools that building Trakmer needs. need_tools installs those that are
# missing with apt-get (as root, else through sudo), saying what it installs;
# on a system without apt-get it says what to install and stops.
need_tools() {
  local missing=()
  command -v cmake >/dev/null || missing+=(cmake)
  command -v make >/dev/null || missing+=(make)
  command -v g++ >/dev/null || missing+=(g++)
  [ -f /usr/include/gtest/gtest.h ] || [ -f /usr/local/include/gtest/gtest.h ] || missing+=(libgtest-dev)
  [ -f /usr/include/CLI/CLI.hpp ] || [ -f /usr/local/include/CLI/CLI.hpp ] || missing+=(libcli11-dev)
  # msgfmt builds the Polish catalogue into the program; xgettext and msgcmp test it.
  command -v msgfmt >/dev/null && command -v xgettext >/dev/null || missing+=(gettext)
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null; then
    echo "Trakmer needs: ${missing[*]} (the names of Debian's packages)." >&2
    echo "Install them with your system's package manager, then run this again." >&2
    exit 1
  fi
  local as=()
  if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Trakmer needs: ${missing[*]}. As root: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    as=(sudo)
  fi
  echo "Installing what Trakmer needs: ${missing[*]} (${as[*]:+sudo }apt-get install) ..."
  "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
}
