# What SDL2's configure finds for the browser (emscripten's C library, SDL_THREADS=OFF), written
# down so that none of its checks has to run again: each is a compile and link through emcc, and
# together they took minutes. SDL_config.h is made from these by SDL's own template
# (include/SDL_config.h.cmake), as SDL's CMake makes it.
#
# A name SDL checks for and this list lacks only means SDL uses its own version of that
# function; a name the browser's C library lacks would fail the game's link, never pass quietly.

set(HAVE_LIBC 1)
set(STDC_HEADERS 1)
set(HAVE_GCC_ATOMICS 1)

# Headers of the C library.
set(sdl_headers
  ALLOCA_H CTYPE_H FLOAT_H ICONV_H INTTYPES_H LIMITS_H MALLOC_H MATH_H MEMORY_H
  SIGNAL_H STDARG_H STDDEF_H STDINT_H STDIO_H STDLIB_H STRINGS_H STRING_H SYS_TYPES_H
  WCHAR_H)

# Functions and features of the C library.
set(sdl_functions
  ABS ACOS ACOSF ALLOCA ASIN ASINF ATAN ATAN2 ATAN2F ATANF ATOF ATOI BCOPY BSEARCH
  CALLOC CEIL CEILF CLOCK_GETTIME COPYSIGN COPYSIGNF COS COSF DLOPEN EXP EXPF FABS
  FABSF FLOOR FLOORF FMOD FMODF FOPEN64 FREE FSEEKO FSEEKO64 GETAUXVAL GETENV ICONV
  INDEX LOG LOG10 LOG10F LOGF LROUND LROUNDF MALLOC MEMCMP MEMCPY MEMMOVE MEMSET
  MPROTECT M_PI NANOSLEEP O_CLOEXEC POLL POW POWF PUTENV QSORT REALLOC RINDEX ROUND
  ROUNDF SA_SIGACTION SCALBN SCALBNF SETENV SETJMP SIGACTION SIN SINF SQRT SQRTF SSCANF
  STRCASECMP STRCASESTR STRCHR STRCMP STRLCAT STRLCPY STRLEN STRNCASECMP STRNCMP
  STRRCHR STRSTR STRTOD STRTOK_R STRTOL STRTOLL STRTOUL STRTOULL SYSCONF TAN TANF TRUNC
  TRUNCF UNSETENV VSNPRINTF VSSCANF WCSCASECMP WCSCMP WCSDUP WCSLEN WCSNCASECMP WCSNCMP
  WCSSTR _EXIT)

foreach(name ${sdl_headers} ${sdl_functions})
  set(HAVE_${name} 1)
endforeach()

# SDL's subsystems and drivers: the browser's where there is one, the dummy ones beside them,
# and no atomics, CPU inspection, shared objects or threads on a page without workers.
set(sdl_switches
  SDL_ATOMIC_DISABLED SDL_AUDIO_DRIVER_DISK SDL_AUDIO_DRIVER_DUMMY
  SDL_AUDIO_DRIVER_EMSCRIPTEN SDL_CPUINFO_DISABLED SDL_FILESYSTEM_EMSCRIPTEN
  SDL_HAPTIC_DUMMY SDL_JOYSTICK_EMSCRIPTEN SDL_JOYSTICK_VIRTUAL SDL_LOADSO_DISABLED
  SDL_LOADSO_DUMMY SDL_POWER_EMSCRIPTEN SDL_SENSOR_DUMMY SDL_THREADS_DISABLED
  SDL_TIMER_UNIX SDL_VIDEO_DRIVER_DUMMY SDL_VIDEO_DRIVER_EMSCRIPTEN
  SDL_VIDEO_DRIVER_OFFSCREEN SDL_VIDEO_OPENGL_EGL SDL_VIDEO_OPENGL_ES2
  SDL_VIDEO_RENDER_OGL_ES2)
foreach(name ${sdl_switches})
  set(${name} 1)
endforeach()

# SDL's dynamic API is off in the browser; its configure still sets this.
set(DYNAPI_NEEDS_DLOPEN 1)
# No assertion level of our own: SDL takes it from NDEBUG.
set(SDL_DEFAULT_ASSERT_LEVEL_CONFIGURED 0)
