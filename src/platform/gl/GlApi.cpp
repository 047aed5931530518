// Queries of the context on either target.
#include "platform/gl/GlApi.h"

#include "platform/gl/GlCheck.h"

GLint GlInteger(GLenum name) {
  GLint value = 0;
  GL_CALL(glGetIntegerv(name, &value));
  return value;
}

std::string GlString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(GL_VALUE(glGetString(name)));
  return text ? text : "";
}

#if SHOW_GL_ES
#include <emscripten/html5.h>

#include <string>

bool HasGlExtension(const char* name) {
  // WebGL names its extensions without the prefix.
  std::string webName(name);
  if (webName.starts_with("GL_")) webName.erase(0, 3);
  return emscripten_webgl_enable_extension(
             emscripten_webgl_get_current_context(), webName.c_str()) != 0;
}
#else
bool HasGlExtension(const char* name) { return epoxy_has_gl_extension(name); }
#endif
