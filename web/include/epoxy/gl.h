#pragma once
// The browser build's GL: WebGL 2, which is OpenGL ES 3.0. The desktop build loads GL through
// libepoxy; the window's code includes <epoxy/gl.h> either way and finds this header here.

#include <GLES3/gl3.h>
