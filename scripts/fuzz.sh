#!/usr/bin/env bash
# Builds the fuzz configuration (clang, the engine compiled once with the
# address and undefined-behaviour sanitizers and libFuzzer's coverage
# instrumentation) and runs one fuzz target or all of them.
#
#   scripts/fuzz.sh                     # every target, 60 seconds each
#   scripts/fuzz.sh image_fuzz 600      # one target for ten minutes
#   JOBS=4 scripts/fuzz.sh all 600      # every target, four at a time
#
# Each run starts from the committed corpus (fuzz/corpus/<target>) and adds
# the new inputs it finds to build/fuzz/corpus/<target>, never to the
# committed folder. Crash, leak, timeout and out-of-memory inputs land in
# build/fuzz/crashes/<target>/ (libFuzzer's crash-*, leak-*, timeout-*,
# oom-* files); the log of each run is build/fuzz/logs/<target>.log.
# Limits: 1 second and 512 MB per input. Environment: BUILD_DIR
# (build/fuzz), JOBS (targets run at once, 1), BUILD_JOBS (compile jobs).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build/fuzz}"
TARGET="${1:-all}"
SECONDS_EACH="${2:-60}"
JOBS="${JOBS:-1}"
BUILD_JOBS="${BUILD_JOBS:-$(nproc)}"

targets=()
for source in "$ROOT"/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
if [[ "$TARGET" != "all" ]]; then
    if [[ ! -f "$ROOT/fuzz/$TARGET.cpp" ]]; then
        echo "no fuzz target $TARGET (targets: ${targets[*]})" >&2
        exit 2
    fi
    targets=("$TARGET")
fi

bash "$ROOT/scripts/bootstrap.sh"
CC="${CC:-clang}" CXX="${CXX:-clang++}" cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVANTOR_FUZZ=ON -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCH=OFF >/dev/null
ninja -C "$BUILD_DIR" -j "$BUILD_JOBS" "${targets[@]}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The address sanitizer keeps freed blocks in a quarantine (256 MB by default)
# to catch late uses; a target whose inputs may each decode an image of the
# engine's largest size (256 MB) would reach the 512 MB limit with blocks of
# earlier inputs alone, so the quarantine is smaller here.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:quarantine_size_mb=64}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$BUILD_DIR/logs"

run_one() {
    local name="$1"
    local work="$BUILD_DIR/corpus/$name" crashes="$BUILD_DIR/crashes/$name/"
    mkdir -p "$work" "$crashes"
    rm -f "$BUILD_DIR/logs/$name.rc"
    "$BUILD_DIR/fuzz/$name" -max_total_time="$SECONDS_EACH" -timeout=1 -rss_limit_mb=512 -max_len=1048576 \
        -print_final_stats=1 -artifact_prefix="$crashes" "$work" "$ROOT/fuzz/corpus/$name" \
        >"$BUILD_DIR/logs/$name.log" 2>&1
    echo $? >"$BUILD_DIR/logs/$name.rc"
}

set +e
running=0
for name in "${targets[@]}"; do
    run_one "$name" &
    running=$((running + 1))
    if ((running >= JOBS)); then
        wait -n
        running=$((running - 1))
    fi
done
wait
set -e

failed=()

for name in "${targets[@]}"; do
    log="$BUILD_DIR/logs/$name.log"
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    features=$(grep -o 'ft: [0-9]*' "$log" | tail -n1 | grep -o '[0-9]*' || echo "?")
    echo "$name: executions ${runs:-?}, features ${features:-?}"
    [[ "$(cat "$BUILD_DIR/logs/$name.rc" 2>/dev/null)" == "0" ]] || failed+=("$name")
done
if ((${#failed[@]})); then
    echo "failed: ${failed[*]} (inputs in $BUILD_DIR/crashes/, logs in $BUILD_DIR/logs/)" >&2
    exit 1
fi
