#!/usr/bin/env bash
# Sets up, builds and runs every test. Tests never see the user's own home:
# HOME points at a temporary folder for the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."

# Prints how long each stage took.
stage_start=$SECONDS
stage_done() {
    echo "== $1: $((SECONDS - stage_start)) s"
    stage_start=$SECONDS
}

bash scripts/setup.sh
# Compiles are cached by path relative to this checkout, so a fresh clone in
# another folder reuses what an earlier run on this machine compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
bash scripts/build.sh

jobs="$(nproc 2>/dev/null || echo 4)"
test_home="$(mktemp -d)"
trap 'rm -rf "$test_home"' EXIT
stage_done "set-up and release build"

# The Wine tests belong to the Windows stage at the end.
HOME="$test_home" ctest --test-dir build --output-on-failure -j "$jobs" -LE wine
stage_done "release tests"

# Everything once more as a debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer. Debug builds also check JUCE's assertions:
# JUCE only logs a failed one, so the log is searched for them.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELK_SANITIZE=ON -DZELK_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build build-asan -j "$jobs"
# CTest keeps only a failed test's output in its log, so every test's whole
# output goes to a JUnit file as well: a passing test that asserted fails too.
# The renders of gigabytes (label longrender) ran in the release stage; in a
# sanitized debug build they would take most of an hour.
HOME="$test_home" ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE longrender \
    --output-junit "$PWD/build-asan/ctest-junit.xml" \
    --test-output-size-passed 100000000 --test-output-size-failed 100000000
if grep -n "JUCE Assertion failure" build-asan/ctest-junit.xml; then
    echo "JUCE assertions failed during the debug test run (see above)" >&2
    exit 1
fi
stage_done "AddressSanitizer build and tests"

# The whole suite under ThreadSanitizer, except the real-time test (it
# replaces the allocator, which ThreadSanitizer must own) and the long renders.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELK_SANITIZE=thread -DZELK_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build build-tsan -j "$jobs"
HOME="$test_home" TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" -LE 'realtime|longrender'
stage_done "ThreadSanitizer build and tests"

# Bounded fuzz runs of every parser of outside data (clang, libFuzzer).
bash scripts/fuzz.sh
stage_done "fuzzing"

# The Windows x64 modules, cross-built with MinGW-w64 and tested under Wine,
# also against this Linux build.
bash scripts/test-windows.sh build build-win
stage_done "Windows build and tests under Wine"
