#!/usr/bin/env bash
# Sets up, builds and runs every test. Tests never see the user's own home:
# HOME points at a temporary folder for the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh

jobs="$(nproc 2>/dev/null || echo 4)"
test_home="$(mktemp -d)"
trap 'rm -rf "$test_home"' EXIT

HOME="$test_home" ctest --test-dir build --output-on-failure -j "$jobs"

# The AAX interface library's tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (only those targets: no JUCE build needed).
if [[ -f Libs/AAXLibrary/CMakeLists.txt && -f tests/aax/CMakeLists.txt ]]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELK_SANITIZE=ON \
        -DZELK_BUILD_BENCHMARKS=OFF > build-asan.log
    cmake --build build-asan -j "$jobs" --target zelk_aax_tests zelk-aaxhost
    HOME="$test_home" ctest --test-dir build-asan --output-on-failure -j "$jobs" -L aax
fi
