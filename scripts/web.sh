#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ (index.html,
# varnel.js, varnel.wasm, varnel.data), offline from Debian's packages:
#
#  1. what the build needs, from Debian (scripts/install-deps.sh --web);
#  2. the game's data, by the native build's varnel_data target (build/);
#  3. SDL2 and SDL2_mixer for WebAssembly, from Debian's source packages of
#     the very versions the native build links (apt-get source; a deb-src
#     entry for the configured Debian archive is added when none is there),
#     SDL2_mixer with its own Ogg Vorbis decoder (stb_vorbis);
#  4. the game itself with emscripten, data/ preloaded.
#
# Emscripten's ports download from the internet, so none is used. Steps 3's
# libraries are kept in build-web/ and rebuilt only when their version changes.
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

# Debian's emscripten runs its JavaScript optimizer under node, which finds
# Debian's acorn only here.
export NODE_PATH=/usr/share/nodejs
# The compiler's cache is the system one, frozen; the build writes nothing there.

echo "== game data (native build)"
native=${VARNEL_NATIVE_BUILD:-build}
[ -f "$native/CMakeCache.txt" ] ||
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_TESTS=OFF -DVARNEL_BENCH=OFF -DVARNEL_FUZZ=OFF
cmake --build "$native" -j"$jobs" --target varnel_data
data=$(cd "$native" && pwd)/data

# A deb-src entry beside each configured entry of this release's Debian
# archive, so that apt-get source finds the sources of what is installed.
add_deb_src() {
  local codename as_root=()
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  local sources=() lists=()
  for f in /etc/apt/sources.list.d/*.sources; do [ -f "$f" ] && sources+=("$f"); done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && lists+=("$f"); done
  {
    # deb822 stanzas: the same stanza with Types: deb-src.
    ((${#sources[@]})) && awk -v codename="$codename" '
      BEGIN { RS = ""; ORS = "\n\n" }
      $0 ~ /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && $0 ~ ("(^|\n)Suites:[^\n]*" codename) &&
      $0 !~ /(^|\n)Enabled:[ \t]*no/ {
        out = ""
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^#/) continue
          if (lines[i] ~ /^Types:/) lines[i] = "Types: deb-src"
          out = out lines[i] "\n"
        }
        printf "%s\n", out
      }' "${sources[@]}"
    true
  } | "${as_root[@]}" tee /etc/apt/sources.list.d/varnel-deb-src.sources >/dev/null
  {
    # One-line entries: deb becomes deb-src.
    ((${#lists[@]})) && grep -h -E "^deb[[:space:]].*[[:space:]]$codename([-[:space:]]|$)" "${lists[@]}" |
      sed -E 's/^deb([[:space:]])/deb-src\1/'
    true
  } | "${as_root[@]}" tee /etc/apt/sources.list.d/varnel-deb-src.list >/dev/null
  "${as_root[@]}" apt-get update -qq
}

# The source package and version of an installed binary package.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }

# Unpacks Debian's source of an installed package into build-web/src/ once;
# prints the directory.
fetch_source() {
  local wanted=$1 name version dir
  name=${wanted%%=*}
  version=${wanted#*=}
  dir=$out/src/$name-${version%%-*}
  version=${version#*:}
  if [ ! -f "$dir/.unpacked-$version" ]; then
    mkdir -p "$out/src"
    rm -rf "$dir"
    if ! (cd "$out/src" && apt-get source --print-uris "$wanted" 2>/dev/null | grep -q "'"); then
      add_deb_src >&2
    fi
    (cd "$out/src" && apt-get source -qq "$wanted" >&2)
    # apt-get source names the directory after the upstream version.
    local unpacked
    unpacked=$(cd "$out/src" && ls -d "$name-${version%%-*}"* 2>/dev/null | head -n1 || true)
    [ -n "$unpacked" ] || { echo "web.sh: $wanted did not unpack" >&2; exit 1; }
    [ "$out/src/$unpacked" = "$dir" ] || mv "$out/src/$unpacked" "$dir"
    touch "$dir/.unpacked-$version"
  fi
  echo "$dir"
}

# Builds one CMake project for WebAssembly into the sysroot, once per version.
build_library() {
  local name=$1 dir=$2 stamp
  shift 2
  stamp=$sysroot/.built-$name-$(basename "$dir")
  [ -f "$stamp" ] && return 0
  emcmake cmake -S "$dir" -B "$out/lib-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$out/lib-$name.log"
  cmake --build "$out/lib-$name" -j"$jobs" >>"$out/lib-$name.log"
  cmake --install "$out/lib-$name" >>"$out/lib-$name.log"
  touch "$stamp"
}

echo "== SDL2 and SDL2_mixer for WebAssembly"
sdl_dir=$(fetch_source "$(source_of libsdl2-dev)")
mixer_dir=$(fetch_source "$(source_of libsdl2-mixer-dev)")
# The browser is SDL's only video and audio device here: no threads (a page
# needs no special headers to run it), no other subsystems than the game uses.
build_library sdl2 "$sdl_dir" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
# Ogg Vorbis through the decoder built into SDL_mixer; every other format off.
build_library sdl2-mixer "$mixer_dir" \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_INSTALL=ON

echo "== the game for WebAssembly"
emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
  -DVARNEL_WEB_SYSROOT="$sysroot" -DVARNEL_WEB_DATA="$data" -DVARNEL_WEB_SITE="$out/site" >/dev/null
cmake --build "$out/game" -j"$jobs"
echo "web.sh: the page is in $out/site/"

if ((serve)); then
  port=${PORT:-8000}
  echo "web.sh: serving on http://localhost:$port/ (Ctrl+C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$out/site" "$port"
fi
