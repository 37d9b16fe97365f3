# VSTGUI subset, views half: views, controls, frames (headless and X11 through pugl), timers.
pkg_check_modules(ZYQ_X11 REQUIRED IMPORTED_TARGET x11 xext xrandr xcursor)

set(ZYQ_PUGL_ROOT "/usr/share/dpf/dgl/src/pugl-upstream" CACHE PATH "pugl sources (Debian's dpf-source)")
if(NOT EXISTS ${ZYQ_PUGL_ROOT}/src/x11.c)
  message(FATAL_ERROR "pugl not found at ${ZYQ_PUGL_ROOT}; run scripts/setup")
endif()
if(NOT TARGET zyq_pugl)
  add_library(zyq_pugl STATIC
    ${ZYQ_PUGL_ROOT}/src/common.c
    ${ZYQ_PUGL_ROOT}/src/internal.c
    ${ZYQ_PUGL_ROOT}/src/x11.c
    ${ZYQ_PUGL_ROOT}/src/x11_cairo.c
  )
  target_include_directories(zyq_pugl SYSTEM PUBLIC ${ZYQ_PUGL_ROOT}/include)
  target_compile_definitions(zyq_pugl PUBLIC PUGL_STATIC PRIVATE HAVE_XRANDR HAVE_XCURSOR)
  target_compile_options(zyq_pugl PRIVATE -w)
  target_link_libraries(zyq_pugl PUBLIC PkgConfig::ZYQ_X11 PkgConfig::ZYQ_CAIRO m)
endif()

target_sources(zyq_vstgui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMenuItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMultiLineTextLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CNewFileSelector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/COptionMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CParamDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CScrollbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CScrollView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTextEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTextLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CViewContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CVSTGUITimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilePromptView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloatingWindowFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontMeasure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessFloatingWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InWindowFilePrompt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OptionMenuPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformFrameFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformTextEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTruncation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tooltip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11FloatingWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11Frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11Screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11SelectionReader.cpp
)
target_link_libraries(zyq_vstgui PUBLIC zyq_pugl PkgConfig::ZYQ_X11)
