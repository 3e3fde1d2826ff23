# Writes the site's service worker (sw.js, from web/sw.js.in) with the name
# and SHA-256 of every file it keeps, and a build name drawn from them all, so
# that any change to any file is a new build to the browsers that kept one.
#
#   cmake -DSITE=<folder> -DTEMPLATE=<sw.js.in> -DFILES=a,b,c -P site-version.cmake
foreach(var SITE TEMPLATE FILES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "site-version.cmake: ${var} is not set")
  endif()
endforeach()
set(entries "")
set(all "")
string(REPLACE "," ";" FILES "${FILES}")
foreach(name IN LISTS FILES)
  if(NOT EXISTS "${SITE}/${name}")
    message(FATAL_ERROR "site-version.cmake: ${SITE}/${name} is missing")
  endif()
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND entries "  '${name}': '${digest}',\n")
  string(APPEND all "${name} ${digest}\n")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 VARNEL_BUILD)
string(REGEX REPLACE ",\n$" "" VARNEL_FILES "${entries}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
message(STATUS "site-version.cmake: build ${VARNEL_BUILD}")
