#!/bin/bash
# What is seen in a window is what replays headless, on a virtual X display
# (Xvfb):
#
#   scripts/check-window-replay.sh BUILD_DIR [watch|live|takeover]
#
# watch     (the default) plays the first seconds of stage 1's demo with
#           varnel-replay --window and compares every frame's screen hash
#           with the headless run, and that the window kept the game's pace.
# live      plays stage 1 by hand (--play): real key events from xdotool,
#           Escape to end; the recorded log, replayed headless, must draw the
#           same screen on every frame as the live session did, and passes
#           the demo test (Manifest/Demo.*) against the live checkpoints.
# takeover  replays stage 1's demo up to frame 240 and takes over by hand
#           (--takeover), the session ended as a closed window ends it
#           (SIGTERM); the recorded log begins with the demo's 240 frames
#           and replays frame for frame.
#
# The live modes compare what the live run wrote with --state against the
# headless replay, never timings: which frame a key reaches depends on how
# busy the machine is, and whatever it was is what the log records.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: check-window-replay.sh BUILD_DIR [watch|live|takeover]}" && pwd)
mode=${2:-watch}
case "$mode" in watch|live|takeover) ;; *) echo "check-window-replay: no mode $mode" >&2; exit 2 ;; esac
if [ "${VARNEL_UNDER_XVFB:-}" != 1 ]; then
  command -v xvfb-run > /dev/null || { echo "check-window-replay: xvfb-run is missing (package xvfb)" >&2; exit 1; }
  exec env VARNEL_UNDER_XVFB=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build" "$mode"
fi
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2> /dev/null || true; rm -rf "$work"' EXIT
replay=$build/varnel-replay
fail() { echo "check-window-replay: $mode: $*" >&2; exit 1; }
hashes() { python3 -c 'import json,sys; [print(json.loads(l)["frame"], json.loads(l)["hash"]) for l in open(sys.argv[1])]' "$1"; }
same_screens() {  # LIVE.jsonl HEADLESS.jsonl: the same frames, the same screen on each
  [ -s "$1" ] || fail "the live run wrote no state"
  if ! diff <(hashes "$1") <(hashes "$2") > "$work/diff"; then
    head -5 "$work/diff" >&2
    fail "the headless replay of the recorded log drew other screens than the live session"
  fi
}
# The frames of an input log, one line each, the comment lines left out.
expand() { python3 -c '
import sys
for line in open(sys.argv[1]):
    line = line.rstrip("\n")
    if not line or line.startswith("#"): continue
    columns, _, count = line.partition("*")
    for _ in range(int(count or 1)): print(columns.strip())' "$1"; }
# The window of the harness started last, given the keyboard's focus (there is
# no window manager to give it).
focus_game() {
  local window
  window=$(xdotool search --sync --name "Varnel" | head -n 1)
  xdotool windowfocus --sync "$window"
}
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
# Replays a recorded log headless with the command line its header gives.
replay_recorded() {  # LOG STATE
  local command
  command=$(sed -n 's/^# Replay: varnel-replay //p' "$1")
  [ -n "$command" ] || fail "$1 has no '# Replay:' header line"
  eval "\"$replay\" $command --state \"$2\"" > /dev/null
}
stage1=(--start stage:1 --set stageCleared=1000000000000000)

case "$mode" in
watch)
  args=(--root "$build" --input "$here/tests/demo/stage1/input.log" "${stage1[@]}" --frames 180 --every 1)
  "$replay" "${args[@]}" --state "$work/headless.jsonl" > /dev/null
  start=$(date +%s%N)
  "$replay" "${args[@]}" --window --state "$work/window.jsonl" > /dev/null
  elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if ! diff <(hashes "$work/headless.jsonl") <(hashes "$work/window.jsonl") > "$work/diff"; then
    head -5 "$work/diff" >&2
    fail "the window replay drew other screens than the headless one"
  fi
  # 180 frames of 16 ms: a window replay that did not keep the game's pace ran far too fast.
  (( elapsed_ms >= 2500 )) || fail "180 frames took ${elapsed_ms} ms; at the game's speed they take about 2900"
  echo "check-window-replay: 180 frames in a window (${elapsed_ms} ms), every screen as headless"
  ;;

live)
  "$replay" --root "$build" --play "${stage1[@]}" --record "$work/live.log" --state "$work/live.jsonl" \
    --checkpoints "$work/live-checkpoints.jsonl" --shot "20:$work/live.png" > /dev/null 2> "$work/live.err" &
  pid=$!
  focus_game
  sleep 0.5
  # Each key is held for many frames, so that even a starved session sees it
  # held in at least one of them.
  hold Up 0.8
  hold space 0.5
  xdotool keydown Right; sleep 0.5; xdotool keydown Left; sleep 0.5; xdotool keyup Left; xdotool keyup Right
  hold Down 0.5
  hold Escape 0.3
  status=0
  timeout 60 tail --pid="$pid" -f /dev/null || fail "Escape did not end the session"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/live.err" >&2; fail "the live session ended with status $status"; }
  # Every key reached the game, and Escape ended it on its last frame.
  expand "$work/live.log" > "$work/live.frames"
  for column in U F R L D; do
    grep -q "$column" "$work/live.frames" || fail "no frame of the recorded log holds $column"
  done
  [ "$(tail -n 1 "$work/live.frames")" = "........Q" ] || fail "the log does not end on the Escape frame"
  [ -s "$work/live.png" ] || fail "--shot wrote no picture in a live session"
  replay_recorded "$work/live.log" "$work/replay.jsonl"
  same_screens "$work/live.jsonl" "$work/replay.jsonl"
  [ "$(wc -l < "$work/live.frames")" -eq "$(wc -l < "$work/replay.jsonl")" ] || fail "the log and the session differ in length"
  # Held to the demo test like any recorded demo, against the live checkpoints.
  [ -x "$build/tests/varnel_tests" ] || fail "build varnel_tests first"
  printf '[{"name": "live", "log": "%s", "args": ["--start", "stage:1", "--set", "stageCleared=1000000000000000"], "checkpoints": "%s", "clears": null}]\n' \
    "$work/live.log" "$work/live-checkpoints.jsonl" > "$work/demos.json"
  (cd "$build" && VARNEL_DEMO_MANIFEST=$work/demos.json SDL_VIDEODRIVER=dummy \
     ./tests/varnel_tests --gtest_filter='Manifest/Demo.*' > "$work/demo-test.log" 2>&1) ||
    { tail -n 20 "$work/demo-test.log" >&2; fail "the demo test refused the recorded log"; }
  grep -q '\[  PASSED  \] 1 test' "$work/demo-test.log" || fail "the demo test did not run the recorded log"
  echo "check-window-replay: a live session of $(wc -l < "$work/live.frames") frames replays headless, every screen the same, and passes the demo test"
  ;;

takeover)
  demo=$here/tests/demo/stage1/input.log
  "$replay" --root "$build" --input "$demo" "${stage1[@]}" --takeover 240 --record "$work/take.log" \
    --state "$work/take.jsonl" > /dev/null 2> "$work/take.err" &
  pid=$!
  focus_game
  timeout 60 bash -c "until grep -q 'your turn' '$work/take.err'; do sleep 0.2; done" || fail "the player never got the game"
  hold Right 0.8
  hold space 0.5
  hold Up 0.5
  # SDL turns SIGTERM into the window's close event: the session ends as when
  # the player closes the window.
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/take.err" >&2; fail "the session ended with status $status"; }
  expand "$work/take.log" > "$work/take.frames"
  # Whole, then cut: head closing the pipe early would break expand's writes.
  expand "$demo" > "$work/demo.all"
  head -n 240 "$work/demo.all" > "$work/demo.frames"
  cmp -s <(head -n 240 "$work/take.frames") "$work/demo.frames" || fail "the recorded log does not begin with the demo's 240 frames"
  tail -n +241 "$work/take.frames" > "$work/played.frames"
  grep -q R "$work/played.frames" || fail "no frame after the takeover holds Right"
  grep -q '^# Frames 1 to 240 replay ' "$work/take.log" || fail "the header does not say where the player took over"
  replay_recorded "$work/take.log" "$work/replay.jsonl"
  same_screens "$work/take.jsonl" "$work/replay.jsonl"
  echo "check-window-replay: a takeover at frame 240 played $(( $(wc -l < "$work/take.frames") - 240 )) frames by hand; the log replays headless, every screen the same"
  ;;
esac
