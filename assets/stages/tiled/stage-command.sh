#!/bin/sh
# What the Tiled project's commands run (varnel.tiled-project, one folder up),
# on the file open in Tiled:
#
#   stage-command.sh check FILE.tmj   check it and compile it, writing nothing
#   stage-command.sh play FILE.tmj    the same, then play it in a window
#
# "check" prints the checker's findings, each naming the file, the screen and
# the cell, and one line saying how it went. "play" compiles the stage into a
# private copy of the built data (BUILD/tiled-play/, the other stages and
# every picture and sound linked from BUILD/data/), so the build's own data
# is left alone, and starts varnel-replay --play on it, with the progress the
# stage's demo in tests/demo/demos.json starts with, on its start screen:
# Tiled does not tell a command which part of the map is in view. The run is
# kept as BUILD/tiled-play/last-run.log, an input log that replays it.
# BUILD is $VARNEL_BUILD, or build/ at the top of the repository.
set -u
say() { echo "varnel: $*"; }
[ $# -eq 2 ] && { [ "$1" = check ] || [ "$1" = play ]; } || { say "usage: stage-command.sh check|play FILE.tmj" >&2; exit 2; }
action=$1
file=$2
repo=$(cd "$(dirname "$0")/../../.." && pwd)
build=${VARNEL_BUILD:-$repo/build}
stagec=$build/tools/stagec/stagec
replay=$build/varnel-replay
leaf=$(basename "$file")
case "$leaf" in
  *.tmj) ;;
  *) say "$leaf: open a stage (stage<N>.tmj) or the world map (map.tmj), not a tileset or another file"; exit 2 ;;
esac
[ -f "$file" ] || { say "$file: no such file (save it first)"; exit 2; }
[ -x "$stagec" ] || { say "$stagec is missing: build it first (cmake --build $build --target stagec)"; exit 2; }

# The world map or a stage, and which stage: the map's "stage" property, or
# the number in the file's name.
if [ "$leaf" = map.tmj ]; then
  kind=map
  number=
else
  kind=stage
  number=$(python3 -c '
import json, re, sys
path = sys.argv[1]
try:
    tmj = json.load(open(path))
except (OSError, ValueError) as e:
    sys.exit(f"varnel: {path}: not a Tiled JSON map: {e}")
for p in tmj.get("properties", []):
    if p.get("name") == "stage" and isinstance(p.get("value"), int):
        print(p["value"]); sys.exit()
m = re.fullmatch(r"stage([0-9]+)\.tmj", path.rsplit("/", 1)[-1])
if not m:
    sys.exit(f"varnel: {path}: no \"stage\" map property and no number in the file name (stage<N>.tmj)")
print(int(m.group(1)))' "$file") || exit 2
fi

# Check, then compile: the compiler refuses what the game could not play.
if [ "$kind" = map ]; then
  "$stagec" check --map "$file" || { say "$leaf: the checker found errors (above); nothing played"; exit 1; }
else
  "$stagec" check "$file" || { say "$leaf: the checker found errors (above); nothing played"; exit 1; }
fi
play=$build/tiled-play
mkdir -p "$play" || exit 1
target=$(mktemp "$play/compiled.XXXXXX") || exit 1
trap 'rm -f "$target"' EXIT
"$stagec" "$kind" "$file" "$target" || { say "$leaf: it does not compile (above)"; exit 1; }
if [ "$action" = check ]; then
  say "$leaf: checked and compiled${number:+ as stage $number}: no errors"
  exit 0
fi

# A data tree that is the build's with this file compiled in.
[ -x "$replay" ] && [ -d "$build/data/stages" ] ||
  { say "$replay or $build/data is missing: build the game first (cmake --build $build --target varnel-replay)"; exit 2; }
rm -rf "$play/data"
mkdir -p "$play/data/stages"
for entry in "$build/data"/*; do
  [ "$(basename "$entry")" = stages ] || ln -s "$entry" "$play/data/"
done
for entry in "$build/data/stages"/*; do ln -s "$entry" "$play/data/stages/"; done
if [ "$kind" = map ]; then
  rm -f "$play/data/stages/map.dat"; mv "$target" "$play/data/stages/map.dat"
  set -- --start map
else
  rm -f "$play/data/stages/stage$number.dat"; mv "$target" "$play/data/stages/stage$number.dat"
  # The progress the stage's demo starts with: what a player has there.
  args=$(python3 -c '
import json, sys
manifest, number = sys.argv[1], int(sys.argv[2])
try:
    entries = json.load(open(manifest))
except (OSError, ValueError):
    entries = []
for e in entries:
    args = e.get("args", [])
    if e.get("clears") == number and args[:2] == ["--start", f"stage:{number}"]:
        print(" ".join(args)); break' "$repo/tests/demo/demos.json" "$number")
  if [ -z "$args" ]; then
    say "stage $number has no demo in tests/demo/demos.json: playing it with a new game's progress"
    args="--start stage:$number"
  fi
  # shellcheck disable=SC2086  # the manifest's arguments are words without spaces
  set -- $args
fi
say "playing $leaf${number:+ (stage $number)} from its start screen: Escape or closing the window ends it"
"$replay" --root "$play" --play "$@" --record "$play/last-run.log" > /dev/null
status=$?
[ -f "$play/last-run.log" ] && say "the run is kept in $play/last-run.log (its first lines say how to replay it)"
exit $status
