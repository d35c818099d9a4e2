# One ctest test per GoogleTest test suite of a test program, instead of one per test: each
# process pays the program's start-up (a few milliseconds here, but a sixth of a second under
# the sanitizers) once for a whole suite. The suites are listed from the program after each
# build, as gtest_discover_tests lists its tests, so a new test or suite needs no configure.
#
#   busline_suite_tests(<target> [LABELS <label>...] [TIMEOUT <seconds>])
#
# A ctest test is named <target's short name>.<suite>, e.g. engine.Rigidbody, and runs the
# program with --gtest_filter=<suite>.*; `ctest -R Rigidbody` runs that suite, and one test
# alone is `build/busline_engine_tests --gtest_filter=Rigidbody.Name`. A failure's
# output names the failing tests as GoogleTest reports them.
set(BUSLINE_SUITE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WriteSuiteTests.cmake)

function(busline_suite_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 1200)
  endif()
  string(REGEX REPLACE "^busline_(.*)_tests$" "\\1" short ${target})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "EXE=$<TARGET_FILE:${target}>"
      -D "OUT=${list_file}"
      -D "PREFIX=${short}"
      -D "LABELS=${ARG_LABELS}"
      -D "TIMEOUT=${ARG_TIMEOUT}"
      -D "WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
      -P ${BUSLINE_SUITE_SCRIPT}
    BYPRODUCTS ${list_file}
    VERBATIM)
  # Read by ctest; until the program is built there is one failing test that says so.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${short}.NOT_BUILT \"${target} is not built\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
