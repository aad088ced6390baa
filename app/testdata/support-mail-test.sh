#!/bin/sh
# The save-data corruption menu of a run whose account requests fail twice: a picture of it,
# then, after a start that loaded the account, its contact button pressed with the mouse by a script, and the support address the
# desktop opener received, recorded by a stand-in opener first on PATH.
# Usage: support-mail-test.sh OSTREL DATA_DIR SCRIPT SCREENSHOT
ostrel=$1 data=$2 script=$3 shot=$4
rm -rf "$data" "$shot"
mkdir -p "$data/bin"
cat > "$data/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$#" > "$(dirname "$0")/argc.tmp" && mv "$(dirname "$0")/argc.tmp" "$(dirname "$0")/argc"
printf '%s' "$1" > "$(dirname "$0")/url.tmp" && mv "$(dirname "$0")/url.tmp" "$(dirname "$0")/url"
OPENER
chmod +x "$data/bin/xdg-open"
# A first start loads the account, so the preferences know the last user id.
"$ostrel" --headless --frames 60 --data-dir "$data/run" >/dev/null 2>&1 || { echo "the first start failed"; exit 1; }
export OSTREL_TEST_ACCOUNT_ERRORS=2
"$ostrel" --frames 90 --screenshot "$shot" --data-dir "$data/shot" >/dev/null 2>&1 && test -s "$shot" ||
  { echo "no picture of the menu"; exit 1; }
out=$(PATH="$data/bin:$PATH" "$ostrel" --headless --frames 3000 --data-dir "$data/run" --script "$script" 2>&1) ||
  { echo "$out"; exit 1; }
echo "$out" | grep -q "gave up" && { echo "$out"; echo "the script gave up"; exit 1; }
for _ in 1 2 3 4 5 6 7 8 9 10; do [ -f "$data/bin/url" ] && [ -f "$data/bin/argc" ] && break; sleep 0.5; done
[ "$(cat "$data/bin/argc" 2>/dev/null)" = 1 ] || { echo "the opener did not get exactly one argument"; exit 1; }
url=$(cat "$data/bin/url")
echo "$url"
expected='mailto:support@mirewick.example?subject=Ostrel%20-%20Issue%20%28Save%20Data%20Corrupted%29%20%28Ref%3A%29%20%28en%29&body=Something%20went%20wrong%20with%20my%20saved%20game.'
case "$url" in
  "$expected"*UserID%3A%20OfflineUserId%0ADevice%3A%20*) ;;
  *) echo "unexpected address"; exit 1 ;;
esac
