# Fuzzing with libFuzzer (the "fuzz" preset, clang only). Every library is built with clang's
# coverage hooks and the address and undefined-behaviour checks, so the fuzzer learns from the
# game's own code and stops at the first fault in it; the targets in tests/fuzz link libFuzzer.
# Undefined behaviour aborts instead of printing and going on: a report that does not stop the
# run is never saved as a crash input.
option(BUSLINE_FUZZ "Build the libFuzzer targets in tests/fuzz (needs clang)" OFF)
if(BUSLINE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BUSLINE_FUZZ needs clang (cmake --preset fuzz)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Clang's assembler cannot lay out some batches of test files with the coverage hooks in
  # ("Cannot represent a difference across sections"): the fuzz build compiles file by file.
  set(CMAKE_UNITY_BUILD OFF)
endif()
