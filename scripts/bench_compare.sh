#!/usr/bin/env bash
# Moving-sprites frame time, side by side: our engine (bench/compare/vantor_sprites.cpp),
# LÖVE 11.4 (bench/compare/love) and Godot 3 with the GLES2 driver
# (bench/compare/godot) draw the same 32 x 32 PNG, N times per frame, each copy
# bouncing inside a 1280 x 720 window, under Xvfb with Mesa's llvmpipe software
# GL at 8 and at 2 rendering threads, vsync off. Prints one table of mean frame
# times (ms). Run by hand; not part of the tests or CI.
#
#   scripts/bench_compare.sh                  # N = 1000 5000 10000, threads 8 2
#   COUNTS="1000" THREADS="8" FRAMES=100 scripts/bench_compare.sh
#
# Environment: BUILD_DIR (build/bench-compare), FRAMES (measured frames, 200),
# WARMUP (20), COUNTS, THREADS, RUN_TIMEOUT (seconds per run, 300).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build/bench-compare}"
FRAMES="${FRAMES:-200}"
WARMUP="${WARMUP:-20}"
COUNTS="${COUNTS:-1000 5000 10000}"
THREADS="${THREADS:-8 2}"
RUN_TIMEOUT="${RUN_TIMEOUT:-300}"

# --- packages -------------------------------------------------------------
need=()
for pkg in love godot3 xvfb mesa-utils xauth libgl1-mesa-dri python3; do
    dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if ((${#need[@]})); then
    echo "installing: ${need[*]}" >&2
    SUDO=""
    [[ $(id -u) -ne 0 ]] && SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${need[@]}"
fi

# --- our program --------------------------------------------------------------
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$BUILD_DIR" vantor_sprites >/dev/null
VANTOR_SPRITES="$BUILD_DIR/bench/vantor_sprites"

WORK="$(mktemp -d "${TMPDIR:-/tmp}/bench_compare.XXXXXX")"
XVFB_PID=""
cleanup() {
    if [[ -n "$XVFB_PID" ]]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# --- the sprite: a 32 x 32 RGBA PNG of our own (a shaded disc on a clear ground)
export SPRITE_IMAGE="$WORK/sprite.png"
python3 - "$SPRITE_IMAGE" <<'PY'
import struct, sys, zlib
size = 32
rows = []
for y in range(size):
    row = bytearray([0])  # filter: none
    for x in range(size):
        dx, dy = x + 0.5 - 16, y + 0.5 - 16
        d = (dx * dx + dy * dy) ** 0.5
        if d > 15.5:
            row += bytes((0, 0, 0, 0))
        elif d > 13.5:
            row += bytes((30, 30, 60, 255))
        else:
            row += bytes((min(255, 120 + x * 4), min(255, 60 + y * 6), 200 - x * 3, 255))
    rows.append(bytes(row))
def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY

# --- the display ----------------------------------------------------------
DISPLAY_NUM=""
for n in $(seq 90 120); do
    if [[ ! -e "/tmp/.X11-unix/X$n" && ! -e "/tmp/.X$n-lock" ]]; then DISPLAY_NUM=$n; break; fi
done
[[ -n "$DISPLAY_NUM" ]] || { echo "no free X display number" >&2; exit 1; }
Xvfb ":$DISPLAY_NUM" -screen 0 1280x720x24 -nolisten tcp +extension GLX >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUM"
for _ in $(seq 50); do
    [[ -e "/tmp/.X11-unix/X$DISPLAY_NUM" ]] && break
    sleep 0.1
done
[[ -e "/tmp/.X11-unix/X$DISPLAY_NUM" ]] || { echo "Xvfb did not start:" >&2; cat "$WORK/xvfb.log" >&2; exit 1; }

export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe vblank_mode=0
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export SPRITE_FRAMES="$FRAMES" SPRITE_WARMUP="$WARMUP"
export XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
echo "renderer: $(glxinfo -B 2>/dev/null | sed -n 's/^OpenGL renderer string: //p')" >&2

# Runs one engine; prints its mean frame time, or "fail".
run_one() {
    local engine=$1 log="$WORK/${1}_${SPRITE_COUNT}_${LP_NUM_THREADS}.log" result
    case $engine in
        vantor) timeout "$RUN_TIMEOUT" "$VANTOR_SPRITES" >"$log" 2>&1 || true ;;
        love) timeout "$RUN_TIMEOUT" love "$ROOT/bench/compare/love" >"$log" 2>&1 || true ;;
        godot) timeout "$RUN_TIMEOUT" godot3 --path "$ROOT/bench/compare/godot" --video-driver GLES2 \
                   --resolution 1280x720 >"$log" 2>&1 || true ;;
    esac
    result=$(sed -n 's/^RESULT [0-9]* \([0-9.]*\) [0-9]*$/\1/p' "$log" | tail -1)
    if [[ -z "$result" ]]; then
        echo "$engine (N=$SPRITE_COUNT, threads=$LP_NUM_THREADS) gave no result; its output:" >&2
        tail -5 "$log" >&2
        result="fail"
    fi
    echo "$result"
}

declare -A table
for threads in $THREADS; do
    export LP_NUM_THREADS=$threads
    for count in $COUNTS; do
        export SPRITE_COUNT=$count
        for engine in vantor love godot; do
            table[$engine,$count,$threads]=$(run_one "$engine")
            echo "  $engine N=$count threads=$threads: ${table[$engine,$count,$threads]} ms" >&2
        done
    done
done

echo
echo "Mean frame time (ms), $FRAMES frames after $WARMUP warm-up, 1280x720, Xvfb + llvmpipe, vsync off"
printf "%-8s %7s %10s %10s %10s   %s\n" threads sprites vantor love11.4 godot3 "vantor <= best other"
for threads in $THREADS; do
    for count in $COUNTS; do
        v=${table[vantor,$count,$threads]} l=${table[love,$count,$threads]} g=${table[godot,$count,$threads]}
        verdict=$(awk -v v="$v" -v l="$l" -v g="$g" 'BEGIN {
            if (v == "fail") { print "no"; exit }
            best = -1
            if (l != "fail") best = l + 0
            if (g != "fail" && (best < 0 || g + 0 < best)) best = g + 0
            if (best < 0) print "n/a"; else print (v + 0 <= best ? "yes" : "no")
        }')
        printf "%-8s %7s %10s %10s %10s   %s\n" "$threads" "$count" "$v" "$l" "$g" "$verdict"
    done
done
