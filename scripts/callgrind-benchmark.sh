#!/usr/bin/env bash
# Instruction counts (callgrind) of processBlock and of the bare floor of the
# same work, for 200 blocks each: repeatable whatever else the machine does.
set -euo pipefail
cd "$(dirname "$0")/.."

bench=build/benchmarks/ProcessBlockBenchmark
[[ -x "$bench" ]] || bash scripts/build.sh
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

count() {
    local fn="$1"
    HOME="$out" valgrind --tool=callgrind --callgrind-out-file="$out/$fn.out" \
        --toggle-collect="*$fn*" "$bench" --callgrind_blocks=200 > /dev/null 2>&1
    callgrind_annotate "$out/$fn.out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}

full="$(count zelkCallgrindProcessBlock)"
floor="$(count zelkCallgrindFloor)"
frames=$((200 * 512))
echo "processBlock: $full instructions ($((full / frames)) per stereo frame)"
echo "floor:        $floor instructions ($((floor / frames)) per stereo frame)"
awk -v a="$full" -v b="$floor" 'BEGIN { printf "ratio:        %.3f\n", a / b }'
