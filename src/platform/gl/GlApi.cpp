// Extension queries on either target.
#include "platform/gl/GlApi.h"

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
