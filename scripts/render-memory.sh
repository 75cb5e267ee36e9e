#!/usr/bin/env bash
# Peak memory of a one-hour render at 96 kHz in stereo through both test
# hosts (GNU time's maximum resident set size), with the WAV and the plot
# written as a user would ask for them. Needs a release build in build/
# (bash scripts/build.sh) and about 2.1 GB free in the temporary folder; the
# files are removed afterwards.
#
#     bash scripts/render-memory.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-3600}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

measure() {
    local name="$1"
    shift
    /usr/bin/time -v "$@" --signal noise --length "$seconds" --sample-rate 96000 --channels 2 \
        --set FlushDepth=1 --quiet --output "$work/render.wav" --plot "$work/render.png" \
        > "$work/out.txt" 2> "$work/time.txt"
    local peak
    peak="$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")"
    echo "$name: ${seconds} s at 96 kHz in stereo, peak resident memory $((peak / 1024)) MiB ($peak kB)"
    rm -f "$work/render.wav" "$work/render.png"
}

HOME="$work" measure zelk-vst3host build/bin/zelk-vst3host
HOME="$work" measure zelk-aaxhost build/tools/aaxhost/zelk-aaxhost
