# How the build finds the game's data: from the game's own tables in
# src/info, the one list of what the game loads. Sounds come from SoundNames
# and musics from MusicNames (src/info/SoundInfo.h), pictures from ArtFiles
# (src/info/ArtManifest.h); each named file gets one rule that runs its tool,
# so only what changed is built again. A table naming a source that does not
# exist stops the configuration with the file and the table named.

# varnel_table_strings(<var> <header> <table>)
#
# The quoted strings of the constexpr table <table> in <header>, in order,
# from "<table>[] = {" to the first ';' after it. Re-configures when the
# header changes.
function(varnel_table_strings var header table)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(READ ${header} text)
  string(REGEX MATCH "${table}\\[\\] = {[^;]*}" body "${text}")
  if(NOT body)
    message(FATAL_ERROR "${header}: no table ${table}[] = {...}; found")
  endif()
  string(REGEX MATCHALL "\"[^\"]*\"" strings "${body}")
  string(REPLACE "\"" "" strings "${strings}")
  set(${var} ${strings} PARENT_SCOPE)
endfunction()

# varnel_add_data(<target> <tool> <from-dir> <to-dir> <source1> <output1> [<source2> <output2> ...])
#
# One rule per pair: `<tool> <from-dir>/<source> <to-dir>/<output>`, each
# output depending on its source and the tool. <target> builds them all and
# is part of varnel_data, so the game always has its data.
function(varnel_add_data target tool from to)
  set(pairs ${ARGN})
  list(LENGTH pairs count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "varnel_add_data(${target}): expected pairs of <source> <output>")
  endif()
  set(outputs)
  while(pairs)
    list(POP_FRONT pairs source output)
    set(source_abs ${from}/${source})
    set(output_abs ${to}/${output})
    # A source another rule draws (the painted pictures) exists once built.
    get_source_file_property(drawn ${source_abs} GENERATED)
    if(NOT EXISTS ${source_abs} AND NOT drawn)
      message(FATAL_ERROR "${target}: ${source_abs} does not exist, but the game's table names it (${output})")
    endif()
    add_custom_command(
      OUTPUT ${output_abs}
      COMMAND $<TARGET_FILE:${tool}> ${source_abs} ${output_abs}
      DEPENDS ${source_abs} ${tool}
      COMMENT "Building data/${output} from ${source}"
      VERBATIM)
    list(APPEND outputs ${output_abs})
  endwhile()
  add_custom_target(${target} DEPENDS ${outputs})
  add_dependencies(varnel_data ${target})
endfunction()

# varnel_add_named_data(<target> <tool> <header> <table> <from-dir> <source-ext> <to-dir> <output-ext>)
#
# For a table of bare names (SoundNames, MusicNames): <name><source-ext> in
# <from-dir> becomes <name><output-ext> in <to-dir>.
function(varnel_add_named_data target tool header table from source_ext to output_ext)
  varnel_table_strings(names ${header} ${table})
  set(pairs)
  foreach(name ${names})
    list(APPEND pairs ${name}${source_ext} ${name}${output_ext})
  endforeach()
  varnel_add_data(${target} ${tool} ${from} ${to} ${pairs})
endfunction()
