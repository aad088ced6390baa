#!/bin/sh
# In a window: the board after the Reed Bed's first generation ran out, with the oil's countdown
# on the energy counter and the bed's skip button. A first headless start makes the profile; its
# Reed Bed is then left one reed, the digest rewritten, and the window run taps it empty.
# Usage: producer-skip-test.sh OSTREL DATA_DIR SCREENSHOT OPEN_SCRIPT SKIP_SCRIPT XVFB_RUN
ostrel=$1 data=$2 shot=$3 open=$4 skip=$5 xvfb=$6
rm -rf "$data" "$shot"
first=$("$ostrel" --headless --frames 240 --data-dir "$data" --script "$open" 2>&1) || { echo "$first"; exit 1; }
python3 - "$data/json_save" <<'PY' || exit 1
import hashlib, json, sys
path = sys.argv[1]
raw = open(path, "rb").read()
save = json.loads(raw.decode("utf-8-sig"))
for item in save["items"]:
    if item["id"] == 31001:
        for component in item["components"]:
            if component["_t"].startswith("StackableComponentNode"):
                component["count"] = 1
text = ("\ufeff" if raw.startswith(b"\xef\xbb\xbf") else "") + json.dumps(save, separators=(",", ":"))
data = text.encode("utf-8")
open(path, "wb").write(data)
open(path + ".digest", "w").write("sha256 " + hashlib.sha256(data).hexdigest() + "\n")
PY
out=$("$xvfb" -a -s '-screen 0 720x1280x24' "$ostrel" --data-dir "$data" --frames 240 --screenshot "$shot" \
  --script "$skip" 2>&1) || { echo "$out"; exit 1; }
echo "$out" | grep "script:"
echo "$out" | grep -q "script: slot 2,6 ReedBed1 open" && test -s "$shot"
