# Layered libraries: the areas of an ordered list, bottom to top, each a
# static library of its own folder's sources that links the area below it and
# sees only its own folder and those of the areas below it. An include of a
# higher area's header finds no file and the build stops on that line.
#
# The folders an area sees are gathered in an include root made for it at
# configure time under the build tree: <root>/<FOLDER>/<area> is a link to the
# area's folder in the sources, one for the area itself and one for each area
# below it, and nothing else. The source root itself is never on an area's
# include path. A quoted include is looked up first beside the including
# file, where "<FOLDER>/<area>/x.h" names no file either, so that lookup lets
# nothing through.

# Makes (or brings up to date) the include root ROOT holding a link for each
# ENTRIES path (relative to SOURCE_ROOT) at the same relative place, and
# removes links a previous configuration left that are no longer listed.
function(vantor_include_root root)
  cmake_parse_arguments(ROOT "" "SOURCE_ROOT" "ENTRIES" ${ARGN})
  set(wanted "")
  foreach(entry ${ROOT_ENTRIES})
    get_filename_component(parent ${root}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    list(APPEND wanted ${root}/${entry})
    set(target ${ROOT_SOURCE_ROOT}/${entry})
    if(IS_SYMLINK ${root}/${entry})
      file(READ_SYMLINK ${root}/${entry} current)
      if(current STREQUAL target)
        continue()
      endif()
      file(REMOVE ${root}/${entry})
    endif()
    file(CREATE_LINK ${target} ${root}/${entry} SYMBOLIC)
  endforeach()
  # Only links are removed: a stale entry is never followed into the sources.
  file(GLOB_RECURSE present LIST_DIRECTORIES true ${root}/*)
  foreach(path ${present})
    if(IS_SYMLINK ${path} AND NOT path IN_LIST wanted)
      file(REMOVE ${path})
    endif()
  endforeach()
endfunction()

# vantor_layered_areas(PREFIX <prefix> FOLDER <folder> AREAS <area>...
#                      [SOURCE_ROOT <dir>] [BASE <target>] [BASE_ROOT <dir>]
#                      [EXCLUDE <regex>...])
# Makes <prefix>_<area> STATIC from <SOURCE_ROOT>/<FOLDER>/<area>/**.cpp
# (less the sources an EXCLUDE expression matches) for each area, bottom to
# top. Each area links PUBLIC to the one below it; the lowest links PUBLIC to
# BASE (whose own include path, e.g. the platform headers' root, every area
# then sees). The headers of a file are found with their paths under the
# source root (-ffile-prefix-map), so objects, messages and __FILE__ read as
# they would with the source root on the include path. SOURCE_ROOT defaults
# to PROJECT_SOURCE_DIR. Sets <prefix>_AREA_TARGETS (bottom to top) in the
# caller's scope.
function(vantor_layered_areas)
  cmake_parse_arguments(AREA "" "PREFIX;FOLDER;SOURCE_ROOT;BASE" "AREAS;EXCLUDE" ${ARGN})
  if(NOT AREA_SOURCE_ROOT)
    set(AREA_SOURCE_ROOT ${PROJECT_SOURCE_DIR})
  endif()
  set(below "")
  set(lower_target "")
  set(targets "")
  foreach(area ${AREA_AREAS})
    set(target ${AREA_PREFIX}_${area})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${AREA_SOURCE_ROOT}/${AREA_FOLDER}/${area}/*.cpp)
    foreach(pattern ${AREA_EXCLUDE})
      list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    if(NOT sources)
      message(FATAL_ERROR "Area ${area}: no sources under ${AREA_SOURCE_ROOT}/${AREA_FOLDER}/${area}")
    endif()
    list(APPEND below ${AREA_FOLDER}/${area})
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    vantor_include_root(${root} SOURCE_ROOT ${AREA_SOURCE_ROOT} ENTRIES ${below})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PRIVATE ${root})
    target_compile_options(${target} PRIVATE -ffile-prefix-map=${root}=.)
    if(lower_target)
      target_link_libraries(${target} PUBLIC ${lower_target})
    elseif(AREA_BASE)
      target_link_libraries(${target} PUBLIC ${AREA_BASE})
    endif()
    set(lower_target ${target})
    list(APPEND targets ${target})
  endforeach()
  set(${AREA_PREFIX}_AREA_TARGETS ${targets} PARENT_SCOPE)
endfunction()
