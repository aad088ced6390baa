#!/bin/sh
# The first tutorials in a real window under a virtual display, at 720 x 1280 and at 1280 x 720,
# each screen reached by scripted mouse gestures on a fresh data folder and written by the game's
# own screenshot of its last frame:
#   welcome     Odile's fourth welcome line, the task scroll in the spotlight;
#   swipe       the board with the hand swiping one Reed Stalk onto the other;
#   highlight   the Clay Bank under its highlight, "Tap to pick it";
#   level-up    the level view with the prompt on its Level Up button.
#
# Usage: tutorial_screens.sh OSTREL OUTDIR [SIZExNAME...]
# Writes OUTDIR/<screen>-portrait.png and OUTDIR/<screen>-landscape.png, or the shapes named
# ("720x1280:portrait" is the portrait one).
set -eu
ostrel=$1
out=$2
shift 2
shapes=${*:-720x1280:portrait 1280x720:landscape}
segments=$(dirname "$0")/tutorial
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
# Seeded, so the Clay Bank's first dig is the Mud Dab the scripts merge.
export SDL_AUDIODRIVER=dummy OSTREL_TEST_SEED=2028

# One screen: the segments up to it, then the frames to let it settle; the last frame is the shot.
shoot() {
    screen=$1 size=$2 name=$3 frames=$4
    shift 4
    script="$work/$screen-$name.script"
    : >"$script"
    for segment in "$@"; do cat "$segments/$segment" >>"$script"; done
    # The screen is reached once this line is logged, before the frame of the shot.
    echo "print tutorials" >>"$script"
    rm -rf "$work/data"
    xvfb-run -a -s "-screen 0 ${size}x24" "$ostrel" --data-dir "$work/data" --frames "$frames" \
        --screenshot "$out/$screen-$name.png" --script "$script" >"$out/$screen-$name.log" 2>&1 ||
        { echo "tutorial_screens: $screen-$name failed" >&2; cat "$out/$screen-$name.log" >&2; exit 1; }
    if grep -q "gave up" "$out/$screen-$name.log"; then
        echo "tutorial_screens: $screen-$name: a scripted step gave up" >&2
        exit 1
    fi
    if ! grep -q "script: tutorials" "$out/$screen-$name.log"; then
        echo "tutorial_screens: $screen-$name: the shot came before the script reached its screen" >&2
        exit 1
    fi
    [ -s "$out/$screen-$name.png" ] || { echo "tutorial_screens: no $screen-$name.png" >&2; exit 1; }
}

for shape in $shapes; do
    size=${shape%%:*} name=${shape#*:}
    shoot welcome "$size" "$name" 900 1-welcome.script
    shoot swipe "$size" "$name" 2400 1-welcome.script 2-swipe.script
    shoot highlight "$size" "$name" 3200 1-welcome.script 2-swipe.script 3-highlight.script
    shoot level-up "$size" "$name" 6000 1-welcome.script 2-swipe.script 3-highlight.script 4-level-up.script
done
