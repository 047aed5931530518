// Queries of the context on either target.
#include "platform/gl/GlApi.h"

#include "platform/gl/GlCheck.h"

// Answers questions about the current GL context and wraps the calls that differ between the two
// targets, of which one set is built. What the target offers is held in one static value:
// GlOffers() reads it, and ScopedGlOffers replaces it and puts it back. Nested scopes therefore
// have to end in reverse order.
GLint GlInteger(GLenum name) {
  GLint value = 0;
  GL_CALL(glGetIntegerv(name, &value));
  return value;
}

std::string GlString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(GL_VALUE(glGetString(name)));
  return text ? text : "";
}

namespace {

// Made on first use: all false on WebGL2, the defaults of GlCapabilities (all true) elsewhere.
GlCapabilities& Offered() {
  static GlCapabilities offered =
      SHOW_GL_ES ? GlCapabilities{false, false, false, false,
                                  false, false, false, false}
                 : GlCapabilities{};
  return offered;
}

}  // namespace

const GlCapabilities& GlOffers() { return Offered(); }

ScopedGlOffers::ScopedGlOffers(const GlCapabilities& offered)
    : previous_(Offered()) {
  Offered() = offered;
}

ScopedGlOffers::~ScopedGlOffers() { Offered() = previous_; }

#if SHOW_GL_ES
#include <emscripten/html5.h>

#include <string>

bool HasGlExtension(const char* name) {
  // WebGL names its extensions without the prefix.
  std::string webName(name);
  // "GL_EXT_x" is asked for as "EXT_x"; a name without the prefix, such as the one GlRenderer()
  // passes, goes through unchanged.
  if (webName.starts_with("GL_")) webName.erase(0, 3);
  return emscripten_webgl_enable_extension(
             emscripten_webgl_get_current_context(), webName.c_str()) != 0;
}

std::string GlRenderer() {
  constexpr GLenum kUnmaskedRenderer = 0x9246;  // UNMASKED_RENDERER_WEBGL
  // The extension has to be on before its name can be queried; an empty answer falls through to
  // GL_RENDERER.
  if (HasGlExtension("WEBGL_debug_renderer_info")) {
    if (std::string name = GlString(kUnmaskedRenderer); !name.empty()) {
      return name;
    }
  }
  return GlString(GL_RENDERER);
}

void GlClearDepth(float depth) { GL_CALL(glClearDepthf(depth)); }
void GlDepthRange(float nearZ, float farZ) {
  GL_CALL(glDepthRangef(nearZ, farZ));
}
void GlPolygonMode(GLenum) {}
void* GlMapBufferRange(GLenum, GLintptr, GLsizeiptr, GLbitfield) {
  return nullptr;
}
void GlUnmapBuffer(GLenum) {}
void GlGetTexImage(GLint, void*) {}
#else
bool HasGlExtension(const char* name) { return epoxy_has_gl_extension(name); }

std::string GlRenderer() { return GlString(GL_RENDERER); }

void GlClearDepth(float depth) { GL_CALL(glClearDepth(depth)); }
void GlDepthRange(float nearZ, float farZ) {
  GL_CALL(glDepthRange(nearZ, farZ));
}
void GlPolygonMode(GLenum mode) {
  GL_CALL(glPolygonMode(GL_FRONT_AND_BACK, mode));
}
void* GlMapBufferRange(GLenum target, GLintptr offset, GLsizeiptr size,
                       GLbitfield access) {
  return GL_VALUE(glMapBufferRange(target, offset, size, access));
}
void GlUnmapBuffer(GLenum target) { GL_CALL(glUnmapBuffer(target)); }
void GlGetTexImage(GLint level, void* into) {
  GL_CALL(glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_BYTE, into));
}
#endif
