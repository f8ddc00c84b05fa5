#!/usr/bin/env bash
# Builds the release configuration and starts the game; arguments go to the
# program. Without arguments it runs a demonstration game data file.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/bootstrap.sh"

BUILD="$ROOT/build/release"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCH=OFF
cmake --build "$BUILD" -j "$(nproc)"
if [ "$#" -eq 0 ]; then
  # No arguments: write the demonstration game data file and run it.
  cmake --build "$BUILD" --target vantor_demo_data
  DEMO="$BUILD/demo/data.win"
  mkdir -p "$(dirname "$DEMO")"
  "$BUILD/vantor_demo_data" "$DEMO"
  exec "$BUILD/vantor" -game "$DEMO"
fi
exec "$BUILD/vantor" "$@"
