#!/usr/bin/env bash
# Builds the release configuration and starts the game; arguments go to the
# program. The build generates the game's data file (data.win beside the
# program) from the content manifest; `--demo` runs the demonstration game
# data file instead.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/bootstrap.sh"

BUILD="$ROOT/build/release"
# Configure only a build folder that has no configuration yet; the build step
# itself re-runs CMake when a CMakeLists.txt changed.
if [ ! -f "$BUILD/CMakeCache.txt" ] || [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCH=OFF
fi
cmake --build "$BUILD" -j "$(nproc)"
if [ "${1:-}" = "--demo" ]; then
  shift
  # Write the demonstration game data file and run it.
  cmake --build "$BUILD" --target vantor_demo_data
  DEMO="$BUILD/demo/data.win"
  mkdir -p "$(dirname "$DEMO")"
  "$BUILD/vantor_demo_data" "$DEMO"
  exec "$BUILD/vantor" -game "$DEMO" "$@"
fi
# The program runs data.win beside it unless -game names another file.
exec "$BUILD/vantor" "$@"
