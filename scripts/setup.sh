#!/usr/bin/env bash
# Installs everything Zelk needs to build and test on Debian 12. Idempotent.
set -euo pipefail

packages=(
  build-essential binutils cmake ninja-build ccache pkg-config git
  juce-modules-source juce-tools
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  zlib1g-dev libpng-dev libjpeg-dev libflac-dev libogg-dev libvorbis-dev
  libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev
  libxinerama-dev libxrandr-dev libxcursor-dev libgl-dev libcurl4-gnutls-dev
  xvfb xauth valgrind clang-format
  libexpat1-dev clang libclang-rt-dev
  fonts-inter python3-fonttools python3-cairo python3-pil python3-numpy
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=""
  [[ $(id -u) -ne 0 ]] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
