#!/bin/sh
# Re-records recorded demos after an intended change to the game or its stages.
# Every demo is an entry of tests/demo/demos.json: its input log, the harness
# arguments it starts with, its checkpoints, the stage it clears.
#
#   scripts/record-demo.sh [--pilot] [--build DIR] [NAME ...]
#   scripts/record-demo.sh --takeover N|stage:K [--build DIR] NAME
#
# Replays each named demo (all of them when no name is given) with varnel-replay
# and rewrites its checkpoints. --pilot first plays the demo's route again
# (route.txt beside its log) with varnel-demo-pilot and rewrites the log: use it
# when a stage changed so much that the old buttons no longer clear it.
# --takeover replays the one named demo in a window, as fast as it can, up to
# frame N or the first frame of stage K, and hands it to you: play on by hand
# to the demo's end and press Escape or close the window. The log becomes its
# first frames followed by what you played; then its checkpoints are rewritten.
# DIR defaults to build/.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
pilot=no
takeover=
build=$here/build
while [ $# -gt 0 ]; do
  case "$1" in
    --pilot) pilot=yes; shift ;;
    --takeover) takeover=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
build=$(cd "$build" && pwd)
if [ -n "$takeover" ] && { [ $# -ne 1 ] || [ "$pilot" = yes ]; }; then
  echo "record-demo: --takeover re-records exactly one demo, by hand, without --pilot" >&2
  exit 2
fi

# One line per selected demo: name, log, checkpoints, then its arguments, tab-separated.
entries=$(python3 - "$here/tests/demo/demos.json" "$@" <<'PY'
import json, sys
manifest, wanted = sys.argv[1], sys.argv[2:]
entries = json.load(open(manifest))
names = [e["name"] for e in entries]
for w in wanted:
    if w not in names:
        sys.exit(f"record-demo: no demo named {w} in {manifest} (there are: {', '.join(names)})")
for e in entries:
    if not wanted or e["name"] in wanted:
        print("\t".join([e["name"], e["log"], e["checkpoints"], *e["args"]]))
PY
)

echo "$entries" | while IFS="$(printf '\t')" read -r name log checkpoints args; do
  [ -n "$name" ] || continue
  # shellcheck disable=SC2086  # the arguments are words without spaces
  set -- $(echo "$args" | tr '\t' ' ')
  if [ "$pilot" = yes ]; then
    route=$(dirname "$here/$log")/route.txt
    echo "record-demo: $name: playing $route" >&2
    "$build/tools/demopilot/varnel-demo-pilot" --root "$build" "$@" "$route" "$here/$log"
  fi
  if [ -n "$takeover" ]; then
    # Run from the top of the repository with relative paths, so that the
    # log's header says how to replay it from any checkout.
    echo "record-demo: $name: replaying $log up to $takeover, then it is yours (Escape ends)" >&2
    root=$(realpath --relative-to="$here" "$build")
    (cd "$here" && "$build/varnel-replay" --root "$root" --input "$log" "$@" --takeover "$takeover" --record "$log" > /dev/null)
  fi
  echo "record-demo: $name: replaying $log" >&2
  "$build/varnel-replay" --root "$build" --input "$here/$log" "$@" --checkpoints "$here/$checkpoints" > /dev/null
  echo "record-demo: $name: $(wc -l < "$here/$checkpoints") checkpoints in $checkpoints" >&2
done
