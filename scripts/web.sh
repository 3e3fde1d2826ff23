#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ (index.html, index.js,
# index.wasm, index.data), offline from Debian's packages:
#
#  1. what the build needs, from Debian (scripts/install-deps.sh --web);
#  2. the game's data, by the native build's varnel_data target (build/);
#  3. SDL2 and SDL2_mixer for WebAssembly, from Debian's source packages of
#     the very versions the native build links (apt-get source, through a
#     private apt set-up in build-web/apt/ whose deb-src entries mirror the
#     machine's Debian archive; nothing under /etc is written), SDL2_mixer
#     with its own Ogg Vorbis decoder (stb_vorbis);
#  4. the game itself with emscripten, data/ preloaded.
#
# Emscripten's ports download from the internet, so none is used. Step 3's
# libraries are kept in build-web/ and rebuilt only when their version or
# build changes.
#
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve build-web/site/ on
#                             http://localhost:8000/ (PORT=... to change)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
serve=0
case "${1:-}" in
  --serve) serve=1 ;;
  "") ;;
  *) echo "usage: $0 [--serve]" >&2; exit 2 ;;
esac
jobs=$(nproc)
out=$top/build-web
sysroot=$out/sysroot
mkdir -p "$out"

bash scripts/install-deps.sh --web
# Each step's minutes, to see what the browser build costs CI.
step_start=$SECONDS
step() {
  local took=$((SECONDS - step_start))
  ((took < 5)) || printf 'web.sh: %s took %dm%02ds\n' "$1" $((took / 60)) $((took % 60))
  step_start=$SECONDS
}

# Debian's emscripten runs its JavaScript optimizer under node, which finds
# Debian's acorn only here.
export NODE_PATH=/usr/share/nodejs

echo "== game data (native build)"
native=${VARNEL_NATIVE_BUILD:-build}
# A build/ the play or test command configured serves as it is.
[ -f "$native/CMakeCache.txt" ] || cmake --preset play -B "$native"
cmake --build "$native" -j"$jobs" --target varnel_data
data=$(cd "$native" && pwd)/data
step "the game's data"

# The source package and version of an installed binary package.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }

# Where Debian's source of NAME=VERSION is unpacked in build-web/src/.
source_dir() {
  local upstream=${1#*=}
  upstream=${upstream#*:}
  echo "$out/src/${1%%=*}-${upstream%-*}"
}

# Unpacks Debian's sources of packages (NAME=VERSION ...) into build-web/src/
# once, through apt's private set-up in build-web/apt/ (scripts/debian-source.py:
# nothing under /etc is written; files an earlier version left there are
# removed). A directory counts only once fully unpacked, so an interrupted
# run unpacks it again.
fetch_sources() {
  local wanted missing=()
  for wanted; do
    [ -f "$(source_dir "$wanted")/.unpacked-${wanted#*=}" ] || missing+=("$wanted")
  done
  for wanted in "${missing[@]}"; do rm -rf "$(source_dir "$wanted")"; done
  python3 scripts/debian-source.py --apt-dir "$out/apt" --into "$out/src" "${missing[@]}"
  for wanted in "${missing[@]}"; do
    [ -d "$(source_dir "$wanted")" ] ||
      { echo "web.sh: apt-get source $wanted unpacked no $(source_dir "$wanted")" >&2; exit 1; }
    touch "$(source_dir "$wanted")/.unpacked-${wanted#*=}"
  done
}

# Builds and installs one CMake project for WebAssembly into the sysroot;
# again only when the project, its sources or its options change.
build_library() {
  local name=$1 project=$2 stamp
  shift 2
  stamp=$sysroot/.built-$name-$(echo "$project $*" | cat - "$project/CMakeLists.txt" | md5sum | cut -c1-12)
  [ -f "$stamp" ] && return 0
  rm -f "$sysroot"/.built-"$name"-*
  rm -rf "$out/lib-$name"
  emcmake cmake -S "$project" -B "$out/lib-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$out/lib-$name.log" ||
    { tail -n 30 "$out/lib-$name.log" >&2; exit 1; }
  { cmake --build "$out/lib-$name" -j"$jobs" && cmake --install "$out/lib-$name"; } >>"$out/lib-$name.log" ||
    { tail -n 30 "$out/lib-$name.log" >&2; exit 1; }
  touch "$stamp"
}

echo "== SDL2 and SDL2_mixer for WebAssembly"
sdl=$(source_of libsdl2-dev)
mixer=$(source_of libsdl2-mixer-dev)
fetch_sources "$sdl" "$mixer"
sdl_dir=$(source_dir "$sdl")
mixer_dir=$(source_dir "$mixer")
step "fetching the sources"
# SDL2 by our own short description of its emscripten build (web/sdl2/).
build_library sdl2 web/sdl2 -DSDL2_SOURCE="$sdl_dir"
step "SDL2"
# SDL2_mixer by its own build, Ogg Vorbis through its built-in decoder
# (stb_vorbis), every other format off.
build_library sdl2-mixer "$mixer_dir" \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_INSTALL=ON -DSDL2_DIR="$sysroot/lib/cmake/SDL2"
step "SDL2_mixer"

echo "== the game for WebAssembly"
emcmake cmake --preset web -DVARNEL_WEB_DATA="$data" >"$out/game.log" ||
  { cat "$out/game.log" >&2; exit 1; }
cmake --build --preset web -j"$jobs"
step "the game"
echo "web.sh: the page is in $out/site/"

if ((serve)); then
  port=${PORT:-8000}
  echo "web.sh: serving on http://localhost:$port/ (Ctrl+C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$out/site" "$port"
fi
