#!/usr/bin/env bash
# Installs the Debian packages the game needs, with apt-get (through sudo
# unless run as root), with what they depend on and recommend (apt's default).
# Safe to run again, or after an interrupted run: only what is missing is
# installed, and an install that was cut short is finished first.
#
#   scripts/install-deps.sh          everything: the game, its tests, benchmarks,
#                                    sanitizer and fuzz builds, the install checks
#   scripts/install-deps.sh --play   only what building and running the game needs
#   scripts/install-deps.sh --web    what building the game for the browser needs
#                                    (scripts/web.sh), which includes --play
set -euo pipefail
# Building the game and compiling its data from assets/.
play=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  libvorbis-dev libogg-dev libpng-dev zlib1g-dev
  libebur128-dev
  nlohmann-json3-dev libcli11-dev
)
# Building it for the browser: the compiler, and dpkg-source to unpack
# Debian's sources of SDL2 and SDL2_mixer; python3 serves the page.
web=(
  emscripten dpkg-dev python3
)
# Testing, measuring and checking it (the browser build in a real browser too).
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  vorbis-tools xvfb xdotool x11-apps
  clang libclang-rt-14-dev clang-format python3
  desktop-file-utils appstream
  chromium gpg
)
case "${1:-}" in
  --play) packages=("${play[@]}") ;;
  --web) packages=("${play[@]}" "${web[@]}") ;;
  "") packages=("${play[@]}" "${web[@]}" "${test[@]}") ;;
  *) echo "usage: $0 [--play|--web]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  # An apt-get install stopped half-way leaves dpkg waiting to be finished,
  # and apt refuses to install more until it is.
  if [ -n "$(dpkg --audit 2>/dev/null)" ]; then
    echo "install-deps.sh: an earlier install was interrupted; finishing it (dpkg --configure -a)"
    DEBIAN_FRONTEND=noninteractive $SUDO dpkg --configure -a
  fi
  echo "install-deps.sh: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
