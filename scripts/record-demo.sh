#!/bin/sh
# Re-records the demo's checkpoints (tests/demo/checkpoints.jsonl) after an
# intended change to the game or its stages: replays tests/demo/input.log with
# varnel-replay and keeps every 300th frame, each scene change and the last frame.
#
#   scripts/record-demo.sh [--pilot] [BUILD_DIR]
#
# --pilot first plays the route again (tests/demo/route.txt) with
# varnel-demo-pilot and rewrites the input log: use it when a stage changed so
# much that the old buttons no longer clear it. BUILD_DIR defaults to build/.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
pilot=no
if [ "${1:-}" = "--pilot" ]; then pilot=yes; shift; fi
build=$(cd "${1:-$here/build}" && pwd)
demo="$here/tests/demo"
every=300

if [ "$pilot" = yes ]; then
  echo "record-demo: playing $demo/route.txt" >&2
  "$build/tools/stagegen/varnel-demo-pilot" --root "$build" "$demo/route.txt" "$demo/input.log"
fi

states=$(mktemp)
trap 'rm -f "$states" "$demo/checkpoints.jsonl.tmp"' EXIT
echo "record-demo: replaying $demo/input.log" >&2
"$build/varnel-replay" --root "$build" --input "$demo/input.log" --state "$states" --every 1 > /dev/null

python3 - "$states" "$demo/checkpoints.jsonl.tmp" "$every" <<'PY'
import json, sys
states, out, every = sys.argv[1], sys.argv[2], int(sys.argv[3])

def checkpoint(line):
    s = line["state"]
    player = s.get("player")
    return {
        "frame": line["frame"], "scene": line["scene"], "progress": line["progress"], "hash": line["hash"],
        "stage": s.get("stageNumber"), "screen": s.get("screen"),
        "player": player["box"] if isinstance(player, dict) else None,
        "walker": s.get("walker"),
    }

kept, previous, last = [], None, None
with open(states) as f:
    for text in f:
        line = json.loads(text)
        if line["frame"] % every == 0 or line["scene"] != previous:
            kept.append(checkpoint(line))
        previous, last = line["scene"], line
if last is not None and (not kept or kept[-1]["frame"] != last["frame"]):
    kept.append(checkpoint(last))
with open(out, "w") as f:
    for c in kept:
        f.write(json.dumps(c, sort_keys=True) + "\n")
print(f"record-demo: {len(kept)} checkpoints over {last['frame'] if last else 0} frames", file=sys.stderr)
PY
mv "$demo/checkpoints.jsonl.tmp" "$demo/checkpoints.jsonl"
