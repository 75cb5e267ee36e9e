#!/usr/bin/env bash
# Cross-builds the Windows x64 modules and tools with MinGW-w64 into
# build-win/ (or the folder given as the first argument): first the static
# MinGW libpng and libjpeg-turbo from Debian's source packages (once; a
# repeated build reuses them), then the plug-in, the hosts and the tests.
# Extra arguments go to the main configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:-build-win}"
shift $(($# > 0 ? 1 : 0))
build_dir="$(mkdir -p "$build_dir" && cd "$build_dir" && pwd)"

toolchain="$PWD/cmake/MinGW-w64-x86_64.cmake"
prefix="$build_dir/deps/prefix"
jobs="${ZELK_JOBS:-$(nproc 2>/dev/null || echo 4)}"

cmake -S cmake/windows/deps -B "$build_dir/deps" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZELK_WINDOWS_PREFIX="$prefix" > /dev/null
cmake --build "$build_dir/deps" -j "$jobs"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZELK_WINDOWS_PREFIX="$prefix" \
    -DZELK_BUILD_BENCHMARKS=OFF "$@"
cmake --build "$build_dir" -j "$jobs"
