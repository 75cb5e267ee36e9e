#!/usr/bin/env bash
# The Windows stage of the test command. Cross-builds the Windows modules
# (scripts/build-windows.sh), then, in a fresh Wine prefix in a temporary
# folder and on a virtual display: the Windows test programs (through CTest
# in the cross build) and the Windows host and module against the Linux
# build's (the Wine tests of the Linux build, which this script points at the
# cross build).
#   bash scripts/test-windows.sh [linux-build-dir [windows-build-dir]]
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${ZELK_JOBS:-$(nproc 2>/dev/null || echo 4)}"

# The second half, run on the virtual display from the first. Wine's desktop
# and every Windows program share that display: a program on another X
# server than its desktop finds no graphics output.
if [[ "${1:-}" == "--on-display" ]]; then
    # One Wine server for the whole run, not one per test program.
    wineserver -p
    if ! wine wineboot --init > "$WINEPREFIX/../wineboot.log" 2>&1; then
        cat "$WINEPREFIX/../wineboot.log" >&2
        echo "could not set up a Wine prefix" >&2
        exit 1
    fi

    # Each test program's documents folder is its own temporary home: the
    # user's documents are named after a variable of each process
    # (ZELK_TEST_HOME), so programs running side by side never share one.
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
        /v Personal /t REG_EXPAND_SZ /d '%ZELK_TEST_HOME%\Documents' /f > /dev/null 2>&1 \
        || { echo "could not set the test run's documents folder" >&2; exit 1; }

    # Wine's desktop process starts with the first program that opens a
    # window and ends soon after the last one; every test program would wait
    # for a new one. An idle window keeps it for the whole run.
    wine notepad.exe > /dev/null 2>&1 &

    # The Wine tests' Windows programs use this display (the Linux tests
    # themselves run with none).
    export ZELK_WINE_DISPLAY="$DISPLAY"
    ctest --test-dir "$3" --output-on-failure -j "$jobs"
    ctest --test-dir "$2" --output-on-failure -j "$jobs" -L wine
    exit
fi

linux_build="${1:-build}"
windows_build="${2:-build-win}"

bash scripts/build-windows.sh "$windows_build"
windows_build="$(cd "$windows_build" && pwd)"

cmake -S . -B "$linux_build" -G Ninja -DZELK_WINDOWS_BUILD_DIR="$windows_build" > /dev/null
cmake --build "$linux_build" -j "$jobs" --target zelk_wine_tests
linux_build="$(cd "$linux_build" && pwd)"

scratch="$(mktemp -d)"
cleanup() {
    wineserver -k 2> /dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Nothing the tests do reaches the user's own home or Wine prefix: the prefix
# is made for this run. Mono and Gecko are not needed.
export HOME="$scratch/home" WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME" "$WINEPREFIX"

# A screen tall enough for the editor at full size.
xvfb-run -a -s "-screen 0 1280x1400x24" bash scripts/test-windows.sh --on-display "$linux_build" "$windows_build"
