# Writes the AppStream metainfo file from its template. Used by packaging/CMakeLists.txt and, in script mode
# (cmake -D... -P metainfo.cmake), by the package test to check the variant with screenshots.
#
# In:  KOMMAFLINK_METAINFO_IN, KOMMAFLINK_METAINFO_OUT, KOMMAFLINK_APP_ID, PROJECT_VERSION,
#      KOMMAFLINK_EXTRA_BINARIES (list), KOMMAFLINK_SCREENSHOT_URL (may be empty).
#
# AppStream accepts only web addresses for screenshot images. The pictures live in docs/screenshots/; their
# address is known only where the project is published, so the screenshots are listed only when that address is
# given. Without it the file stays valid and simply has no screenshots.

set(KOMMAFLINK_SCREENSHOT_FILES title.png task.png)
set(KOMMAFLINK_SCREENSHOT_CAPTIONS_EN "The title window with the exercise menu" "A task in the exercise window")
set(KOMMAFLINK_SCREENSHOT_CAPTIONS_DE "Das Titelbild mit dem Übungsmenü" "Eine Aufgabe im Übungsfenster")

set(KOMMAFLINK_SCREENSHOTS "")
if(KOMMAFLINK_SCREENSHOT_URL)
  string(REGEX REPLACE "/+$" "" base "${KOMMAFLINK_SCREENSHOT_URL}")
  string(APPEND KOMMAFLINK_SCREENSHOTS "\n  <screenshots>\n")
  foreach(file en de IN ZIP_LISTS KOMMAFLINK_SCREENSHOT_FILES KOMMAFLINK_SCREENSHOT_CAPTIONS_EN
                                  KOMMAFLINK_SCREENSHOT_CAPTIONS_DE)
    if(file STREQUAL "title.png")
      set(type " type=\"default\"")
    else()
      set(type "")
    endif()
    string(APPEND KOMMAFLINK_SCREENSHOTS
      "    <screenshot${type}>\n"
      "      <caption>${en}</caption>\n"
      "      <caption xml:lang=\"de\">${de}</caption>\n"
      "      <image>${base}/${file}</image>\n"
      "    </screenshot>\n")
  endforeach()
  string(APPEND KOMMAFLINK_SCREENSHOTS "  </screenshots>\n")
endif()

set(KOMMAFLINK_EXTRA_BINARIES_XML "")
foreach(binary IN LISTS KOMMAFLINK_EXTRA_BINARIES)
  string(APPEND KOMMAFLINK_EXTRA_BINARIES_XML "\n    <binary>${binary}</binary>")
endforeach()

configure_file("${KOMMAFLINK_METAINFO_IN}" "${KOMMAFLINK_METAINFO_OUT}" @ONLY)
