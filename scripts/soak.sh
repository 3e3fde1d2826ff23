#!/usr/bin/env bash
# The long soak: plays the game headless through the replay harness for
# FRAMES frames of seeded random input and checks that it neither crashes nor
# grows.
#
#   scripts/soak.sh FRAMES SEED [BUILD_DIR]
#
# Reads   BUILD_DIR/varnel-replay and BUILD_DIR/data (BUILD_DIR defaults to build/).
# Writes  nothing outside a temporary folder; the input log is kept there
#         only when the run fails (its path is printed).
# Output  one progress line every 20000 frames, then a summary: frames run,
#         frame-counter wraps, frames spent in each scene, resident memory at
#         the start (frame FRAMES/10) and the end, and the verdict.
# Exit    0 when the harness ran every frame with status 0 and resident
#         memory grew by at most SOAK_RSS_SLACK_KB (default 4096) between
#         the two samples; 1 otherwise; 2 on bad arguments.
#
# The run starts on the ending, which leads to the results and the title, so
# one run meets every scene. The input is random but biased so that play
# goes on from there: Start taps leave the title, intro and results; walks
# (most often upwards) cross the world map into stages; fire and walks fill
# the stages; the player has one health box (every continue refills only
# that) and long idle spells let the enemies bring the game over screen. The
# quit column is never pressed. The same FRAMES and SEED give the same input.
#
# From a sanitizer build (-DVARNEL_SANITIZE=ON) AddressSanitizer and
# LeakSanitizer check the whole run; their findings fail it.
set -uo pipefail

usage() { sed -n "2,/^set -uo/p" "$0" | sed "$ d" | sed 's/^# \{0,1\}//'; }
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then usage; exit 0; fi
if [ $# -lt 2 ] || ! [[ $1 =~ ^[0-9]+$ ]] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "soak.sh: expected FRAMES SEED [BUILD_DIR], both whole numbers (--help for more)" >&2
  exit 2
fi
frames=$1
seed=$2
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${3:-$repo/build}" 2>/dev/null && pwd) || { echo "soak.sh: no build folder ${3:-$repo/build}" >&2; exit 2; }
replay=$build/varnel-replay
if [ ! -x "$replay" ] || [ ! -d "$build/data" ]; then
  echo "soak.sh: $build has no varnel-replay or data/; build the targets varnel-replay and varnel_data" >&2
  exit 2
fi
slack=${SOAK_RSS_SLACK_KB:-4096}

work=$(mktemp -d "${TMPDIR:-/tmp}/varnel-soak.XXXXXX")
keep=0
cleanup() { [ "$keep" = 1 ] || rm -rf "$work"; }
trap cleanup EXIT

# The input log: one line per frame, columns UDLRFASTQ, runs as "*N".
awk -v frames="$frames" -v seed="$seed" '
function line(u, d, l, r, f, a, s, t) {
  return (u ? "U" : ".") (d ? "D" : ".") (l ? "L" : ".") (r ? "R" : ".") \
         (f ? "F" : ".") (a ? "A" : ".") (s ? "S" : ".") (t ? "T" : ".") "."
}
function emit(text, n) {
  if (n > frames - written) n = frames - written
  if (n <= 0) return
  print (n == 1 ? text : text "*" n)
  written += n
}
function pick(n) { return int(rand() * n) }
BEGIN {
  srand(seed)
  written = 0
  while (written < frames) {
    roll = pick(100)
    if (roll < 40) {
      # A walk, upwards most often (stage entrances are entered going up),
      # firing on some of them.
      dir = pick(10); dir = dir < 4 ? 0 : dir < 6 ? 1 : dir < 8 ? 2 : 3
      fire = pick(2)
      emit(line(dir == 0, dir == 1, dir == 2, dir == 3, fire, 0, 0, 0), 16 + pick(100))
    } else if (roll < 55) {
      # A burst of shots: fire on and off.
      for (k = pick(8) + 2; k > 0; k--) { emit(line(0, 0, 0, 0, 1, 0, 0, 0), 2 + pick(6)); emit(line(0, 0, 0, 0, 0, 0, 0, 0), 4 + pick(10)) }
    } else if (roll < 67) {
      # A Start tap: leaves the title, intro and results; pauses a stage or
      # takes it out of pause.
      emit(line(0, 0, 0, 0, 0, 0, 0, 1), 1 + pick(3)); emit(line(0, 0, 0, 0, 0, 0, 0, 0), 10 + pick(30))
    } else if (roll < 72) {
      # Select or A: the game over menu and the map.
      emit(line(0, 0, 0, 0, 0, pick(2), pick(2), 0), 1 + pick(4)); emit(line(0, 0, 0, 0, 0, 0, 0, 0), 5 + pick(20))
    } else if (roll < 80) {
      # Diagonal walking.
      emit(line(pick(2), 0, pick(2), pick(2), pick(2), 0, 0, 0), 10 + pick(60))
    } else {
      # Standing still, long enough for timers and for the enemies.
      emit(line(0, 0, 0, 0, 0, 0, 0, 0), 30 + pick(400))
    }
  }
}' > "$work/input.log"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$repo/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The state lines go through a pipe to a small reader that keeps only what
# the verdict needs; the whole record of a long run would be gigabytes.
mkfifo "$work/state"
awk -v every=20000 -v total="$frames" -v at="$work/at" '
{
  match($0, /"frame":[0-9]+/); frame = substr($0, RSTART + 8, RLENGTH - 8) + 0
  match($0, /"counter":[0-9]+/); counter = substr($0, RSTART + 10, RLENGTH - 10) + 0
  match($0, /"scene":"[A-Za-z]+"/); scene = substr($0, RSTART + 9, RLENGTH - 10)
  if (counter < last) wraps++
  last = counter
  spent[scene]++
  if (scene != previous && scene != "transition") entries[scene]++
  if (scene != "transition") previous = scene
  if (frame % 1000 == 0) { print frame > at; close(at) }
  if (frame % every == 0) { printf "soak: frame %d of %d, %s\n", frame, total, scene > "/dev/stderr"; fflush("/dev/stderr") }
}
END {
  printf "frames %d\nwraps %d\n", frame, wraps
  for (s in spent) printf "scene %s %d %d\n", s, spent[s], entries[s]
}' < "$work/state" > "$work/summary" &
reader=$!

"$replay" --root "$build" --input "$work/input.log" --frames "$frames" --state "$work/state" \
  --start ending --set maxHealth=1 --set health=1 \
  > "$work/stdout" 2> "$work/stderr" &
game=$!

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
# Resident memory once a tenth of the run has passed (every scene and stage
# met so far is loaded by then), and then as late as the process is seen.
first=""
latest=""
tenth=$((frames / 10))
while kill -0 "$game" 2>/dev/null; do
  now=$(rss "$game")
  [ -n "$now" ] && latest=$now
  at=$(cat "$work/at" 2>/dev/null || echo 0)
  if [ -z "$first" ] && [ -n "$now" ] && [ "${at:-0}" -ge "$tenth" ]; then first=$now; echo "soak: resident memory at frame $at: $now kB" >&2; fi
  sleep 0.2
done
wait "$game"; status=$?
wait "$reader"

echo "soak: seed $seed, $frames frames requested"
cat "$work/summary"
echo "rss_start_kb ${first:-unknown}"
echo "rss_end_kb ${latest:-unknown}"

failed=0
if [ "$status" != 0 ]; then
  echo "soak: FAIL: varnel-replay exited with status $status"; failed=1
fi
ran=$(awk '/^frames/ { print $2 }' "$work/summary")
if [ "${ran:-0}" != "$frames" ]; then
  echo "soak: FAIL: the harness stopped after ${ran:-0} of $frames frames"; failed=1
fi
if grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/stderr"; then
  echo "soak: FAIL: sanitizer findings:"; grep -E -A20 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/stderr" | head -60
  failed=1
fi
if [ -n "$first" ] && [ -n "$latest" ] && [ $((latest - first)) -gt "$slack" ]; then
  echo "soak: FAIL: resident memory grew from $first kB to $latest kB (more than $slack kB)"; failed=1
fi
if [ "$failed" = 1 ]; then
  keep=1
  echo "soak: input log, game output and state summary kept in $work"
  exit 1
fi
echo "soak: OK"
