# The release archive as a user gets it: made by CPack, unpacked, the program
# put into the example pack's folder and run there with the answers of a
# 3 km stopping train route. Run by CTest as
#   cmake -DCPACK=... -DCONFIG=CPackConfig.cmake -DPACKAGE=NAME -DVERSION=V -DPROGRAM=trakmer[.exe]
#         -DEMULATOR=... -DSOURCE=TOP -DWORK=DIR -P release_archive_test.cmake

# Fails the test with `message` unless the if() condition `condition` holds.
function(check condition message)
  cmake_language(EVAL CODE "if(${condition})\n  set(holds TRUE)\nendif()")
  if(NOT holds)
    message(FATAL_ERROR "${message}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unpacked)
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${WORK} RESULT_VARIABLE made
                OUTPUT_VARIABLE cpackOutput ERROR_VARIABLE cpackOutput)
check("made EQUAL 0" "cpack failed:\n${cpackOutput}")
file(GLOB archive ${WORK}/${PACKAGE}.zip ${WORK}/${PACKAGE}.tar.gz)
check(archive "no archive ${PACKAGE}.zip or ${PACKAGE}.tar.gz in ${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${archive} WORKING_DIRECTORY ${WORK}/unpacked
                RESULT_VARIABLE unpacked)
check("unpacked EQUAL 0" "cannot unpack ${archive}")

# The program, the README (with CR LF in the zip) and the pack, byte for byte.
set(top ${WORK}/unpacked/${PACKAGE})
check("EXISTS ${top}/${PROGRAM}" "${PROGRAM} is not in the archive")
file(READ ${SOURCE}/README.md readme)
if(archive MATCHES "[.]zip$")
  string(REPLACE "\n" "\r\n" readme "${readme}")
endif()
file(WRITE ${WORK}/README.expected "${readme}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/README.expected
                        ${top}/README.md RESULT_VARIABLE differs)
check("differs EQUAL 0" "the README in the archive differs from the repository's")
file(GLOB packFiles RELATIVE ${SOURCE}/examples ${SOURCE}/examples/*)
file(GLOB shippedFiles RELATIVE ${top}/examples ${top}/examples/*)
check("packFiles STREQUAL shippedFiles" "the pack in the archive holds ${shippedFiles}")
foreach(name IN LISTS packFiles)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE}/examples/${name}
                          ${top}/examples/${name} RESULT_VARIABLE differs)
  check("differs EQUAL 0" "examples/${name} in the archive differs from the repository's")
endforeach()

# As the README says: the program into the pack's folder, and run there.
set(pack ${top}/examples)
file(COPY ${top}/${PROGRAM} DESTINATION ${pack})
file(WRITE ${WORK}/answers "3\no\n\n")
# Through files: the console's bytes as they are, CR LF included.
execute_process(COMMAND ${EMULATOR} ${pack}/${PROGRAM} WORKING_DIRECTORY ${pack}
                INPUT_FILE ${WORK}/answers OUTPUT_FILE ${WORK}/out ERROR_FILE ${WORK}/err
                RESULT_VARIABLE code)
# Compared as hex digits: a plain file(READ) drops the CR of a CR LF.
file(READ ${WORK}/out out HEX)
file(READ ${WORK}/err err)
file(WRITE ${WORK}/banner "Trakmer ${VERSION}\r\n")
file(READ ${WORK}/banner banner HEX)
check("code EQUAL 0" "the run ended with ${code}")
check("err STREQUAL \"\"" "the run wrote to standard error:\n${err}")
string(FIND "${out}" "${banner}" bannerAt)
check("bannerAt EQUAL 0" "no banner with CR LF at the start of the console output")
file(READ ${pack}/trasa.dat route)
string(FIND "${route}" "//pocz" firstModule)
check("firstModule EQUAL 0" "the route does not begin with a start module:\n${route}")
file(GLOB leftOver ${pack}/.trakmer-*)
check("NOT leftOver" "temporary files left behind: ${leftOver}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE}/examples/dzwieki.dat
                        ${pack}/dzwieki.dat RESULT_VARIABLE rewritten)
check("NOT rewritten EQUAL 0" "dzwieki.dat was not rewritten")
file(REMOVE_RECURSE ${WORK})
