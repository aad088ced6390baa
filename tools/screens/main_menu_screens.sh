#!/bin/sh
# One PNG per main-menu screen, from the game in a real window under a virtual
# display, every screen reached by mouse clicks sent to the window (xdotool)
# on a fresh data folder, each window grabbed with xwd.
#
# Usage: main_menu_screens.sh OSTREL OUTDIR
# Writes OUTDIR/home.png, tasks.png, task-rewards.png, not-enough-stars.png,
# rooms.png, town-tooltip.png and quit.png; then, on a second data folder brought
# to the last task of the first town group (seed_last_task.py), area-rewards.png
# and group-preview.png, each also at 720 x 1280 and 1280 x 720
# (area-rewards-720x1280.png, area-rewards-1280x720.png, ...). Window points are
# on the 708 x 1260 window the game opens on this display.
set -eu
ostrel=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"
data=$(mktemp -d)
seeded=$(mktemp -d)
number=$(mktemp)

# Xvfb picks a free display and writes its number. Without -noreset it resets when its last
# client leaves (xdpyinfo below, a game that quits), and a game connecting meanwhile gets no window.
Xvfb -displayfd 3 -noreset -screen 0 1280x1400x24 3>"$number" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 600); do [ -s "$number" ] && break || sleep 0.1; done
[ -s "$number" ] || { echo "main_menu_screens: Xvfb did not start" >&2; exit 1; }
display=:$(cat "$number")
game=""
cleanup() {
    # The game goes before its data folder (it writes the preferences as it quits).
    if [ -n "$game" ]; then
        kill "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
    fi
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$data" "$seeded" "$number"
}
trap cleanup EXIT INT TERM
# The window must be an X window on this display, whatever driver the caller's environment names.
echo "main_menu_screens: caller's video driver: ${SDL_VIDEODRIVER:-none}" >&2
export DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# Wait for the display, then for the game's window.
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break || sleep 0.2; done
# Starts the game on a data folder and waits for its window (a busy machine may take a while
# to open it: up to a minute).
start() {
    window=""
    for attempt in 1 2 3; do
        "$ostrel" --data-dir "$1" >"$out/$2" 2>&1 &
        game=$!
        for _ in $(seq 300); do
            window=$(xdotool search --name Ostrel 2>/dev/null | head -n 1 || true)
            [ -n "$window" ] && return 0
            # A game that could not reach the display runs without a window: start it again.
            grep -q "No window" "$out/$2" 2>/dev/null && break
            sleep 0.2
        done
        kill "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
        game=""
    done
    echo "main_menu_screens: no game window on $display" >&2
    tail -n 5 "$out/$2" >&2
    exit 1
}
start "$data" ostrel.log

# Each click waits for the screen to settle (longer on a busy machine: SETTLE seconds, 2 by default).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-${SETTLE:-2}}"; }
grab() {
    xwd -id "$window" -silent >"$out/$1.xwd"
    python3 "$here/xwd_to_png.py" "$out/$1.xwd" "$out/$1.png"
    rm "$out/$1.xwd"
}
# The screen at the window's own size, then as a 720 x 1280 and a 1280 x 720 window.
grab_sizes() {
    grab "$1"
    xdotool windowmove "$window" 0 0
    for size in 720x1280 1280x720; do
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
        sleep 2
        grab "$1-$size"
    done
    xdotool windowsize "$window" 708 1260
    sleep 2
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

# A player at the first group's last task: it completes the area.
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""
seed() {
    rm -rf "$seeded" && mkdir -p "$seeded"
    "$ostrel" --headless --frames 30 --data-dir "$seeded" >"$out/ostrel-seed.log" 2>&1
    python3 "$here/seed_last_task.py" "$here/../../content/bundle" "$seeded" 60001 20 "$@"
}
seed
start "$seeded" ostrel-last-task.log
sleep 6
click 88 1135                # Tasks: the group's last task
click 354 290 6              # the task: its site plays, then its rewards
click 354 805 6              # Collect: the area is complete
click 354 773 3              # the area's rewards turn over
grab_sizes area-rewards
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""

# A player who completed the first group and said no to the next for now.
seed --whole-group
start "$seeded" ostrel-whole-group.log
sleep 6
click 226 822                # No to the next group (offered again at the start)
click 624 1135               # Town
click 380 300 3              # the completed group
grab_sizes group-preview

for png in home tasks task-rewards not-enough-stars rooms town-tooltip quit \
    area-rewards area-rewards-720x1280 area-rewards-1280x720 \
    group-preview group-preview-720x1280 group-preview-1280x720; do
    [ -s "$out/$png.png" ] || { echo "main_menu_screens: no $png.png" >&2; exit 1; }
done
