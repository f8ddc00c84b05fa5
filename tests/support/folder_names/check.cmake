# The folder names check: runs the name generator on the small game beside
# this script (its output in BINARY_DIR) and fails unless
#  - a file naming its folder's listed instance variable, a global and a frame's
#    id compiles, and the table of frame names gives the frame's text;
#  - the same file with the variable misspelt fails to compile, naming it;
#  - a global and a frame added in one folder rewrite that folder's header only:
#    the other folder's header (its frame's id with it) keeps its time;
#  - a frame named by its text is refused with its file and line;
#  - a list line that is no name is refused with its file and line.
foreach(var SOURCE_ROOT BINARY_DIR GENERATOR_PROGRAM CXX_COMPILER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "folder names check: ${var} not set")
  endif()
endforeach()
set(tree ${BINARY_DIR}/tree)
set(out ${BINARY_DIR}/generated)
file(REMOVE_RECURSE ${BINARY_DIR})
file(COPY ${CMAKE_CURRENT_LIST_DIR}/game ${CMAKE_CURRENT_LIST_DIR}/content DESTINATION ${tree})

function(generate)
  execute_process(COMMAND ${GENERATOR_PROGRAM} ${tree}/game ${tree}/content ${out}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  set(generate_result ${result} PARENT_SCOPE)
  set(generate_errors "${errors}" PARENT_SCOPE)
endfunction()

# Compiles the probe (syntax only) with the definitions given; sets
# compile_result and compile_output.
function(compile_probe)
  execute_process(COMMAND ${CXX_COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra ${ARGN}
      -I${SOURCE_ROOT} -I${out} ${tree}/game/probe/probe.cpp
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(compile_result ${result} PARENT_SCOPE)
  set(compile_output "${output}" PARENT_SCOPE)
endfunction()

generate()
if(NOT generate_result EQUAL 0)
  message(FATAL_ERROR "folder names check: the generator failed:\n${generate_errors}")
endif()
compile_probe()
if(NOT compile_result EQUAL 0)
  message(FATAL_ERROR "folder names check: the probe does not compile:\n${compile_output}")
endif()
file(READ ${out}/game/game_names.cpp definitions)
if(NOT definitions MATCHES "{fr_tsk_Object_o_probe_Create_0.value, \"tsk_Object_o_probe_Create_0\"}")
  message(FATAL_ERROR "folder names check: the frame names do not give the probe's frame its text:\n${definitions}")
endif()
compile_probe(-DVANTOR_MISSPELT)
if(compile_result EQUAL 0 OR NOT compile_output MATCHES "v_exlpode")
  message(FATAL_ERROR "folder names check: the misspelt variable did not fail to compile:\n${compile_output}")
endif()

# A new global in the probe: its header changes, the other folder's keeps its time.
execute_process(COMMAND touch -d 2000-01-01 ${out}/game/other/folder_names.h)
file(READ ${tree}/game/probe/probe.cpp text)
string(REPLACE "Global(gv_probe_bursts) = 1;" "Global(gv_probe_bursts) = 1;\n    Global(gv_probe_added) = 1;" text "${text}")
string(APPEND text "\nvoid Probe_Step(ZMObjectBase* self, ZMObjectBase* other) {\n"
  "    ScriptFrame frame(fr_tsk_Object_o_probe_Step_0, self, other);\n}\n")
file(WRITE ${tree}/game/probe/probe.cpp "${text}")
generate()
file(READ ${out}/game/probe/folder_names.h probe_header)
file(TIMESTAMP ${out}/game/other/folder_names.h other_year "%Y")
if(NOT generate_result EQUAL 0 OR NOT probe_header MATCHES "gv_probe_added" OR
   NOT probe_header MATCHES "FrameId fr_tsk_Object_o_probe_Step_0" OR NOT other_year STREQUAL "2000")
  message(FATAL_ERROR "folder names check: a new global and frame did not rewrite their folder's header alone "
    "(other header of ${other_year}):\n${probe_header}")
endif()
compile_probe()
if(NOT compile_result EQUAL 0)
  message(FATAL_ERROR "folder names check: the probe with its new frame does not compile:\n${compile_output}")
endif()

file(WRITE ${tree}/game/probe/by_text.cpp "#include \"engine/code/script_api.h\"\n\n"
  "void Probe_Draw(ZMObjectBase* self, ZMObjectBase* other) {\n"
  "    ScriptFrame frame(\"tsk_Object_o_probe_Draw_0\", self, other);\n}\n")
generate()
if(generate_result EQUAL 0 OR NOT generate_errors MATCHES
   "by_text.cpp:4: the frame tsk_Object_o_probe_Draw_0 is named by its text; python3 tools/refactor/frame_ids.py")
  message(FATAL_ERROR "folder names check: a frame named by its text was not refused:\n${generate_errors}")
endif()
file(REMOVE ${tree}/game/probe/by_text.cpp)

file(APPEND ${tree}/game/probe/instance_variables.txt "two words\n")
generate()
if(generate_result EQUAL 0 OR NOT generate_errors MATCHES "instance_variables.txt:3: not an instance variable name: two words")
  message(FATAL_ERROR "folder names check: a bad list line was not refused:\n${generate_errors}")
endif()
