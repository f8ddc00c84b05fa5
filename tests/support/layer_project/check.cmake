# The layers test: builds the small layered project beside this script in
# BINARY_DIR with the generator, build program and compiler given, and fails unless
#  - the areas in order, without an upward include, build;
#  - with the middle area including the top one, the build fails on that
#    include, also in a build that had the top area below the middle one
#    before (its include roots must lose the top area's folder);
#  - the area libraries' link check passes the clean build and names the
#    middle area's call of the top area's function that no include shows;
#  - no engine source includes a header by a path relative to its own folder
#    that leaves it ("../"): found beside the including file, such a header
#    would pass whatever the area.
foreach(var SOURCE_ROOT BINARY_DIR GENERATOR MAKE_PROGRAM CXX_COMPILER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "layers check: ${var} not set")
  endif()
endforeach()
set(project ${CMAKE_CURRENT_LIST_DIR})

# Configures and builds the project in DIR with the options given; sets
# <DIR>_result to the build's exit status and <DIR>_output to its output.
function(build_variant dir)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${BINARY_DIR}/${dir} -G ${GENERATOR}
      -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DVANTOR_SOURCE_ROOT=${SOURCE_ROOT}
      ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "layers check: configuring ${dir} failed:\n${output}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR}/${dir}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${dir}_result ${result} PARENT_SCOPE)
  set(${dir}_output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${BINARY_DIR}/clean ${BINARY_DIR}/upward ${BINARY_DIR}/call)

# Runs the link check over the libraries of the build in DIR (bottom to top);
# sets <DIR>_links_result and <DIR>_links_output.
function(check_links dir)
  set(libraries "")
  foreach(area base middle top)
    list(APPEND libraries ${BINARY_DIR}/${dir}/liblayer_${area}.a)
  endforeach()
  execute_process(COMMAND bash ${SOURCE_ROOT}/scripts/check_area_links.sh ${libraries}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${dir}_links_result ${result} PARENT_SCOPE)
  set(${dir}_links_output "${output}" PARENT_SCOPE)
endfunction()

build_variant(clean -DLAYER_AREAS=base,middle,top -DLAYER_UPWARD=OFF)
if(NOT clean_result EQUAL 0)
  message(FATAL_ERROR "layers check: the project without an upward include does not build:\n${clean_output}")
endif()

check_links(clean)
if(NOT clean_links_result EQUAL 0)
  message(FATAL_ERROR "layers check: the link check refuses the clean project:\n${clean_links_output}")
endif()

# A call upward with a declaration of its own builds and links (the program
# pulls the top area in first); the link check names it.
build_variant(call -DLAYER_AREAS=base,middle,top -DLAYER_UPWARD_CALL=ON)
if(NOT call_result EQUAL 0)
  message(FATAL_ERROR "layers check: the project with the upward call does not build:\n${call_output}")
endif()
check_links(call)
if(call_links_result EQUAL 0 OR NOT call_links_output MATCHES "middle/middle\\.cpp\\.o: Top\\(\\) \\(defined in top\\)")
  message(FATAL_ERROR "layers check: the link check does not name the upward call:\n${call_links_output}")
endif()

# With the top area below the middle one the include points downward.
build_variant(upward -DLAYER_AREAS=base,top,middle -DLAYER_UPWARD=ON)
if(NOT upward_result EQUAL 0)
  message(FATAL_ERROR "layers check: the include of a lower area does not build:\n${upward_output}")
endif()

build_variant(upward -DLAYER_AREAS=base,middle,top -DLAYER_UPWARD=ON)
if(upward_result EQUAL 0)
  message(FATAL_ERROR "layers check: the middle area's include of the top area built:\n${upward_output}")
endif()
if(NOT upward_output MATCHES "engine/middle/middle\\.cpp" OR NOT upward_output MATCHES "engine/top/top\\.h"
    OR NOT upward_output MATCHES "not found|No such file")
  message(FATAL_ERROR "layers check: the build failed, but not on the upward include:\n${upward_output}")
endif()
message(STATUS "layers check: the upward include fails the build:\n${upward_output}")

file(GLOB_RECURSE engine_sources ${SOURCE_ROOT}/engine/*.h ${SOURCE_ROOT}/engine/*.cpp)
set(relative "")
foreach(source ${engine_sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*\\.\\./")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${SOURCE_ROOT} ${source})
    string(APPEND relative "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(relative)
  message(FATAL_ERROR "layers check: includes leaving the including file's folder (name the header from the root):${relative}")
endif()
