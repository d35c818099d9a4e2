# emcc is a Python program that, to compile a source, adds its own flags and calls clang.
# Started once for each of SDL2's 154 sources, its start-up cost more than the compiles. So the
# sources here compile through clang itself, with the flags emcc names for that (emcc --cflags),
# which makes the same objects, byte for byte, in less than half the time.
#
# That holds for this emscripten; a later one may do more in a compile. So two small sources,
# C and C++, are compiled both ways first, and the build stays with emcc when the objects differ.
execute_process(COMMAND ${CMAKE_C_COMPILER} --cflags OUTPUT_VARIABLE emcc_flags
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE no_flags)
separate_arguments(emcc_flag_list UNIX_COMMAND "${emcc_flags}")
# The clang emcc calls: the one its configuration names.
execute_process(COMMAND em-config LLVM_ROOT OUTPUT_VARIABLE llvm
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE no_llvm)

set(probe ${CMAKE_BINARY_DIR}/clang-probe)
file(WRITE ${probe}/probe.c [[
#include <math.h>
#include <setjmp.h>
#include <string.h>
static jmp_buf back;
static void fail(int code) { longjmp(back, code); }
float probe(const char* text, float x) {
  if (setjmp(back)) return -1.0f;
  if (!text) fail(1);
  return sqrtf(x) + (float)strlen(text) * sinf(x);
}
]])
file(WRITE ${probe}/probe.cpp [[
#include <memory>
#include <string>
#include <vector>
struct Shape { virtual ~Shape() = default; virtual float area() const = 0; };
struct Box final : Shape { float w, h; Box(float w, float h) : w(w), h(h) {} float area() const override { return w * h; } };
static std::vector<std::unique_ptr<Shape>> shapes;
float probe(const std::string& name, float size) {
  static const float scale = name.empty() ? 1.0f : 2.0f;
  shapes.push_back(std::make_unique<Box>(size, scale));
  float sum = 0;
  for (const auto& shape : shapes) sum += shape->area();
  return sum;
}
]])

set(clang_ok TRUE)
if(no_flags OR no_llvm OR NOT EXISTS ${llvm}/clang OR NOT EXISTS ${llvm}/clang++)
  set(clang_ok FALSE)
endif()
foreach(lang C CXX)
  if(NOT clang_ok)
    break()
  endif()
  if(lang STREQUAL C)
    set(source ${probe}/probe.c)
    set(clang ${llvm}/clang)
  else()
    set(source ${probe}/probe.cpp)
    set(clang ${llvm}/clang++)
  endif()
  execute_process(COMMAND ${CMAKE_${lang}_COMPILER} -O3 -c ${source} -o ${probe}/${lang}-emcc.o
    RESULT_VARIABLE emcc_failed)
  execute_process(COMMAND ${clang} ${emcc_flag_list} -O3 -c ${source} -o ${probe}/${lang}-clang.o
    RESULT_VARIABLE clang_failed)
  if(emcc_failed OR clang_failed)
    set(clang_ok FALSE)
  else()
    file(SHA256 ${probe}/${lang}-emcc.o emcc_object)
    file(SHA256 ${probe}/${lang}-clang.o clang_object)
    if(NOT emcc_object STREQUAL clang_object)
      set(clang_ok FALSE)
    endif()
  endif()
  set(${lang}_clang ${clang})
endforeach()

if(clang_ok)
  foreach(lang C CXX)
    string(REPLACE "<CMAKE_${lang}_COMPILER>" "${${lang}_clang} ${emcc_flags}"
      CMAKE_${lang}_COMPILE_OBJECT "${CMAKE_${lang}_COMPILE_OBJECT}")
  endforeach()
  message(STATUS "Compiling through ${llvm}/clang with emcc's flags")
else()
  message(STATUS "clang alone does not make emcc's objects here: compiling through emcc")
endif()
