# Holds cmake/layers.cmake and cmake/include_links.cmake to what they say:
# small projects, one sound and two with faults, configured and their includes
# checked; each fault is named as expected, and nothing else.
#   cmake -DSOURCE=ROOT -DWORK=DIR -DGENERATOR=NAME -P layers_test.cmake
cmake_minimum_required(VERSION 3.20)

set(failed FALSE)

# Starts the project `name` in WORK with the folders `folders`, each added as
# a subdirectory in turn.
function(begin_project name)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  set(text "cmake_minimum_required(VERSION 3.20)\nproject(${name} LANGUAGES CXX)\n")
  foreach(folder IN LISTS ARGN)
    string(APPEND text "add_subdirectory(${folder})\n")
  endforeach()
  string(APPEND text "include(${SOURCE}/cmake/layers.cmake)\ntrakmer_check_layers()\n")
  file(WRITE ${root}/src/CMakeLists.txt "${text}")
  set(root ${root} PARENT_SCOPE)
endfunction()

# Writes `text` into the file `path` of the project.
function(put path text)
  file(WRITE ${root}/src/${path} "${text}\n")
endfunction()

# Configures the project and checks its includes: what they say of faults, one
# line each, must be `expected` (lines apart by "\n"; empty for none).
function(expect_faults expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${root}/src -B ${root}/build -G ${GENERATOR}
                  OUTPUT_QUIET ERROR_VARIABLE said RESULT_VARIABLE status)
  if(status EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} -DGRAPH=${root}/build/layers/targets.cmake
                            -DSOURCE=${root}/src -P ${SOURCE}/cmake/include_links.cmake
                    ERROR_VARIABLE said RESULT_VARIABLE status)
  endif()
  string(REGEX REPLACE "CMake Error.*" "" faults "${said}")
  string(STRIP "${faults}" faults)
  set(passed FALSE)
  if(status EQUAL 0)
    set(passed TRUE)
  endif()
  set(sound FALSE)
  if(expected STREQUAL "")
    set(sound TRUE)
  endif()
  if(NOT faults STREQUAL expected OR NOT passed STREQUAL sound)
    get_filename_component(name ${root} NAME)
    message(NOTICE "${name}: expected\n${expected}\nbut got (status ${status})\n${said}")
    set(failed TRUE PARENT_SCOPE)
  endif()
endfunction()

# Each folder's library includes the one below it, through the header that it
# links publicly; a test links test support.
begin_project(sound low mid high testing tests)
put(low/CMakeLists.txt "add_library(low STATIC a.cpp)")
put(low/a.h "int a();")
put(low/a.cpp "#include \"low/a.h\"\nint a() { return 1; }")
put(mid/CMakeLists.txt "add_library(mid STATIC m.cpp)\ntarget_include_directories(mid PUBLIC \${PROJECT_SOURCE_DIR})\ntarget_link_libraries(mid PUBLIC low)")
put(mid/m.h "#include \"low/a.h\"\nint m();")
put(mid/m.cpp "#include \"mid/m.h\"\nint m() { return a(); }")
put(high/CMakeLists.txt "add_executable(high h.cpp)\ntarget_link_libraries(high PRIVATE mid)")
put(high/h.cpp "#include \"low/a.h\"\n#include \"mid/m.h\"\nint main() { return a() + m(); }")
put(testing/CMakeLists.txt "add_library(testing_low INTERFACE low_support.h)\ntarget_link_libraries(testing_low INTERFACE low)")
put(testing/low_support.h "#include \"low/a.h\"")
put(tests/CMakeLists.txt "add_executable(low_test t.cpp)\ntarget_link_libraries(low_test PRIVATE testing_low)\nset_property(GLOBAL APPEND PROPERTY TRAKMER_TESTS low_test)")
put(tests/t.cpp "#include \"testing/low_support.h\"\nint main() { return a(); }")
expect_faults("")

# Includes that no link declares: one through a library's private link, one
# in a header, one of a folder's own header, one not written from the root.
begin_project(includes low mid high other tool)
put(low/CMakeLists.txt "add_library(low STATIC a.cpp)")
put(low/a.h "int a();")
put(low/a.cpp "#include \"low/a.h\"\nint a() { return 1; }")
put(mid/CMakeLists.txt "add_library(mid STATIC m.cpp)\ntarget_link_libraries(mid PRIVATE low)")
put(mid/m.h "int m();")
put(mid/m.cpp "#include \"mid/m.h\"\n#include \"low/a.h\"\nint m() { return a(); }")
put(high/CMakeLists.txt "add_library(high STATIC h.cpp)\ntarget_link_libraries(high PUBLIC mid)")
put(high/h.cpp "#include \"mid/m.h\"\n#include \"low/a.h\"\nint h() { return a() + m(); }")
put(other/CMakeLists.txt "add_library(other STATIC o.cpp)")
put(other/o.h "#include \"low/a.h\"")
put(other/o.cpp "#include \"tool/own.h\"\n#include \"a.h\"\nint o() { return 0; }")
put(tool/CMakeLists.txt "add_executable(tool tool.cpp)\ntarget_link_libraries(tool PRIVATE low)")
put(tool/own.h "#include \"low/a.h\"")
put(tool/tool.cpp "#include \"tool/own.h\"\nint main() { return a(); }")
expect_faults("high/h.cpp: low/a.h belongs to low, which high does not link
other/o.cpp: tool/own.h belongs to no target, so other cannot link it
other/o.cpp: a.h is no file of the project from its root
other/o.h: low/a.h belongs to low, which other does not link")

# Test support that a library links through another, a link up the order of
# the folders, and links in a circle.
begin_project(links testing low mid high round tests)
put(testing/CMakeLists.txt "add_library(testing_low STATIC s.cpp)")
put(testing/s.cpp "int s() { return 0; }")
put(low/CMakeLists.txt "add_library(low STATIC a.cpp)\nadd_library(low_up STATIC u.cpp)\ntarget_link_libraries(low_up PRIVATE high_lib)")
put(low/a.cpp "int a() { return 1; }")
put(low/u.cpp "int u() { return 3; }")
put(mid/CMakeLists.txt "add_library(mid STATIC m.cpp)\ntarget_link_libraries(mid PRIVATE low testing_low)")
put(mid/m.cpp "int m() { return 2; }")
put(high/CMakeLists.txt "add_executable(high h.cpp)\ntarget_link_libraries(high PRIVATE mid)\nadd_library(high_lib STATIC l.cpp)")
put(high/h.cpp "int main() { return 0; }")
put(high/l.cpp "int l() { return 4; }")
put(round/CMakeLists.txt "add_library(round_a STATIC a.cpp)\nadd_library(round_b STATIC b.cpp)\ntarget_link_libraries(round_a PUBLIC round_b)\ntarget_link_libraries(round_b PRIVATE round_a)")
put(round/a.cpp "int ra() { return 0; }")
put(round/b.cpp "int rb() { return 0; }")
put(tests/CMakeLists.txt "add_executable(mid_test t.cpp)\ntarget_link_libraries(mid_test PRIVATE testing_low)\nset_property(GLOBAL APPEND PROPERTY TRAKMER_TESTS mid_test)")
put(tests/t.cpp "int main() { return 0; }")
expect_faults("low_up links high_lib, whose folder is added after its own
mid links the test support testing_low, which only tests may
high links the test support testing_low, which only tests may
round_a links itself through the targets it links
round_b links itself through the targets it links")

if(failed)
  message(FATAL_ERROR "The layers' checks did not find what they should")
endif()
