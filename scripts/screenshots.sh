#!/usr/bin/env bash
# Screenshots of the game on an X server without a window manager (Xvfb):
# for each screen size and each way of starting (default options, then
# -inawindow) it starts the game with a fresh save area, waits, and writes
# the whole screen as a PNG.
#   scripts/screenshots.sh [output folder] [seconds to wait]
# VANTOR_BUILD names the build folder (default build/release, configured as
# scripts/run.sh does); VANTOR_SCREENS the sizes (default "1600x900 1920x1080").
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:-$ROOT/build/screenshots}"
WAIT="${2:-12}"
SCREENS="${VANTOR_SCREENS:-1600x900 1920x1080}"
BUILD="${VANTOR_BUILD:-$ROOT/build/release}"

bash "$ROOT/scripts/bootstrap.sh" xvfb
if [ ! -f "$BUILD/CMakeCache.txt" ] || [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCH=OFF
fi
cmake --build "$BUILD" -j "$(nproc)" --target vantor vantor_data xwd_to_png
mkdir -p "$OUT"

WORK="$(mktemp -d "${TMPDIR:-/tmp}/vantor-screens.XXXXXX")"
XVFB_PID=""
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2>/dev/null || true; wait "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display number nobody uses.
free_display() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo "$n"
}

shoot() {
  local size="$1" name="$2"
  shift 2
  local display
  display="$(free_display)"
  mkdir -p "$WORK/fb" "$WORK/data-$name-$size"
  Xvfb ":$display" -screen 0 "${size}x24" -fbdir "$WORK/fb" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  DISPLAY=":$display" XDG_DATA_HOME="$WORK/data-$name-$size" SDL_AUDIODRIVER=dummy \
    "$BUILD/vantor" "$@" >"$OUT/$name-$size.log" 2>&1 &
  GAME_PID=$!
  sleep "$WAIT"
  "$BUILD/xwd_to_png" "$WORK/fb/Xvfb_screen0" "$OUT/$name-$size.png"
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
  echo "screenshots: $OUT/$name-$size.png"
}

for size in $SCREENS; do
  shoot "$size" default
  shoot "$size" inawindow -inawindow
done
