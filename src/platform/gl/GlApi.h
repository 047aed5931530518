// The GL entry points the backend is written against, for both its targets:
// OpenGL 3.3 core natively (through libepoxy) and WebGL2, which is OpenGL ES
// 3.0 less a few calls, in the web build. SHOW_GL_ES is 1 on the WebGL2 path;
// code under it uses only what WebGL2 has.
#pragma once

#ifdef __EMSCRIPTEN__
#define SHOW_GL_ES 1
// OpenGL ES 3.0 and the calls WebGL2 adds to it (glGetBufferSubData).
#include <webgl/webgl2.h>
// GL_EXT_texture_filter_anisotropic.
#include <GLES2/gl2ext.h>
// The fill modes have no call to take them in WebGL2, which fills every
// polygon, but the state cache keeps them all the same.
#define GL_POINT 0x1B00
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#else
#define SHOW_GL_ES 0
#include <epoxy/gl.h>
#endif

#include <cstdint>
#include <string>

// What the backend draws with, as messages name it.
constexpr const char* kGlTargetName = SHOW_GL_ES ? "WebGL2" : "OpenGL 3.3";

// The same pixel with bytes 0 and 2 exchanged: a word of RGBA bytes from one
// of BGRA bytes (0xAARRGGBB) and back. WebGL2 moves pixels only as RGBA.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t pixel) {
  return (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
}

// Whether the current context offers the extension (named as natively, with
// its "GL_" prefix); on the web asking also switches it on.
bool HasGlExtension(const char* name);

// A number or a text the current context tells (glGetIntegerv, glGetString).
GLint GlInteger(GLenum name);
std::string GlString(GLenum name);
