#!/usr/bin/env bash
# Takes a screenshot of the game under a virtual X display (Xvfb, no window
# manager) for people to look at: starts the game with a save area of its own,
# waits, and writes the screen as a PNG. With --stage the save area holds a
# slot in progress in that stage, so the start continues it there.
#
#   bash scripts/screenshot.sh [--size WxH] [--wait SECONDS] [--stage ID]
#                              [--out FILE.png] [--program PATH] [-- GAME ARGUMENTS]
#
# --size    the virtual screen (default 1280x720)
# --wait    seconds between the start and the shot (default 8)
# --stage   a stage id, e.g. 65 for the first stage (default: none, a new game)
# --out     the picture (default screenshot.png)
# --program a built vantor to run, with its data.win beside it (default: the
#           release build, built first as scripts/run.sh does)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

SIZE=1280x720
WAIT=8
STAGE=""
OUT=screenshot.png
PROGRAM=""
while (($# > 0)); do
  case "$1" in
    --size) SIZE="$2"; shift 2 ;;
    --wait) WAIT="$2"; shift 2 ;;
    --stage) STAGE="$2"; shift 2 ;;
    --out) OUT="$2"; shift 2 ;;
    --program) PROGRAM="$2"; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,15p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "screenshot: unknown option $1 (--help lists them)" >&2; exit 2 ;;
  esac
done
if ! [[ "$SIZE" =~ ^[0-9]+x[0-9]+$ ]]; then echo "screenshot: --size is WIDTHxHEIGHT, not $SIZE" >&2; exit 2; fi
if ! [[ "$WAIT" =~ ^[0-9]+(\.[0-9]+)?$ ]]; then echo "screenshot: --wait is a number of seconds, not $WAIT" >&2; exit 2; fi
if [ -n "$STAGE" ] && ! [[ "$STAGE" =~ ^[0-9]+$ ]]; then echo "screenshot: --stage is a stage id, not $STAGE" >&2; exit 2; fi

bash "$ROOT/scripts/bootstrap.sh" xvfb python3
if [ -z "$PROGRAM" ]; then
  BUILD="$ROOT/build/release"
  if [ ! -f "$BUILD/CMakeCache.txt" ] || [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCH=OFF
  fi
  cmake --build "$BUILD" -j "$(nproc)"
  PROGRAM="$BUILD/vantor"
fi
if [ ! -x "$PROGRAM" ]; then echo "screenshot: no program at $PROGRAM" >&2; exit 1; fi

WORK="$(mktemp -d "${TMPDIR:-/tmp}/vantor-shot-XXXXXX")"
XVFB_PID=""
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2>/dev/null || true; wait "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display number nobody holds.
DISPLAY_NUMBER=90
while [ -e "/tmp/.X${DISPLAY_NUMBER}-lock" ] || [ -e "/tmp/.X11-unix/X${DISPLAY_NUMBER}" ]; do
  DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1))
done
mkdir -p "$WORK/screen" "$WORK/data/VANTOR/save"
Xvfb ":$DISPLAY_NUMBER" -screen 0 "${SIZE}x24" -fbdir "$WORK/screen" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${DISPLAY_NUMBER}" ] && break
  sleep 0.1
done
if ! kill -0 "$XVFB_PID" 2>/dev/null; then
  echo "screenshot: Xvfb did not start:" >&2
  cat "$WORK/xvfb.log" >&2
  exit 1
fi

# Slot 1 in use and saved in the stage: the start continues it there.
if [ -n "$STAGE" ]; then
  printf '[gen]\nbase="1"\nstcr="%s"\n' "$STAGE" >"$WORK/data/VANTOR/save/VanStory1.tlk"
fi

DISPLAY=":$DISPLAY_NUMBER" XDG_DATA_HOME="$WORK/data" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
  "$PROGRAM" "$@" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
sleep "$WAIT"
if ! kill -0 "$GAME_PID" 2>/dev/null; then
  echo "screenshot: the game ended before the shot:" >&2
  tail -n 20 "$WORK/game.log" >&2
  GAME_PID=""
  exit 1
fi
cp "$WORK/screen/Xvfb_screen0" "$WORK/screen.xwd"
python3 "$ROOT/scripts/xwd_to_png.py" "$WORK/screen.xwd" "$OUT"
echo "screenshot: $OUT ($SIZE after ${WAIT} s${STAGE:+, stage $STAGE})"
