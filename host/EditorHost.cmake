# The editor side of lumenta-host: X11 window, plug frame, run loop, the editor command and
# the floating-window test view.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZYQ_HOST_X11 REQUIRED IMPORTED_TARGET x11 cairo)
target_sources(zyq_host PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EditorCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloatingWindowTestView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlugFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SilenceThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11HostWindow.cpp
)
target_link_libraries(zyq_host PUBLIC PkgConfig::ZYQ_HOST_X11 zyq_gui_editor)
