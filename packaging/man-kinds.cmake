# Puts the list of exercise kinds into a manual page, in script mode:
#   cmake -D KINDS_TOOL=kommaflink-tasks -D PAGE_IN=page.1 -D PAGE_OUT=page.1 -P man-kinds.cmake
# The line `.\" kind-list` of PAGE_IN becomes one tagged paragraph per kind (code, title), read from
# `kommaflink-tasks --list-kinds`, so the pages never name a kind the program does not have.

execute_process(COMMAND ${KINDS_TOOL} --list-kinds OUTPUT_VARIABLE kinds RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${KINDS_TOOL} --list-kinds failed: ${result}")
endif()

# groff's own names for the letters the titles use, so the page stays ASCII like its text.
set(roff ".RS\n.PD 0\n")
string(REPLACE "\n" ";" lines "${kinds}")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(JSON code GET "${line}" code)
  string(JSON title GET "${line}" title)
  string(REPLACE "\\" "\\e" title "${title}")
  string(REPLACE "-" "\\-" title "${title}")
  foreach(pair "ä;\\(:a" "ö;\\(:o" "ü;\\(:u" "Ä;\\(:A" "Ö;\\(:O" "Ü;\\(:U" "ß;\\(ss")
    list(GET pair 0 letter)
    list(GET pair 1 name)
    string(REPLACE "${letter}" "${name}" title "${title}")
  endforeach()
  string(APPEND roff ".TP 6\n${code}\n${title}\n")
endforeach()
string(APPEND roff ".PD\n.RE")

file(READ ${PAGE_IN} page)
string(FIND "${page}" ".\\\" kind-list" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE_IN} has no line .\\\" kind-list")
endif()
string(REPLACE ".\\\" kind-list" "${roff}" page "${page}")
file(WRITE ${PAGE_OUT}.tmp "${page}")
file(RENAME ${PAGE_OUT}.tmp ${PAGE_OUT})
