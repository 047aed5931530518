// The GL entry points the backend is written against, for both its targets:
// OpenGL 3.3 core natively (through libepoxy) and WebGL2, which is OpenGL ES
// 3.0 less a few calls, in the web build. Where the two differ the code asks
// GlOffers(); the calls that only one of them has are made here.
#pragma once

#ifdef __EMSCRIPTEN__
#define SHOW_GL_ES 1
// OpenGL ES 3.0 and the calls WebGL2 adds to it (glGetBufferSubData).
#include <webgl/webgl2.h>
// GL_EXT_texture_filter_anisotropic.
#include <GLES2/gl2ext.h>
// Names of what WebGL2 lacks (GlCapabilities): the fill modes, which the
// state cache keeps all the same, BGRA pixels and the sampler settings.
#define GL_POINT 0x1B00
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#define GL_BGRA 0x80E1
#define GL_CLAMP_TO_BORDER 0x812D
#define GL_TEXTURE_BORDER_COLOR 0x1004
#define GL_TEXTURE_LOD_BIAS 0x8501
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

// What the context offers where the two targets differ, filled once at
// start-up; WebGL2 offers none of it.
struct GlCapabilities {
  // glMapBufferRange; without it bytes are copied into and out of buffers.
  bool mapsBuffers = true;
  // GL_CLAMP_TO_BORDER with a sampler's border colour; without it the edge
  // texels stand in.
  bool borderColor = true;
  // A sampler's level-of-detail bias.
  bool lodBias = true;
  // glPolygonMode; without it every polygon is filled.
  bool polygonMode = true;
  // A texture's alpha swizzle; without it the texels of a format without
  // alpha are loaded opaque.
  bool alphaSwizzle = true;
  // Pixels moved as BGRA bytes; without it as RGBA only, put in order here.
  bool bgraPixels = true;
  // glGetTexImage; without it a texture is read through a framebuffer.
  bool readsTextures = true;
  // The context lasts as long as its surface. Without it the context can be
  // lost with every GL object (a WebGL context on a GPU reset), so textures
  // keep their system copies, from which they are loaded again.
  bool contextLasts = true;
};
const GlCapabilities& GlOffers();

// For tests: while it lives GlOffers() gives `offered` instead, so that one
// target can take the other's ways (the context is not asked whether it
// has them: every way above works on OpenGL 3.3).
class ScopedGlOffers {
 public:
  explicit ScopedGlOffers(const GlCapabilities& offered);
  ~ScopedGlOffers();
  ScopedGlOffers(const ScopedGlOffers&) = delete;
  ScopedGlOffers& operator=(const ScopedGlOffers&) = delete;

 private:
  GlCapabilities previous_;
};

// Calls that differ in name, or that only OpenGL has (on WebGL2 they do
// nothing, and map no buffer: callers ask GlOffers() first).
void GlClearDepth(float depth);
void GlDepthRange(float nearZ, float farZ);
void GlPolygonMode(GLenum mode);
void* GlMapBufferRange(GLenum target, GLintptr offset, GLsizeiptr size,
                       GLbitfield access);
void GlUnmapBuffer(GLenum target);
// Level `level` of the bound 2D texture as BGRA bytes.
void GlGetTexImage(GLint level, void* into);

// Whether the current context offers the extension (named as natively, with
// its "GL_" prefix); on the web asking also switches it on.
bool HasGlExtension(const char* name);

// A number or a text the current context tells (glGetIntegerv, glGetString).
GLint GlInteger(GLenum name);
std::string GlString(GLenum name);
// What draws, as its driver names it. WebGL hides the renderer behind
// GL_RENDERER ("WebKit WebGL"); where the browser offers
// WEBGL_debug_renderer_info its real name is given instead.
std::string GlRenderer();
