// The abort behind checked GL calls.
#include "platform/gl/GlCheck.h"

#include <cstdio>
#include <cstdlib>

#ifdef SHOW_CHECK_GL
// Takes one GL error after a wrapped call; anything but GL_NO_ERROR is printed to stderr and ends
// the process.
void AbortOnGlError(const char* call, const char* file, int line) {
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR) return;
  std::fprintf(stderr, "GL error 0x%04x from %s at %s:%d\n", error, call, file,
               line);
  std::abort();
}
#endif
