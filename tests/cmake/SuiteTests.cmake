# One ctest test per GoogleTest test suite of a test program, instead of one per test: each
# process pays the program's start-up (a few milliseconds here, but some 0.15 s under
# the sanitizers) once for a whole suite. ctest lists the suites from the program whenever it
# was built anew, so a new test or suite needs no configure.
#
#   busline_suite_tests(<target> [LABELS <label>...] [TIMEOUT <seconds>] [COST <weight>])
#
# COST orders a run with no times of its own yet (a fresh clone): the heavier tests first.
#
# A ctest test is named <target's short name>.<suite>, e.g. engine.Rigidbody, and runs the
# program with --gtest_filter=<suite>.*; `ctest -R Rigidbody` runs that suite, and one test
# alone is `build/busline_engine_tests --gtest_filter=Rigidbody.Name`. A failure's
# output names the failing tests as GoogleTest reports them.
set(BUSLINE_SUITE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WriteSuiteTests.cmake)

function(busline_suite_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT;COST" "LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 1200)
  endif()
  string(REGEX REPLACE "^busline_(.*)_tests$" "\\1" short ${target})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  # Read by ctest: lists the suites again when the program (or this file) is newer than the
  # list. Until the program is built there is one failing test that says so.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(EXE [==[$<TARGET_FILE:${target}>]==])
set(OUT [==[${list_file}]==])
if(NOT EXISTS \"\${EXE}\")
  add_test([==[${short}.NOT_BUILT]==] [==[${target} is not built]==])
  return()
endif()
if(\"\${EXE}\" IS_NEWER_THAN \"\${OUT}\" OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${OUT}\")
  set(PREFIX [==[${short}]==])
  set(LABELS [==[${ARG_LABELS}]==])
  set(TIMEOUT [==[${ARG_TIMEOUT}]==])
  set(COST [==[${ARG_COST}]==])
  set(WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  include([==[${BUSLINE_SUITE_SCRIPT}]==])
endif()
include(\"\${OUT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
