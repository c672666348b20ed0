# Writes the program's source code as one tar.xz archive, installed next to the licence so that every copy
# carries its source (GPL). Script mode: cmake -DSOURCE_DIR=... -DOUTPUT=... -P source-archive.cmake
#
# The files are those git tracks, read from the working tree; without git, every file outside the build
# folders and .git.

find_program(GIT_EXECUTABLE git)
set(files "")
if(GIT_EXECUTABLE AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" ls-files
    OUTPUT_VARIABLE listed RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0)
    string(REPLACE "\n" ";" files "${listed}")
  endif()
endif()
if(NOT files)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
  list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.git)/")
endif()
# A tracked file deleted in the working tree is left out.
set(present "")
foreach(f IN LISTS files)
  if(EXISTS "${SOURCE_DIR}/${f}")
    list(APPEND present "${f}")
  endif()
endforeach()
list(SORT present)
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
# Relative paths, fixed time stamps: the same source gives the same archive.
file(ARCHIVE_CREATE OUTPUT "${OUTPUT}" PATHS ${present} FORMAT gnutar COMPRESSION XZ MTIME "2026-12-15")
