# How long a first build takes. Included by the top-level CMakeLists.txt
# before its targets, which it speeds up by varnel_speed_up_targets() once they
# all exist; it changes how targets compile, never what they compile.
# scripts/build-times.py shows where the time goes.
#
# - Release, the play build's type, optimises as RelWithDebInfo does (-O2, the
#   code every demo is checked against) but carries no debug information:
#   writing it is a good part of each compile and of each link. The dev preset
#   (RelWithDebInfo) is for debugging.
# - Nearly every source of the game includes nlohmann/json (through Scene.h and
#   Entity.h, for the harness's state lines), a large header-only library that
#   took more than half of each compile. It is precompiled once, with the
#   standard and SDL headers everyone uses, for the game library; the targets
#   built with the same flags (the game, the harness, the data tools) reuse
#   that. The replay harness and the tests do without: with the headers
#   precompiled, GCC 12 reports its false -Warray-bounds in std::string's
#   inlined copies in some of their sources (InputLog.cpp, soak_test.cpp),
#   which it keeps quiet when each source includes them. A target that shows
#   it after a change leaves the list below. CLI11 (header-only too, without
#   a compiled mode in Debian's 2.1) stays out: it defines objects that every
#   source including it constructs, which would cost every source seconds;
#   only the few mains that parse a command line include it.
# - No unity builds: the game's sources keep constants of the same name in
#   their anonymous namespaces, which clash in one translation unit.

if(NOT EMSCRIPTEN)
  set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
endif()

# ccache caches no compile that uses a precompiled header unless told to be
# sloppy about it; a build through ccache gains more from its cache.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(varnel_pch_default OFF)
else()
  set(varnel_pch_default ON)
endif()
option(VARNEL_PCH "Precompile the large headers every source includes" ${varnel_pch_default})

set(VARNEL_PCH_HEADERS
  <algorithm> <array> <cstdint> <cstdio> <cstring> <functional> <map> <memory> <optional> <string>
  <string_view> <utility> <vector> <SDL.h> <nlohmann/json.hpp>)

# varnel_precompile(<target> [headers...]): the common headers and the given
# ones, precompiled for <target>.
function(varnel_precompile target)
  if(VARNEL_PCH AND TARGET ${target})
    target_precompile_headers(${target} PRIVATE ${VARNEL_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# varnel_reuse_precompiled(<from> <target>...): executables of one source or
# two use the precompiled headers of the library they link.
function(varnel_reuse_precompiled from)
  if(VARNEL_PCH AND TARGET ${from})
    foreach(target ${ARGN})
      if(TARGET ${target})
        target_precompile_headers(${target} REUSE_FROM ${from})
      endif()
    endforeach()
  endif()
endfunction()

# Called once every target exists. The targets that reuse the game library's
# precompiled headers must compile with its flags and definitions (those that
# link it without adding any do): the game and the tools, the data tools first.
function(varnel_speed_up_targets)
  varnel_precompile(varnel_game)
  varnel_reuse_precompiled(varnel_game
    varnel varnel_toolcommon png2bmp mml sfx varnel_stagec stagec
    varnel_font fontgen varnel_art varnel-artgen varnel-contact-sheet varnel-demo-pilot)
endfunction()
