#!/bin/sh
# The dialogue overlay in a real window under a virtual display, in the portrait and the
# landscape layout: one PNG per window size, each window grabbed with xwd.
#
# Usage: dialogue_screens.sh OSTREL_DIALOGUE_SAMPLE OUTDIR [SAMPLE OPTIONS...]
# Writes OUTDIR/dialogue-720x1280.png and OUTDIR/dialogue-1280x720.png; the options choose the
# line (--line KEY --speaker ASSET --pose STATE, the first welcome line by default).
set -eu
sample=$1
out=$2
shift 2
here=$(dirname "$0")
mkdir -p "$out"
number=$(mktemp)

# Xvfb picks a free display and writes its number; the screen holds either window whole.
Xvfb -displayfd 3 -screen 0 1500x1500x24 3>"$number" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 600); do [ -s "$number" ] && break || sleep 0.1; done
[ -s "$number" ] || { echo "dialogue_screens: Xvfb did not start" >&2; exit 1; }
display=:$(cat "$number")
shown=""
cleanup() {
    [ -n "$shown" ] && kill "$shown" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -f "$number"
}
trap cleanup EXIT INT TERM
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break || sleep 0.2; done

for size in 720x1280 1280x720; do
    "$sample" --size "$size" "$@" >"$out/dialogue-$size.log" 2>&1 &
    shown=$!
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --name "Ostrel: dialogue" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "dialogue_screens: no window at $size" >&2; exit 1; }
    sleep "${SETTLE:-3}"
    xwd -id "$window" -silent >"$out/dialogue-$size.xwd"
    python3 "$here/xwd_to_png.py" "$out/dialogue-$size.xwd" "$out/dialogue-$size.png"
    rm "$out/dialogue-$size.xwd"
    kill "$shown" 2>/dev/null || true
    wait "$shown" 2>/dev/null || true
    shown=""
    [ -s "$out/dialogue-$size.png" ] || { echo "dialogue_screens: no dialogue-$size.png" >&2; exit 1; }
done
