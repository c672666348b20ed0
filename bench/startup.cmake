# Start-up measurement (bench/startup.sh): a minimal Qt program to compare with, and a watcher
# that times a program from its start until its window is mapped.
add_executable(minimal_qt ${CMAKE_CURRENT_LIST_DIR}/minimal_qt.cpp)
target_link_libraries(minimal_qt PRIVATE Qt6::Widgets kommaflink_warnings)

find_package(X11)
if(X11_FOUND)
  add_executable(startup_watch ${CMAKE_CURRENT_LIST_DIR}/startup_watch.cpp)
  target_link_libraries(startup_watch PRIVATE X11::X11 kommaflink_warnings)
endif()
