#!/bin/sh
# One PNG per main-menu screen, from the game in a real window under a virtual
# display, every screen reached by mouse clicks sent to the window (xdotool)
# on a fresh data folder, each window grabbed with xwd.
#
# Usage: main_menu_screens.sh OSTREL OUTDIR
# Writes OUTDIR/home.png, tasks.png, task-rewards.png, not-enough-stars.png,
# rooms.png, town-tooltip.png and quit.png. Window points are on the 708 x
# 1260 window the game opens on this display.
set -eu
ostrel=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"
data=$(mktemp -d)
number=$(mktemp)

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1400x24 3>"$number" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 600); do [ -s "$number" ] && break || sleep 0.1; done
[ -s "$number" ] || { echo "main_menu_screens: Xvfb did not start" >&2; exit 1; }
display=:$(cat "$number")
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$data" "$number"
}
trap cleanup EXIT INT TERM
export DISPLAY="$display" SDL_AUDIODRIVER=dummy

# Wait for the display, then for the game's window.
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break || sleep 0.2; done
"$ostrel" --data-dir "$data" >"$out/ostrel.log" 2>&1 &
game=$!
window=""
# A busy machine may take a while to open it: up to a minute.
for _ in $(seq 300); do
    window=$(xdotool search --name Ostrel 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "main_menu_screens: no game window" >&2; exit 1; }

# Each click waits for the screen to settle (longer on a busy machine: SETTLE seconds, 2 by default).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-${SETTLE:-2}}"; }
grab() {
    xwd -id "$window" -silent >"$out/$1.xwd"
    python3 "$here/xwd_to_png.py" "$out/$1.xwd" "$out/$1.png"
    rm "$out/$1.xwd"
}

sleep 6
grab home
click 88 1135                # Tasks
grab tasks
click 354 290 6              # the first task: its site plays, then its rewards
grab task-rewards
click 354 805 6              # Collect: the rewards fly home
click 88 1135                # Tasks again: the first task's completion plays
sleep 3
click 354 410                # the bell, with no star left
grab not-enough-stars
click 210 760                # Close
click 354 1062               # Close the list
click 463 1135               # Rooms
grab rooms
click 354 1062               # Close
click 624 1135               # Town
click 600 290                # the first group's tooltip button
grab town-tooltip
click 354 1062               # Close
click 75 133                 # Leave
grab quit
for screen in home tasks task-rewards not-enough-stars rooms town-tooltip quit; do
    [ -s "$out/$screen.png" ] || { echo "main_menu_screens: no $screen.png" >&2; exit 1; }
done
