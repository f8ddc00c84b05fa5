#!/usr/bin/env bash
# Builds the sanitizer configuration and runs every test through CTest,
# the fuzz targets over their corpora and a fixed-seed run of new inputs each.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/bootstrap.sh"

BUILD="$ROOT/build/asan"
JOBS="$(nproc)"
# Each test program runs as one process per four cores: starting a sanitizer
# process costs more than most tests, and the programs themselves already
# keep a few cores busy.
SHARDS=$(((JOBS + 3) / 4))
# clang, so the fuzz targets share the build: the engine is compiled once with
# the sanitizers and libFuzzer's coverage instrumentation; the tests link it
# as it is and each fuzz target adds libFuzzer's driver.
if [[ -f "$BUILD/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$BUILD/CMakeCache.txt"; then
    rm -rf "$BUILD"  # configured with another compiler before
fi
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOR_FUZZ=ON \
    -DVANTOR_TEST_SHARDS="$SHARDS"
cmake --build "$BUILD" -j "$JOBS"

# intercept_tls_get_addr=0: under load the sanitizer's record of dynamic
# thread-local storage can hold a bogus range, and the leak checker then
# crashes scanning it at exit ("Tracer caught signal 11").
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$BUILD"
ctest --output-on-failure -j "$JOBS" "$@"
