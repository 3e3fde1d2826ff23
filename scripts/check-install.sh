#!/usr/bin/env bash
# Checks the game as a distribution would package it and a player would start
# it: validates the desktop entry and the AppStream metainfo, installs a build
# into a temporary prefix, and starts the installed game headless, from an
# empty folder, the way its desktop entry does; starts varnel-practice the
# same way and replays the run it leaves.
#
#   scripts/check-install.sh [BUILD_DIR]
#
# Reads   BUILD_DIR (default build/), built: the game and its data.
# Writes  nothing outside a temporary folder, removed at the end.
# Exit    0 when every check passes; 1 otherwise, with what failed on
#         standard error; 2 when a validator or the build is missing.
set -uo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" 2>/dev/null && pwd) || { echo "check-install: no build folder ${1:-}" >&2; exit 2; }
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" > /dev/null || { echo "check-install: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done
for binary in varnel varnel-replay; do
  [ -x "$build/$binary" ] || { echo "check-install: build the game first: $build/$binary is missing" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/varnel-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "check-install: $*" >&2; failed=1; }

app=org.varnel.Varnel
desktop-file-validate "$repo/dist/$app.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$repo/dist/$app.metainfo.xml" > "$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "the AppStream metainfo does not validate"; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; exit 1; }
expected=(
  bin/varnel share/varnel/data/sounds/beep.wav share/varnel/data/icon.bmp
  bin/varnel-practice libexec/varnel/varnel-replay share/varnel/practice-starts.txt share/man/man6/varnel-practice.6
  share/applications/$app.desktop share/metainfo/$app.metainfo.xml share/man/man6/varnel.6
  share/doc/varnel/LICENSE
)
for size in 16 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$app.png"); done
for file in "${expected[@]}"; do [ -f "$prefix/$file" ] || fail "not installed: $file"; done
desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "the installed desktop entry does not validate"

# Plays the installed game under the dummy drivers from an empty folder:
# started as COMMAND..., stopped after 2 seconds with SIGTERM, which SDL
# turns into a window close, so a game that started quits with status 0.
play() {
  local name=$1; shift
  local folder=$work/$name
  mkdir -p "$folder"
  touch "$work/$name.before"
  (cd "$folder" && PATH="$prefix/bin:$PATH" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     timeout --preserve-status -s TERM 2 "$@" > "$work/$name.out" 2> "$work/$name.err")
  local status=$?
  if [ "$status" -ne 0 ] || ! grep -q 'Current chunk' "$work/$name.out" || grep -q 'cannot load' "$work/$name.err"; then
    fail "$name: the installed game did not start and play (status $status):"
    head -n 20 "$work/$name.out" "$work/$name.err" >&2
  fi
  [ -z "$(ls -A "$folder")" ] || fail "$name: the game wrote into the folder it was started in"
  [ -z "$(find "$prefix" -newer "$work/$name.before" -print -quit)" ] || fail "$name: the game wrote into its installation"
}

# As a player types it: the launcher on the PATH.
play from-path varnel
# As a desktop starts it: the Exec line of the installed entry, which takes
# no field codes, split into words.
read -r -a exec_line <<< "$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app.desktop")"
play from-desktop-entry "${exec_line[@]}"

# Practice: varnel-practice 7 from an empty folder, under the dummy drivers,
# stopped after 2 seconds as a closed window stops it. It makes the runs
# folder, prints the run's path, and the run replays with the installed
# harness by the command in its header, on stage 7 with the demo's progress.
practice=$work/practice
mkdir -p "$practice"
(cd "$practice" && PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$work/xdg" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
   timeout --preserve-status -s TERM 2 varnel-practice 7 > "$work/practice.out" 2> "$work/practice.err")
status=$?
run=$(head -n 1 "$work/practice.out")
if [ "$status" -ne 0 ] || [ ! -f "$run" ] || [ "$(dirname "$run")" != "$work/xdg/varnel/runs" ]; then
  fail "varnel-practice 7 did not leave a run in \$XDG_DATA_HOME/varnel/runs/ and print its path (status $status):"
  cat "$work/practice.out" "$work/practice.err" >&2
else
  replay_args=$(sed -n 's/^# Replay: varnel-replay //p' "$run")
  eval "\"$prefix/libexec/varnel/varnel-replay\" $replay_args --state \"$work/practice.jsonl\"" > /dev/null 2>&1 ||
    fail "the practice run does not replay with the installed harness"
  python3 - "$work/practice.jsonl" "$run" <<'PY' || fail "the practice run did not replay stage 7 with its demo's progress"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
frames = sum(int((l.strip().partition("*")[2]) or 1) for l in open(sys.argv[2]) if l.strip() and not l.startswith("#"))
last = lines[-1]
assert len(lines) == frames > 0, (len(lines), frames)
assert last["scene"] == "Stage" and last["state"]["stageNumber"] == 7, last["scene"]
assert last["progress"]["stageCleared"] == "1111111000000000" and last["progress"]["maxHealth"] == 4, last["progress"]
PY
fi
[ -z "$(ls -A "$practice")" ] || fail "varnel-practice wrote into the folder it was started in"
"$prefix/bin/varnel-practice" 99 2> /dev/null
[ $? -eq 2 ] || fail "varnel-practice 99 (no such stage) did not end with status 2"

# The game binary itself, started where there is no data/, says where it looked.
mkdir -p "$work/elsewhere"
elsewhere=$(cd "$work/elsewhere" && pwd -P)
game=$(find "$prefix" -type f -path '*/varnel/varnel' -perm -u+x | head -n 1)
(cd "$elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" > "$work/elsewhere.out" 2> "$work/elsewhere.err")
status=$?
[ "$status" -eq 1 ] || fail "the game without data/ ended with status $status, not 1"
grep -qF "no data/ folder in $elsewhere," "$work/elsewhere.err" ||
  { cat "$work/elsewhere.err" >&2; fail "the game without data/ did not say where it looked"; }

[ "$failed" -eq 0 ] && echo "check-install: validated, installed into a temporary prefix, started from the PATH and the desktop entry; varnel-practice left a run that replays"
exit "$failed"
