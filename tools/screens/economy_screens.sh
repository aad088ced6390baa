#!/bin/sh
# One PNG per economy screen, from the game in a real window under a virtual display, each
# screen reached from a fresh data folder by the scripted pointer gestures of economy/NAME.script
# (tutorials off, so the scripts reach the screens they are about).
#
# Usage: economy_screens.sh OSTREL OUTDIR [WIDTHxHEIGHT]
# Writes OUTDIR/level-view.png, level-rewards.png, purchase.png, daily.png, event-game.png,
# progress.png, summary.png, complete.png and home-event.png, laid out for a screen of
# WIDTHxHEIGHT pixels (720x1280 by default).
set -eu
ostrel=$1
out=$2
size=${3:-720x1280}
here=$(dirname "$0")
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy OSTREL_TEST_NO_TUTORIALS=1
shoot() {
    screen=$1
    frames=600
    [ "$screen" = complete ] && frames=1500
    data=$(mktemp -d)
    rm -f "$out/$screen.png"
    xvfb-run -a -s "-screen 0 ${size}x24" "$ostrel" --data-dir "$data" --size "$size" --frames "$frames" \
        --screenshot "$out/$screen.png" --script "$here/economy/$screen.script" >"$out/$screen.log" 2>&1 || true
    rm -rf "$data"
}
screens="level-view level-rewards purchase daily event-game progress summary complete home-event"
# Each screen in its own virtual display, all at once.
for screen in $screens; do
    shoot "$screen" &
    sleep 1
done
wait
status=0
for screen in $screens; do
    if [ -s "$out/$screen.png" ] && ! grep -q "script: gave up\|script error" "$out/$screen.log"; then
        echo "economy_screens: $screen.png"
    else
        echo "economy_screens: no $screen.png (see $out/$screen.log)" >&2
        status=1
    fi
done
exit $status
