#!/usr/bin/env bash
# Builds every libFuzzer target with clang (in build-fuzz) and runs each one
# listed in build-fuzz/fuzzers.txt (every zelk_add_fuzzer target), several at
# once. A crash, sanitizer report, hang (-timeout), allocation beyond the
# limit or non-finite output fails the run; the input that did it is kept in
# build-fuzz/fuzz-findings/.
#
#   scripts/fuzz.sh [target ...]
#       The test command's run, the same on every machine: each target (or
#       only those named) first replays every file of its committed corpus on
#       its own, then tries a fixed number of inputs (its RUNS) from a fixed
#       seed, starting from that corpus alone.
#   scripts/fuzz.sh --explore [seconds] [target ...]
#       Looks for new faults: each target (or only those named) runs for the
#       given time (default 600) from a random seed, its new inputs kept in
#       build-fuzz/fuzz-corpus/<target>/ for the next exploration. Run it
#       after changing a parser; a finding becomes a committed reproducer in
#       the target's corpus folder and a mend.
#
#   ZELK_FUZZ_BUILD  build folder (default build-fuzz)
#   ZELK_FUZZ_JOBS   fuzzers run at once (default: the number of cores)
#   ZELK_FUZZ_SEED   the test command's seed (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."

explore=0
seconds=600
targets=()
if [[ "${1:-}" == "--explore" ]]; then
    explore=1
    shift
    if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
        seconds="$1"
        shift
    fi
fi
targets=("$@")

build="${ZELK_FUZZ_BUILD:-build-fuzz}"
jobs="${ZELK_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 4)}"
seed="${ZELK_FUZZ_SEED:-1}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZELK_FUZZ=ON -DZELK_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$build" --target zelk_fuzzers -j "$jobs"

# Each target gets a home of its own whose path is the same from run to run:
# the targets work with files there, and a path of other characters or
# length would take other branches and steer the search elsewhere.
fuzz_homes=""
for i in $(seq 1 99); do
    if mkdir "/tmp/zelk-fuzz-home-$i" 2> /dev/null; then
        fuzz_homes="/tmp/zelk-fuzz-home-$i"
        break
    fi
done
[[ -n "$fuzz_homes" ]] || fuzz_homes="$(mktemp -d)"
trap 'rm -rf "$fuzz_homes"' EXIT

# Without address randomisation the sanitizers' caches (keyed by addresses)
# behave the same in every run; where the system does not allow it, runs of
# one seed may part ways after a while.
no_aslr=()
if setarch "$(uname -m)" -R true 2> /dev/null; then
    no_aslr=(setarch "$(uname -m)" -R)
else
    echo "note: address randomisation stays on; fuzz runs may differ slightly between machines" >&2
fi

findings="$build/fuzz-findings"
logs="$build/fuzz-logs"
mkdir -p "$findings" "$logs"

# Options every run shares: a slow input is a hang, a single allocation
# beyond the limit is a finding.
common=(-timeout=25 -rss_limit_mb=2048 -malloc_limit_mb=1024)

# Replays each file of the corpus on its own, whole (a fuzzing run would cut
# files longer than -max_len).
replay() {
    local binary="$1" corpus="$2" name="$3"
    local files=()
    while IFS= read -r -d '' file; do
        files+=("$file")
    done < <(find "$corpus" -maxdepth 1 -type f -print0 | sort -z)
    ((${#files[@]} == 0)) && return 0
    echo "== replaying ${#files[@]} inputs of $corpus"
    "$binary" "${common[@]}" -artifact_prefix="$findings/$name-replay-" "${files[@]}"
}

# One target: the replay and the fixed run, or the exploration. Its output
# goes to its log, its exit code to <log>.rc.
run_target() {
    local name="$1" binary="$2" corpus="$3" dict="$4" runs="$5" options="$6"
    local args=("${common[@]}" -print_final_stats=1 -artifact_prefix="$findings/$name-")
    [[ "$dict" != "-" ]] && args+=(-dict="$dict")
    # shellcheck disable=SC2206 # options are separate words
    [[ -n "$options" ]] && args+=($options)

    local home="$fuzz_homes/$name"
    mkdir -p "$home"

    if ((explore)); then
        local work="$build/fuzz-corpus/$name"
        mkdir -p "$work"
        HOME="$home" "$binary" "${args[@]}" -max_total_time="$seconds" "$work" "$corpus"
    else
        # New inputs go to a fresh folder, so every run starts from the
        # committed corpus alone and takes the same path from the same seed;
        # -reload=0 keeps it from picking up files as they appear.
        local work="$build/fuzz-run/$name"
        rm -rf "$work"
        mkdir -p "$work"
        HOME="$home" replay "$binary" "$corpus" "$name" &&
            HOME="$home" "${no_aslr[@]}" "$binary" "${args[@]}" -seed="$seed" -runs="$runs" -reload=0 "$work" "$corpus"
    fi
}

names=()
running=0
while IFS=$'\t' read -r name binary corpus dict runs options; do
    if ((${#targets[@]} > 0)) && [[ " ${targets[*]} " != *" $name "* ]]; then
        continue
    fi
    if ((running >= jobs)); then
        wait -n || true
        running=$((running - 1))
    fi
    rm -f "$logs/$name.rc"
    (
        set +e
        run_target "$name" "$binary" "$corpus" "$dict" "$runs" "$options" > "$logs/$name.log" 2>&1
        echo $? > "$logs/$name.rc"
    ) &
    names+=("$name")
    running=$((running + 1))
done < "$build/fuzzers.txt"

if ((${#names[@]} == 0)); then
    echo "no fuzzers to run (listed in $build/fuzzers.txt: $(cut -f1 "$build/fuzzers.txt" | tr '\n' ' '))" >&2
    exit 1
fi
wait

failed=0
for name in "${names[@]}"; do
    log="$logs/$name.log"
    if [[ "$(cat "$logs/$name.rc" 2>/dev/null)" == "0" ]]; then
        executed="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')"
        seconds_taken="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -n 1 | grep -o 'in [0-9]*' | grep -o '[0-9]*')"
        echo "fuzz $name: ${executed:-?} runs in ${seconds_taken:-?} s, no findings"
    else
        echo "fuzz $name FAILED (log: $log):" >&2
        tail -n 40 "$log" >&2
        failed=1
    fi
done

if ((failed)); then
    echo "Inputs that failed are in $findings/. Each becomes a reproducer: minimise it" >&2
    echo "(<fuzzer> -minimize_crash=1 -runs=100000 <input>), commit it to the target's corpus" >&2
    echo "folder (see $build/fuzzers.txt) as regression-<what-it-does>, and mend the parser." >&2
fi
exit "$failed"
