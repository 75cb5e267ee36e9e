#!/usr/bin/env bash
# Installs everything Zelk needs to build and test on Debian 12. Idempotent.
set -euo pipefail

packages=(
  build-essential binutils cmake ninja-build ccache pkg-config git
  juce-modules-source juce-tools
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  zlib1g-dev libpng-dev libjpeg-dev libflac-dev libogg-dev libvorbis-dev
  libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxtst-dev
  libxinerama-dev libxrandr-dev libxcursor-dev libgl-dev libcurl4-gnutls-dev
  xvfb xauth valgrind clang-format
  libexpat1-dev clang libclang-rt-dev
  fonts-inter python3-fonttools python3-cairo python3-pil python3-numpy
  # The Windows x64 cross build and Wine to run what it builds. Wine's 64-bit
  # loader alone runs 64-bit programs, so no i386 architecture is needed.
  mingw-w64 g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=""
[[ $(id -u) -ne 0 ]] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
need_update=0

# The Windows build compiles libpng and libjpeg-turbo from Debian's source
# packages (apt-get source), which needs a deb-src entry. It is derived from
# the machine's own deb entry for the release, so the sources come through
# the same mirror or proxy and are checked with the same key.
own_entry=/etc/apt/sources.list.d/zelk-deb-src.sources
if entry="$(bash "$(dirname "${BASH_SOURCE[0]}")/deb-src-entry.sh" /etc/apt)"; then
  if [[ -z "$entry" ]]; then
    # The machine has a deb-src entry of its own; ours would only repeat it.
    if [[ -e "$own_entry" ]]; then
      $sudo_cmd rm -f "$own_entry"
      need_update=1
    fi
  elif [[ "$entry" != "$(cat "$own_entry" 2> /dev/null)" ]]; then
    printf '%s\n' "$entry" | $sudo_cmd tee "$own_entry" > /dev/null
    need_update=1
  fi
else
  echo "setup: no deb-src entry added, so the Windows build can't fetch its sources (apt-get source)" >&2
fi

if ((${#missing[@]})) || ((need_update)); then
  $sudo_cmd apt-get update -qq
fi

if ((${#missing[@]})); then
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
