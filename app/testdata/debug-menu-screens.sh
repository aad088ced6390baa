#!/bin/sh
# In a window, with the developer's debug menu: the home screen with its debug badge, the menu
# opened from the badge on its General tab and on its Meta tab, the board with its badge, and
# the General tab in a landscape window. Every picture is one frame of a run reached by clicks.
# Usage: debug-menu-screens.sh OSTREL OUTDIR XVFB_RUN TESTDATA
ostrel=$1 out=$2 xvfb=$3 here=$4
rm -rf "$out"
mkdir -p "$out"
# run NAME SCREEN SCRIPT [options...]: a fresh data folder, 300 frames, the last one written as NAME.png.
run() {
    name=$1 screen=$2 script=$3
    shift 3
    log=$("$xvfb" -a -s "-screen 0 ${screen}x24" "$ostrel" --data-dir "$out/data-$name" --frames 300 \
        --screenshot "$out/$name.png" --script "$here/$script" "$@" 2>&1) || { echo "$log"; exit 1; }
    echo "$log" | grep "script:"
    test -s "$out/$name.png" || { echo "no $name.png"; exit 1; }
    echo "$log" > "$out/$name.log"
}
run home 720x1280 debug-home.script --debug-menu
run general 720x1280 debug-open.script --debug-menu
run meta 720x1280 debug-meta.script --debug-menu
run board 720x1280 open-board.script --debug-menu
run general-landscape 1280x720 debug-open.script --debug-menu
# The settings file asks for it as the flag does.
mkdir -p "$out/data-setting"
echo "debug_menu = 1" > "$out/data-setting/settings"
run setting 720x1280 debug-open.script
grep -q "script: press DebugBadge" "$out/general.log" && grep -q "script: press MetaTab" "$out/meta.log" || exit 1
# The menu made every row (a row that cannot be made is logged by the menu).
! grep "DebugMenu\|DebugConfiguration" "$out"/*.log
