find_package(GTest REQUIRED)

# zyq_test(NAME LABEL label SOURCES ... LIBS ... [X11_TESTS filter]): one GoogleTest program,
# registered with ctest. Tests that need an X display skip themselves with "no X display" when
# there is none; X11_TESTS names them (a GoogleTest filter, "*" for the whole program), and they
# run as a ctest entry of their own, NAME_x11, that ctest reports as skipped in that case rather
# than as passed.
function(zyq_test name)
  cmake_parse_arguments(ARG "" "LABEL;X11_TESTS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  # Every test program makes a temporary home folder of its own (HOME, XDG_CONFIG_HOME).
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TemporaryHome.cpp)
  zyq_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  set(entries)
  if(ARG_X11_TESTS STREQUAL "*")
    add_test(NAME ${name} COMMAND ${name})
    set(x11_entry ${name})
  elseif(ARG_X11_TESTS)
    add_test(NAME ${name} COMMAND ${name} --gtest_filter=-${ARG_X11_TESTS})
    add_test(NAME ${name}_x11 COMMAND ${name} --gtest_filter=${ARG_X11_TESTS})
    set(x11_entry ${name}_x11)
    list(APPEND entries ${name}_x11)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  list(APPEND entries ${name})
  if(x11_entry)
    set_tests_properties(${x11_entry} PROPERTIES SKIP_REGULAR_EXPRESSION "no X display")
  endif()
  # Tests that open real X windows share one X server; one at a time, so that no window covers
  # another while it is being captured.
  if(ARG_LABEL MATCHES "^(gui|integration)$")
    set_tests_properties(${entries} PROPERTIES RESOURCE_LOCK x11_display)
  endif()
  set_tests_properties(${entries} PROPERTIES LABELS "${ARG_LABEL}"
    ENVIRONMENT "HOME=${CMAKE_BINARY_DIR}/test-home;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/.config")
  # The entries of the program, for properties its folder adds.
  set(${name}_TESTS ${entries} PARENT_SCOPE)
endfunction()
