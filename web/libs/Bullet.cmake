# Bullet's three libraries that the game links, with the flags Bullet's own CMake gives them
# (-O3 from the Release build type, its two definitions). Each library is compiled as the one
# source Bullet ships for that purpose (src/bt<Library>All.cpp includes every source of the
# library): three compiles instead of 153 save about two thirds of the work, which went to
# reading and compiling the same headers again for each source. The objects differ from those
# of one compile per source, the physics not: when this was written, 600 steps of stacked
# bodies and a driven vehicle on a mesh ended on the same bits with either build. (The one macro
# two of the sources define differently, MAX_ITERATIONS, each defines before its own use.)
set(bullet ${BUSLINE_BULLET_SOURCE}/src)

foreach(library LinearMath BulletCollision BulletDynamics)
  add_library(${library} STATIC ${bullet}/bt${library}All.cpp)
  target_include_directories(${library} PRIVATE ${bullet})
  target_compile_definitions(${library} PRIVATE BT_USE_EGL NO_OPENGL3)
  install(TARGETS ${library} ARCHIVE DESTINATION lib)
endforeach()

install(DIRECTORY ${bullet}/ DESTINATION include/bullet FILES_MATCHING PATTERN "*.h")
