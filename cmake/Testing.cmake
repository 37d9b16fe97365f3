find_package(GTest REQUIRED)

# zyq_test(NAME LABEL label SOURCES ... LIBS ...): one GoogleTest program, registered with ctest.
function(zyq_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  zyq_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  # Tests that open real X windows share one X server; one at a time, so that no window covers
  # another while it is being captured.
  if(ARG_LABEL MATCHES "^(gui|integration)$")
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK x11_display)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL}"
    ENVIRONMENT "HOME=${CMAKE_BINARY_DIR}/test-home;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/.config")
endfunction()
