#!/usr/bin/env bash
# Builds every libFuzzer target with clang (in build-fuzz) and runs each one
# for a bounded time, all at once. Fails when a fuzzer finds a crash, a
# sanitizer report, a hang (-timeout) or non-finite output; the input that did
# it is kept in build-fuzz/fuzz-findings/.
#   ZELK_FUZZ_SECONDS  time per fuzzer (default 60)
#   ZELK_FUZZ_BUILD    build folder (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${ZELK_FUZZ_SECONDS:-60}"
build="${ZELK_FUZZ_BUILD:-build-fuzz}"
jobs="$(nproc 2>/dev/null || echo 4)"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZELK_FUZZ=ON -DZELK_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$build" --target zelk_fuzzers -j "$jobs"

fuzz_home="$(mktemp -d)"
trap 'rm -rf "$fuzz_home"' EXIT
findings="$build/fuzz-findings"
mkdir -p "$findings"

names=()
pids=()
while IFS=$'\t' read -r name binary corpus dict options; do
    # New inputs go to a corpus in the build folder; the seeds are only read.
    work="$build/fuzz-corpus/$name"
    mkdir -p "$work"
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$findings/$name-")
    [[ -n "$dict" ]] && args+=(-dict="$dict")
    # shellcheck disable=SC2206 # options are separate words
    [[ -n "$options" ]] && args+=($options)
    HOME="$fuzz_home" "$binary" "${args[@]}" "$work" "$corpus" > "$build/$name.log" 2>&1 &
    names+=("$name")
    pids+=("$!")
done < "$build/fuzzers.txt"

if ((${#names[@]} == 0)); then
    echo "no fuzzers listed in $build/fuzzers.txt" >&2
    exit 1
fi

failed=0
for i in "${!names[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz ${names[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/${names[$i]}.log" | grep -o '[0-9]*$') runs, no findings"
    else
        echo "fuzz ${names[$i]} FAILED (log: $build/${names[$i]}.log):" >&2
        tail -n 40 "$build/${names[$i]}.log" >&2
        failed=1
    fi
done
exit "$failed"
