# varnel_add_bitmaps(<target> <src1.png> <dst1.bmp> [<src2.png> <dst2.bmp> ...])
#
# Converts each indexed PNG source into an 8-bit BMP under ${VARNEL_DATA_DIR}.
# Sources are relative to the calling folder (or absolute); destinations are
# relative to the data folder, e.g. tilesets/outdoors.bmp. Each picture gets its
# own rule, so only changed pictures are converted again. <target> is added to
# varnel_data, so the game always has its pictures.
function(varnel_add_bitmaps target)
  set(pairs ${ARGN})
  list(LENGTH pairs count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "varnel_add_bitmaps(${target}): expected pairs of <src.png> <dst.bmp>")
  endif()
  set(outputs)
  while(pairs)
    list(POP_FRONT pairs src dst)
    get_filename_component(src_abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(dst_abs ${VARNEL_DATA_DIR}/${dst})
    add_custom_command(
      OUTPUT ${dst_abs}
      COMMAND $<TARGET_FILE:png2bmp> ${src_abs} ${dst_abs}
      DEPENDS ${src_abs} png2bmp
      COMMENT "Converting ${src} -> data/${dst}"
      VERBATIM)
    list(APPEND outputs ${dst_abs})
  endwhile()
  add_custom_target(${target} DEPENDS ${outputs})
  add_dependencies(varnel_data ${target})
endfunction()
