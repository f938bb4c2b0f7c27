# The manual as a web page for the Windows zip: the Markdown file INPUT made
# HTML by cmark (Debian: cmark) into OUTPUT, so that it opens in a browser
# from the unpacked folder. Its headings get the ids that the README's own
# links point to (as GitHub makes them: lower case, punctuation dropped,
# blanks as "-"), and its links to other Markdown files of the manual lead
# to their pages (CHANGELOG.md to CHANGELOG.html).
#   cmake -DCMARK=cmark -DINPUT=README.md -DOUTPUT=README.html -DTITLE=Trakmer
#         -P html_manual.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${CMARK} --validate-utf8 ${INPUT} OUTPUT_VARIABLE body
                RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cmark could not make ${INPUT} HTML")
endif()

# Each heading in turn, from `rest`, given its id.
set(page "")
set(rest "${body}")
set(ids "")
while(TRUE)
  string(REGEX MATCH "<h[1-6]>" opening "${rest}")
  if(NOT opening)
    break()
  endif()
  string(FIND "${rest}" "${opening}" at)
  string(SUBSTRING "${opening}" 2 1 level)
  string(SUBSTRING "${rest}" 0 ${at} before)
  math(EXPR textAt "${at} + 4")
  string(SUBSTRING "${rest}" ${textAt} -1 rest)
  string(FIND "${rest}" "</h${level}>" closing)
  string(SUBSTRING "${rest}" 0 ${closing} text)
  string(REGEX REPLACE "<[^>]*>" "" slug "${text}")
  string(REPLACE "&amp;" "&" slug "${slug}")
  string(REPLACE "&quot;" "\"" slug "${slug}")
  string(REPLACE "&lt;" "<" slug "${slug}")
  string(REPLACE "&gt;" ">" slug "${slug}")
  string(TOLOWER "${slug}" slug)
  string(REGEX REPLACE "[^a-z0-9 _-]" "" slug "${slug}")
  string(REPLACE " " "-" slug "${slug}")
  # A heading met before gets "-1", "-2", ... after its id.
  set(id "${slug}")
  set(n 0)
  while("|${id}|" IN_LIST ids)
    math(EXPR n "${n} + 1")
    set(id "${slug}-${n}")
  endwhile()
  list(APPEND ids "|${id}|")
  string(APPEND page "${before}<h${level} id=\"${id}\">")
endwhile()
string(APPEND page "${rest}")
string(REGEX REPLACE "href=\"([A-Za-z0-9_./-]+)[.]md\"" "href=\"\\1.html\"" page "${page}")
string(REGEX REPLACE "href=\"([A-Za-z0-9_./-]+)[.]md#" "href=\"\\1.html#" page "${page}")

file(WRITE ${OUTPUT}
     "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
     "<title>${TITLE}</title>\n"
     "<style>body{font-family:sans-serif;max-width:60em;margin:1em auto;padding:0 1em;"
     "line-height:1.45}code,pre{font-family:monospace;background:#f4f4f4}"
     "pre{padding:.5em;overflow-x:auto}table{border-collapse:collapse}"
     "td,th{border:1px solid #ccc;padding:.2em .5em;vertical-align:top}img{max-width:100%}"
     "</style>\n</head>\n<body>\n${page}</body>\n</html>\n")
