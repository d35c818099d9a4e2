# Read by ctest when a test program is newer than its list (SuiteTests.cmake): lists its test
# suites and writes the ctest file that adds one test per suite.
# Inputs: EXE, OUT, PREFIX, LABELS, TIMEOUT, COST (may be empty), WORKING_DIR.
execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# The listing holds a line "Suite." per suite, its tests below it indented (with a parameter's
# printout after a '#', which may hold anything; those lines are not looked at).
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "[" "(" listing "${listing}")
string(REPLACE "]" ")" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    continue()
  endif()
  set(suite ${CMAKE_MATCH_1})
  # A suite disabled as a whole; its tests' own DISABLED_ prefix keeps them out of Suite.*.
  if(suite MATCHES "^DISABLED_|/DISABLED_")
    continue()
  endif()
  set(name "${PREFIX}.${suite}")
  string(APPEND script
    "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
    " TIMEOUT ${TIMEOUT}")
  if(COST)
    string(APPEND script " COST ${COST}")
  endif()
  if(LABELS)
    string(APPEND script " LABELS [==[${LABELS}]==]")
  endif()
  string(APPEND script ")\n")
endforeach()
file(WRITE "${OUT}" "${script}")
