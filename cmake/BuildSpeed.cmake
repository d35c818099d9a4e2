# What keeps a build of Busline short. Measured with the compiler's own numbers (per-file times
# from Ninja's log, -ftime-report): the test programs' files cost two thirds of a fresh build,
# mostly in GoogleTest's headers and in optimising the code of its macros; every library file
# parses the standard library, glm and {fmt} again, and the physics files Bullet.

# A compiler cache, where the machine has one: a checkout that builds what another build has
# built before (a clean rebuild, a branch switched back) gets the objects from the cache.
# Precompiled headers are only cached when ccache may trust their defines and time stamps, so
# ccache runs with those settings, also where it was named as the launcher by hand.
find_program(BUSLINE_CCACHE ccache)
foreach(lang C CXX)
  set(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}")
  if(NOT launcher AND BUSLINE_CCACHE)
    set(launcher ${BUSLINE_CCACHE})
  endif()
  if(launcher MATCHES "^[^;]*ccache$")
    set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" ${launcher})
  endif()
endforeach()

# The heavy headers, parsed once per precompiled header instead of once per file. One header
# serves every library above the engine and one every test program, as far as their flags
# agree (GCC checks, and -Winvalid-pch says when a header cannot be used).
set(BUSLINE_LIBRARY_HEADERS <algorithm> <functional> <map> <memory> <optional> <string>
  <string_view> <unordered_map> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  <fmt/format.h>)
set(BUSLINE_TEST_HEADERS ${BUSLINE_LIBRARY_HEADERS} <gtest/gtest.h> <gmock/gmock.h>
  <engine/core/Core.h>)

# Unity builds: the sources of each program and library are compiled in batches, one file that
# includes a few of them, so that the headers they share are read and their inline code and
# templates compiled once per batch instead of once per file. A fresh build takes about half
# the time; an edit recompiles its whole batch, which is why batches stay small. Names private
# to a source file meet the other files of its batch: a helper in an unnamed namespace must
# have a name that says what it is, and each test file keeps its own in a namespace named after
# the file. -DBUSLINE_UNITY_BUILD=OFF compiles file by file again (to check that every file
# includes what it uses, or to rebuild a single test file quicker).
option(BUSLINE_UNITY_BUILD "Compile the sources in batches (unity builds)" ON)
set(BUSLINE_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
set(CMAKE_UNITY_BUILD ${BUSLINE_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${BUSLINE_UNITY_BATCH_SIZE})

# Test bodies are mostly GoogleTest's macros, which gain nothing from -O2 and compile in
# about two thirds of the time at -Og (quicker than -O0 too, which emits more code), and -Og
# keeps them easy to step through. The code under test is in the libraries and keeps the
# build type's optimisation.
set(BUSLINE_TEST_OPTIONS $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
