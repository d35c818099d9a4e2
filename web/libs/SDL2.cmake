# SDL2 as its own CMake builds it for the browser without threads (SDL_THREADS=OFF, static,
# no tests): the same sources, the same flags, and an SDL_config.h made from SDL's own template
# with the answers its configure finds (SDL2Settings.cmake).
set(sdl ${BUSLINE_SDL2_SOURCE})

# The portable core, then the browser's backends and the dummy ones SDL's CMake adds beside
# them (disk and silent audio, the virtual joystick, the dummy and offscreen video drivers,
# no-op haptics, sensors and shared objects, and threads that are never started).
set(sdl_folders
  src src/atomic src/audio src/cpuinfo src/dynapi src/events src/file src/joystick src/haptic
  src/hidapi src/libm src/locale src/misc src/power src/render src/render/* src/sensor
  src/stdlib src/thread src/timer src/video src/video/yuv2rgb
  src/audio/emscripten src/filesystem/emscripten src/joystick/emscripten
  src/locale/emscripten src/misc/emscripten src/power/emscripten src/timer/unix
  src/video/emscripten
  src/audio/disk src/audio/dummy src/joystick/virtual src/video/dummy src/video/offscreen
  src/haptic/dummy src/sensor/dummy src/loadso/dummy src/thread/generic)
set(sdl_sources)
foreach(folder ${sdl_folders})
  file(GLOB found ${sdl}/${folder}/*.c)
  list(APPEND sdl_sources ${found})
endforeach()

# SDL's CMake passes the version to the sources; here it is read from SDL_version.h.
file(STRINGS ${sdl}/include/SDL_version.h sdl_version
  REGEX "^#define SDL_(MAJOR_VERSION|MINOR_VERSION|PATCHLEVEL) ")
foreach(part MAJOR_VERSION MINOR_VERSION PATCHLEVEL)
  string(REGEX MATCH "SDL_${part} +([0-9]+)" found "${sdl_version}")
  set(sdl_${part} ${CMAKE_MATCH_1})
endforeach()
set(sdl_version ${sdl_MAJOR_VERSION}.${sdl_MINOR_VERSION}.${sdl_PATCHLEVEL})

# The public headers go into a folder of their own with the made SDL_config.h, as SDL's CMake
# does: SDL's headers include "SDL_config.h" beside themselves, and the source package's copy
# there is the hand-written one for builds without a configure.
set(sdl_include ${CMAKE_BINARY_DIR}/include/SDL2)
file(GLOB sdl_headers ${sdl}/include/*.h)
list(FILTER sdl_headers EXCLUDE REGEX "/SDL_(config|revision)[^/]*\\.h$")
file(COPY ${sdl_headers} DESTINATION ${sdl_include})
include(SDL2Settings.cmake)
configure_file(${sdl}/include/SDL_config.h.cmake ${sdl_include}/SDL_config.h)
# The revision SDL reports: the release named in the package, as SDL's CMake makes it.
if(EXISTS ${sdl}/VERSION.txt)
  file(READ ${sdl}/VERSION.txt SDL_REVISION)
  string(STRIP "${SDL_REVISION}" SDL_REVISION)
  set(SDL_REVISION "SDL-${SDL_REVISION}")
else()
  set(SDL_REVISION "SDL-${sdl_version}-no-vcs")
endif()
configure_file(${sdl}/include/SDL_revision.h.cmake ${sdl_include}/SDL_revision.h)

add_library(SDL2 STATIC ${sdl_sources})
target_include_directories(SDL2 PRIVATE ${sdl_include})
# SDL's GL headers come from its own copy of Khronos' files, after the system's. SDL's CMake
# also passes emcc's -Wno-warn-absolute-paths, which clang would not know; it changes no object.
target_compile_options(SDL2 PRIVATE -idirafter ${sdl}/src/video/khronos
  -Wall -fno-strict-aliasing -Wdeclaration-after-statement -fvisibility=hidden -Wshadow)
target_compile_definitions(SDL2 PRIVATE SDL_STATIC_LIB USING_GENERATED_CONFIG_H
  SDL_BUILD_MAJOR_VERSION=${sdl_MAJOR_VERSION} SDL_BUILD_MINOR_VERSION=${sdl_MINOR_VERSION}
  SDL_BUILD_MICRO_VERSION=${sdl_PATCHLEVEL})
install(TARGETS SDL2 ARCHIVE DESTINATION lib)
install(DIRECTORY ${sdl_include} DESTINATION include)
