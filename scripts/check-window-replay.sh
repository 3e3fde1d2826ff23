#!/bin/bash
# A demo watched in a real window ends where the headless replay ends: plays
# the first seconds of stage 1's demo with varnel-replay --window on a virtual
# X display (Xvfb) and compares every frame's screen hash with the headless run.
#
#   scripts/check-window-replay.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: check-window-replay.sh BUILD_DIR}" && pwd)
command -v xvfb-run > /dev/null || { echo "check-window-replay: xvfb-run is missing (package xvfb)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=(--root "$build" --input "$here/tests/demo/stage1/input.log" --start stage:1
      --set stageCleared=1000000000000000 --frames 180 --every 1)

"$build/varnel-replay" "${args[@]}" --state "$work/headless.jsonl" > /dev/null
start=$(date +%s%N)
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/varnel-replay" "${args[@]}" --window --state "$work/window.jsonl" > /dev/null
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))

hashes() { python3 -c 'import json,sys; [print(json.loads(l)["frame"], json.loads(l)["hash"]) for l in open(sys.argv[1])]' "$1"; }
if ! diff <(hashes "$work/headless.jsonl") <(hashes "$work/window.jsonl") > "$work/diff"; then
  echo "check-window-replay: the window replay drew other screens than the headless one:" >&2
  head -5 "$work/diff" >&2
  exit 1
fi
# 180 frames of 16 ms: a window replay that did not keep the game's pace ran far too fast.
if (( elapsed_ms < 2500 )); then
  echo "check-window-replay: 180 frames took ${elapsed_ms} ms; at the game's speed they take about 2900" >&2
  exit 1
fi
echo "check-window-replay: 180 frames in a window (${elapsed_ms} ms), every screen as headless"
