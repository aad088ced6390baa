#!/bin/sh
# A new player's game killed during the first merge (after the reed merge, before Pim's order),
# then started again: the welcome stays done and the first merge starts over from its Play prompt.
# Usage: tutorial-restart-test.sh OSTREL DATA_DIR SEGMENTS_DIR
ostrel=$1 data=$2 segments=$3
rm -rf "$data"
mkdir -p "$data"
first="$data/first.script" second="$data/second.script" log="$data/first.log"
cat "$segments/1-welcome.script" "$segments/2-swipe.script" >"$first"
printf 'drag 2 8 3 8\nprint slot 3 8\nprint tutorials\nframes 100000\n' >>"$first"
"$ostrel" --headless --data-dir "$data/game" --script "$first" >"$log" 2>&1 &
game=$!
for _ in $(seq 1200); do
  grep -q "script: tutorials" "$log" && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
kill -KILL "$game" 2>/dev/null
wait "$game" 2>/dev/null
grep "script:" "$log"
faults=0
expect() {
  echo "$2" | grep -Eq "script: $1\$" || { echo "MISSING: $1"; faults=$((faults + 1)); }
}
expect "slot 3,8 ReedBundle open" "$(cat "$log")"
expect "tutorials completed 70001 running 70002" "$(cat "$log")"
printf 'wait Prompt(Home.PlayButton)\nprint tutorials\npress Home.PlayButton\nwait-board\nwait TapArea\nprint slot 3 8\nprint tutorials\nquit\n' >"$second"
again=$("$ostrel" --headless --frames 3000 --data-dir "$data/game" --script "$second" 2>&1) || { echo "$again"; exit 1; }
echo "$again" | grep "script:"
expect "tutorials completed 70001 running 70002" "$again"
expect "slot 3,8 ReedStalk open" "$again"
echo "$again" | grep -q "gave up" && { echo "a scripted step gave up"; faults=$((faults + 1)); }
[ "$faults" -eq 0 ]
