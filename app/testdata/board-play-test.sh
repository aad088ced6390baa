#!/bin/sh
# A first session on the board played with scripted mouse gestures through the game's event
# system, then a second start that finds the board as the first left it.
# Usage: board-play-test.sh OSTREL DATA_DIR PLAY_SCRIPT LOOK_SCRIPT
ostrel=$1 data=$2 play=$3 look=$4
rm -rf "$data"
first=$("$ostrel" --headless --frames 4000 --data-dir "$data" --script "$play" 2>&1) || { echo "$first"; exit 1; }
echo "$first" | grep "script:"
faults=0
expect() {
  echo "$first" | grep -Eq "script: $1\$" || { echo "MISSING: $1"; faults=$((faults + 1)); }
}
expect "slot 3,8 ReedBundle open"
expect "slot 2,8 Empty open"
expect "slot 2,4 ReedTwine open"
expect "slot 1,3 ReedTwine locked"
expect "slot 2,3 MudDab locked"
expect "slot 3,3 WaxFlake locked"
expect "slot 4,6 MudDab open"
expect "ClayBank1 at [3-5],[5-7]"
expect "panel Mud Dab"
expect "panel undo"
[ "$(echo "$first" | grep -E 'script: coins' | sed 's/.*script: coins //' | tr '\n' ' ')" = "25 26 25 " ] ||
  { echo "MISSING: coins 25, then 26 after the sale, then 25 after the undo"; faults=$((faults + 1)); }
echo "$first" | grep -q "gave up" && { echo "a scripted step gave up"; faults=$((faults + 1)); }
left=$(echo "$first" | grep "script: board" | tail -1 | sed 's/.*script: //')
second=$("$ostrel" --headless --frames 2000 --data-dir "$data" --script "$look" 2>&1) || { echo "$second"; exit 1; }
found=$(echo "$second" | grep "script: board" | tail -1 | sed 's/.*script: //')
[ -n "$left" ] && [ "$left" = "$found" ] || { echo "the second start shows another board:"; echo "$found"; faults=$((faults + 1)); }
[ "$faults" -eq 0 ]
