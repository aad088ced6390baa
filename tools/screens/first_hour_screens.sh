#!/bin/sh
# A new player's first screens in a real window under a virtual display, at 720 x 1280 and at
# 1280 x 720: one run of the game a size from a fresh data folder, played by the scripted mouse
# gestures of first_hour/first-hour.script, which writes each screen as it is reached.
#
# Usage: first_hour_screens.sh OSTREL [OUTDIR]
# Writes OUTDIR/<screen>-720x1280.png and OUTDIR/<screen>-1280x720.png (OUTDIR is a new
# temporary folder when not given, and is printed), with the log of each run beside them.
set -eu
ostrel=$(realpath "$1")
out=${2:-$(mktemp -d)}
script=$(realpath "$(dirname "$0")/first_hour/first-hour.script")
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
screens="loading tutorial-prompt tasks restoring restored-site swipe-hint highlight level-view level-up home
board-orders"
# Seeded, so the producers give what the tutorials' gestures expect.
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 OSTREL_TEST_SEED=2028
unset OSTREL_TEST_NO_TUTORIALS

status=0
for size in 720x1280 1280x720; do
    mkdir -p "$work/$size"
    log="$out/first-hour-$size.log"
    # The screen holds the window whole (the game shrinks a window that would not fit).
    (cd "$work/$size" &&
        xvfb-run -a -s "-noreset -screen 0 1600x1600x24" "$ostrel" --data-dir "$work/$size/data" \
            --size "$size" --script "$script" >"$log" 2>&1) ||
        { echo "first_hour_screens: the run at $size failed (see $log)" >&2; status=1; }
    if grep -q "script: gave up\|script error" "$log"; then
        echo "first_hour_screens: a scripted step at $size gave up (see $log)" >&2
        status=1
    fi
    for screen in $screens; do
        if [ -s "$work/$size/$screen.png" ]; then
            mv "$work/$size/$screen.png" "$out/$screen-$size.png"
            echo "$out/$screen-$size.png"
        else
            echo "first_hour_screens: no $screen at $size" >&2
            status=1
        fi
    done
done
exit $status
