// Checked GL calls: in builds with SHOW_CHECK_GL every wrapped call is
// followed by glGetError, and an error aborts with the call and its place.
#pragma once

#include "platform/gl/GlApi.h"

#ifdef SHOW_CHECK_GL
void AbortOnGlError(const char* call, const char* file, int line);
// A call whose value is not wanted.
#define GL_CALL(call) ((call), AbortOnGlError(#call, __FILE__, __LINE__))
// A call whose value is wanted.
#define GL_VALUE(call) CheckedGlValue((call), #call, __FILE__, __LINE__)
template <typename T>
T CheckedGlValue(T value, const char* call, const char* file, int line) {
  AbortOnGlError(call, file, line);
  return value;
}
#else
#define GL_CALL(call) (call)
#define GL_VALUE(call) (call)
#endif
