#!/usr/bin/env bash
# Screenshots of the game on an X server without a window manager (Xvfb):
# for each screen size and each way of starting (default options, then
# -inawindow) it starts the game with a fresh save area, waits, and writes
# the whole screen as a PNG; then, at the first size, it plays scripted key
# presses (scripts/screens/*.input, replayed with -playback) to the title
# menu, a menu page, the save slots, a new game's story screen, the start
# stage with its HUD and the pause menu, and shoots each.
#   scripts/screenshots.sh [output folder] [seconds to wait]
# VANTOR_BUILD names the build folder (default build/release, configured as
# scripts/run.sh does); VANTOR_SCREENS the sizes (default "1600x900 1920x1080");
# VANTOR_SHOTS the shots to take (default "start title menu-page save-slots
# story stage pause"; "start" is the plain start at every size).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:-$ROOT/build/screenshots}"
WAIT="${2:-12}"
SCREENS="${VANTOR_SCREENS:-1600x900 1920x1080}"
SHOTS=" ${VANTOR_SHOTS:-start title menu-page save-slots story stage pause} "
BUILD="${VANTOR_BUILD:-$ROOT/build/release}"

bash "$ROOT/scripts/bootstrap.sh" xvfb
if [ ! -f "$BUILD/CMakeCache.txt" ] || [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCH=OFF
fi
cmake --build "$BUILD" -j "$(nproc)" --target vantor vantor_data xwd_to_png vantor_input_script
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
  local size="$1" name="$2" wait="$3"
  shift 3
  local display
  display="$(free_display)"
  mkdir -p "$WORK/fb" "$WORK/data-$name-$size"
  Xvfb ":$display" -screen 0 "${size}x24" -fbdir "$WORK/fb" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  DISPLAY=":$display" XDG_DATA_HOME="$WORK/data-$name-$size" SDL_AUDIODRIVER=dummy \
    "$BUILD/vantor" "$@" >"$OUT/$name-$size.log" 2>&1 &
  GAME_PID=$!
  sleep "$wait"
  "$BUILD/xwd_to_png" "$WORK/fb/Xvfb_screen0" "$OUT/$name-$size.png"
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
  echo "screenshots: $OUT/$name-$size.png"
}

# shot NAME PART... : the input parts (scripts/screens/PART.input) played in
# order; the shot is taken once they have run, with WAIT seconds to spare.
shot() {
  local name="$1"
  shift
  [[ "$SHOTS" == *" $name "* ]] || return 0
  local script="$WORK/$name.input" part
  : >"$script"
  for part in "$@"; do cat "$ROOT/scripts/screens/$part.input" >>"$script"; done
  # Frames at 60 a second, with room for a slower frame rate under Xvfb.
  local frames
  frames="$("$BUILD/vantor_input_script" "$script" "$WORK/$name.playback")"
  shoot "${SCREENS%% *}" "$name" $((WAIT + frames / 30)) -playback "$WORK/$name.playback"
}

if [[ "$SHOTS" == *" start "* ]]; then
  for size in $SCREENS; do
    shoot "$size" default "$WAIT"
    shoot "$size" inawindow "$WAIT" -inawindow
  done
fi
shot title title
shot menu-page title page
shot save-slots title slots
shot story title slots story
shot stage title slots stage
shot pause title slots stage pause
