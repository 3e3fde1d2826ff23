#!/usr/bin/env bash
# Measures the game's performance figures on this machine:
#   1. the benchmarks (frames of every scene and of the busiest screens
#      against the floor, stage loads, screen switches): BUILD_DIR/varnel_bench;
#   2. start-up to the first presented frame: varnel-replay running one
#      frame, the median of 15 whole process runs (start, first frame, exit);
#   3. peak resident memory: varnel-replay over the title, the world map
#      and every built stage, and the real varnel under the dummy drivers;
#   4. the load of the real game in a window: varnel under Xvfb, played
#      with xdotool, its processor time over 10 seconds.
#
#   scripts/bench.sh [BUILD_DIR] [-- BENCHMARK_OPTIONS...]
#
# Reads   BUILD_DIR (default build/): varnel, varnel-replay, varnel_bench, data/.
# Writes  nothing but temporary files, removed at the end; the report goes to
#         standard output. Exit 1 when a step could not run, 2 on bad
#         arguments. The targets are printed beside the figures; a missed
#         target does not change the exit status (figures vary by machine).
# BENCH_SKIP_XVFB=1 leaves out step 4.
set -uo pipefail

if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then sed -n "2,/^set -uo/p" "$0" | sed '$ d' | sed 's/^# \{0,1\}//'; exit 0; fi
repo=$(cd "$(dirname "$0")/.." && pwd)
build_arg=$repo/build
if [ $# -gt 0 ] && [ "$1" != "--" ]; then build_arg=$1; shift; fi
[ "${1:-}" = "--" ] && shift
build=$(cd "$build_arg" 2>/dev/null && pwd) || { echo "bench.sh: no build folder $build_arg" >&2; exit 2; }
for binary in varnel varnel-replay varnel_bench; do
  if [ ! -x "$build/$binary" ]; then
    echo "bench.sh: $build/$binary is missing; build the targets varnel varnel-replay varnel_bench" >&2
    exit 2
  fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/varnel-bench.XXXXXX")
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== 1. benchmarks (targets: busiest frame xFloor <= 4, screen switch < 200 us, stage load < 5000 us)"
"$build/varnel_bench" "$@" || { echo "bench.sh: varnel_bench failed" >&2; exit 1; }

echo
echo "== 2. start-up to the first presented frame (target < 150 ms)"
# Wall time, and processor time (user + system), which a busy machine
# inflates less.
times=()
cpus=()
for run in $(seq 15); do
  start=$(date +%s%N)
  /usr/bin/time -f '%U %S' -o "$work/cpu" "$build/varnel-replay" --root "$build" --frames 1 > /dev/null 2>&1 ||
    { echo "bench.sh: varnel-replay failed" >&2; exit 1; }
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
  cpus+=($(awk '{ printf "%d", 1000 * ($1 + $2) }' "$work/cpu"))
done
median() { printf '%s\n' "$@" | sort -n | sed -n 8p; }
echo "start-up, first frame and exit, median of 15 runs: $(median "${times[@]}") ms on the clock," \
     "$(median "${cpus[@]}") ms of processor time (fastest on the clock: $(printf '%s\n' "${times[@]}" | sort -n | head -1) ms)"

echo
echo "== 3. peak resident memory (target < 64 MB)"
peak_of() {  # the maximum resident set size in kB of a command
  if ! /usr/bin/time -f '%M' -o "$work/rss" "$@" > /dev/null 2> "$work/rss.err"; then
    echo "bench.sh: $* failed:" >&2; cat "$work/rss.err" >&2; exit 1
  fi
  tail -1 "$work/rss"
}
# Walks and shots, so the map and stages do some of everything.
printf 'U........*60\n...RF....*60\n.D..F....*60\n..L.F....*60\n' > "$work/walk.log"
for i in 1 2 3 4 5 6 7 8; do cat "$work/walk.log"; done > "$work/play.log"
starts="title map"
for stage in "$build"/data/stages/stage*.dat; do
  [ -e "$stage" ] || continue
  n=$(basename "$stage" .dat); starts="$starts stage:${n#stage}"
done
peak=0
for start in $starts; do
  kb=$(peak_of "$build/varnel-replay" --root "$build" --input "$work/play.log" --start "$start")
  echo "varnel-replay --start $start, 1920 frames: $((kb / 1024)) MB ($kb kB)"
  [ "$kb" -gt "$peak" ] && peak=$kb
done
(cd "$build" && exec ./varnel > /dev/null 2>&1) &
game=$!; started+=("$game")
sleep 3
hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status" 2>/dev/null)
kill "$game" 2>/dev/null; wait "$game" 2>/dev/null
echo "varnel, 3 seconds on the title under the dummy drivers: $(( ${hwm:-0} / 1024 )) MB (${hwm:-?} kB)"
echo "peak of the harness runs: $((peak / 1024)) MB"

[ "${BENCH_SKIP_XVFB:-0}" = 1 ] && exit 0
echo
echo "== 4. processor load in a real window under Xvfb, 10 seconds of play (target < 5 % of one core)"
if ! command -v Xvfb > /dev/null || ! command -v xdotool > /dev/null; then
  echo "bench.sh: Xvfb or xdotool is missing; skipped"; exit 0
fi
display=""
for n in $(seq 91 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "bench.sh: no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!; started+=("$xvfb")
sleep 1
export DISPLAY=$display
unset SDL_VIDEODRIVER
(cd "$build" && exec ./varnel > /dev/null 2>&1) &
game=$!; started+=("$game")
window=""
for try in $(seq 50); do
  window=$(xdotool search --name "Varnel" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "bench.sh: the game's window did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null
key() { xdotool key --delay 80 "$@" 2>/dev/null; }
# Through the splash, the title and the intro to the world map.
for i in 1 2 3 4 5; do key Return; sleep 0.6; done
sleep 1.5
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks); t0=$(date +%s%N)
# Ten seconds of walking on the map, with a shot now and then.
for step in Up Right Down Left Up Right Down Left Up Right; do
  xdotool keydown "$step" 2>/dev/null; sleep 0.7; xdotool keyup "$step" 2>/dev/null
  key space; sleep 0.2
done
after=$(ticks); t1=$(date +%s%N)
wall_ms=$(( (t1 - t0) / 1000000 ))
cpu_ms=$(( (after - before) * 1000 / hz ))
echo "varnel under Xvfb ($display, 1280x1024): $cpu_ms ms of processor time in $wall_ms ms:" \
     "$(awk -v c="$cpu_ms" -v w="$wall_ms" 'BEGIN { printf "%.1f", 100 * c / w }') % of one core"
