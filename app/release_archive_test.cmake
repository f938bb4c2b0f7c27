# The release archive as a user gets it: made by CPack, unpacked, checked for
# what it holds, the program put beside the example pack and run there with
# the answers of a 3 km stopping train route. Run by CTest as
#   cmake -DCPACK=... -DCONFIG=CPackConfig.cmake -DPACKAGE=NAME -DVERSION=V -DPROGRAM=trakmer[.exe]
#         -DEMULATOR=... -DSOURCE=TOP -DWORK=DIR [-DEXE_FACTS=exe_facts.exe]
#         -P release_archive_test.cmake

# Fails the test with `message` unless the if() condition `condition` holds.
function(check condition message)
  cmake_language(EVAL CODE "if(${condition})\n  set(holds TRUE)\nendif()")
  if(NOT holds)
    message(FATAL_ERROR "${message}")
  endif()
endfunction()

# Fails unless the files `a` and `b` hold the same bytes.
function(check_same a b message)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE differs)
  check("differs EQUAL 0" "${message}")
endfunction()

# Fails unless the text file `file` has CR LF line ends only and plain ASCII.
function(check_dos_ascii file)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1;" bytes "${hex}")
  check("NOT bytes MATCHES \"^0a;|(^|;)([1-9a-f][0-9a-f]|0[0-9a-ce-f]);0a;\""
        "${file}: a line ends without CR")
  check("NOT bytes MATCHES \"(^|;)[89a-f][0-9a-f];\"" "${file}: a byte that is not ASCII")
endfunction()

# Fails unless the text file `file` begins with the byte-order mark of UTF-8,
# has CR LF line ends only and Polish letters in UTF-8 (a, e and l with their
# marks).
function(check_dos_utf8 file)
  file(READ ${file} hex HEX)
  check("hex MATCHES \"^efbbbf\"" "${file}: no byte-order mark of UTF-8")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1;" bytes "${hex}")
  check("NOT bytes MATCHES \"^0a;|(^|;)([1-9a-f][0-9a-f]|0[0-9a-ce-f]);0a;\""
        "${file}: a line ends without CR")
  foreach(letter "c4;85;" "c4;99;" "c5;82;")
    string(FIND "${bytes}" ";${letter}" at)
    check("NOT at EQUAL -1" "${file}: no Polish letter ${letter} in UTF-8")
  endforeach()
endfunction()

# Fails unless `text`, read from `what`, names each of the following texts.
function(check_says what text)
  foreach(part IN LISTS ARGN)
    string(FIND "${text}" "${part}" at)
    check("NOT at EQUAL -1" "${what} does not say \"${part}\"")
  endforeach()
endfunction()

# Fails unless the web page `page` of the folder `folder` finds every place
# it links to: each "#id" among its own ids, each file beside it.
function(check_page_links folder page)
  file(READ ${folder}/${page} html)
  string(REGEX MATCHALL "(href|src)=\"[^\"]*\"" links "${html}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^(href|src)=\"(.*)\"$" "\\2" target "${link}")
    if(target MATCHES "^#")
      string(SUBSTRING "${target}" 1 -1 id)
      string(FIND "${html}" " id=\"${id}\"" at)
      check("NOT at EQUAL -1" "${page} links to #${id}, which it does not hold")
    elseif(NOT target MATCHES "^[a-z]+:")
      check("EXISTS ${folder}/${target}" "${page} links to ${target}, which the archive lacks")
    endif()
  endforeach()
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

if(archive MATCHES "[.]zip$")
  # Explorer's "Extract All" puts the zip into a folder named after it: the
  # zip itself has none, so that the folder is not doubled.
  set(top ${WORK}/unpacked)
  set(program ${top}/${PROGRAM})
  set(examples ${top}/examples)
  file(GLOB topLevel RELATIVE ${top} ${top}/*)
  list(SORT topLevel)
  check("topLevel STREQUAL \"CZYTAJ.txt;README.txt;examples;manual;${PROGRAM}\""
        "the zip's top level is ${topLevel}, not trakmer.exe, README.txt, CZYTAJ.txt, examples, "
        "manual")
  # README.txt for Windows users: CR LF and plain ASCII, the getting started
  # in cmd's syntax, the module author's loop and batch files, and every file
  # it names is in the archive. CZYTAJ.txt says the same in Polish, in UTF-8
  # with its mark, so that Notepad shows its letters.
  check_dos_ascii(${top}/README.txt)
  file(READ ${top}/README.txt readme)
  check_says(README.txt "${readme}" "Getting started" "for /L %n in" "%ERRORLEVEL%"
             "examples\\   " "manual\\README.html" "rewrites dzwieki.dat" "CZYTAJ.txt" "--with"
             "C:\\Program Files" "attrib -r" "chcp 1250 >NUL" "Trasa: nowa.dat")
  check_dos_utf8(${top}/CZYTAJ.txt)
  file(READ ${top}/CZYTAJ.txt czytaj)
  check_says(CZYTAJ.txt "${czytaj}" "Pierwsze kroki" "for /L %n in" "%ERRORLEVEL%"
             "examples\\   " "manual\\README.html" "dzwieki.dat" "--check" "--plot" "--with"
             "C:\\Program Files" "attrib -r" "chcp 1250 >NUL" "Trasa: nowa.dat")
  foreach(text readme czytaj)
    string(FIND "${${text}}" "./" unixCommand)
    check("unixCommand EQUAL -1" "${text} names a Linux command")
  endforeach()
  # The whole manual, whose links lead to files beside it.
  file(READ ${SOURCE}/README.md manual)
  string(REPLACE "\n" "\r\n" manual "${manual}")
  file(WRITE ${WORK}/README.expected "${manual}")
  check_same(${WORK}/README.expected ${top}/manual/README.md
             "the manual in the archive differs from the repository's README")
  # (A "]" in a list item would keep CMake from splitting the list.)
  string(REPLACE "](" " link(" manual "${manual}")
  string(REGEX MATCHALL " link\\([A-Za-z0-9_./-]+\\)" links "${manual}")
  check("links" "the manual links to no file")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^ link\\((.*)\\)$" "\\1" target "${link}")
    check("EXISTS ${top}/manual/${target}" "the manual links to ${target}, which the archive lacks")
  endforeach()
  # The same as web pages, which open in a browser from the unpacked folder.
  foreach(page README.html CHANGELOG.html)
    check_page_links(${top}/manual ${page})
  endforeach()
  file(READ ${top}/manual/README.html html)
  check_says(README.html "${html}" "<h2 id=\"quick-start\">" "src=\"docs/profile.png\""
             "href=\"CHANGELOG.html\"")
  # The exe as Windows reads it: version information, an icon with an image
  # for large views, every resource tagged Polish, a manifest with long paths
  # and the system's code page, no debug sections.
  # Into a file: a service that wine starts on the way would hold a pipe open.
  execute_process(COMMAND ${EMULATOR} ${EXE_FACTS} ${program} OUTPUT_FILE ${WORK}/facts
                  RESULT_VARIABLE read)
  file(READ ${WORK}/facts facts)
  check("read EQUAL 0" "exe_facts could not read ${PROGRAM}")
  foreach(fact "ProductName: Trakmer\n" "ProductVersion: ${VERSION}\n"
               "FileDescription: Trakmer: " "icons: 1\n" "icon sizes: 16 32 48 256\n"
               "languages: 0415\n"
               "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
               "level=\"asInvoker\"")
    string(FIND "${facts}" "${fact}" at)
    check("NOT at EQUAL -1" "${PROGRAM} lacks \"${fact}\":\n${facts}")
  endforeach()
  string(FIND "${facts}" "<activeCodePage" codePage)
  check("codePage EQUAL -1" "the manifest sets a code page of its own:\n${facts}")
  string(REGEX MATCH "sections:[^\n]*" sections "${facts}")
  check("NOT sections MATCHES \" (/|[.]debug)\"" "${PROGRAM} is not stripped: ${sections}")
else()
  # As Linux programs lie: bin/, the manual page and the completion in
  # share/, and the rest in share/doc/trakmer.
  set(top ${WORK}/unpacked/${PACKAGE})
  set(program ${top}/bin/${PROGRAM})
  set(examples ${top}/share/doc/trakmer/examples)
  check_same(${SOURCE}/README.md ${top}/share/doc/trakmer/README.md
             "the README in the archive differs from the repository's")
  foreach(picture profile.png gallery.png)
    check("EXISTS ${top}/share/doc/trakmer/docs/${picture}" "the README's ${picture} is missing")
  endforeach()
  foreach(file share/man/man1/trakmer.1.gz share/bash-completion/completions/trakmer)
    check("EXISTS ${top}/${file}" "the archive lacks ${file}")
  endforeach()
  file(STRINGS ${program} symbols REGEX "^[.](symtab|debug_info)$")
  check("NOT symbols" "${PROGRAM} is not stripped: ${symbols}")
endif()
check("EXISTS ${program}" "${PROGRAM} is not in the archive")

# The pack, byte for byte.
file(GLOB packFiles RELATIVE ${SOURCE}/examples ${SOURCE}/examples/*)
file(GLOB shippedFiles RELATIVE ${examples} ${examples}/*)
check("packFiles STREQUAL shippedFiles" "the pack in the archive holds ${shippedFiles}")
foreach(name IN LISTS packFiles)
  check_same(${SOURCE}/examples/${name} ${examples}/${name}
             "examples/${name} in the archive differs from the repository's")
endforeach()

# As the README says: the program beside the pack, and run there.
file(COPY ${program} DESTINATION ${examples})
set(pack ${examples})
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
