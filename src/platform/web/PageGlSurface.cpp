// A WebGL2 context on the page's canvas. The drawable is the canvas's
// backing store, which the page keeps at the canvas's size in device pixels
// (web/page.js). What is drawn reaches the screen when the module gives the
// browser its turn, which it does at every swap: the message loop runs on in
// the next turn.
//
// Why the loop yields here (asyncify) instead of running one pass per
// animation-frame callback: the loop, its quit and the teardown stay the
// program's own, untouched above the platform, and the cost measured
// (bench/web/engine-frames.sh) is small: with the code that never waits
// left as it is (cmake/Web.cmake) the engine's time per frame grows by a
// few percent over the same wasm without asyncify (by half without that
// list), and the module by 0.4 MB, beside 20 MB of data.
//
// The browser may lose the context (a GPU reset). The surface asks it to be
// restored and counts the restores: the GL backend makes its objects again
// at its next call after one (web/page.js says so on the page when no
// restore comes).
#include <emscripten/html5.h>

#include "platform/web/Page.h"
#include "platform/web/PageWindow.h"

namespace platform {
namespace {

constexpr char kCanvas[] = "#show";

class PageGlSurface final : public GlSurface {
 public:
  PageGlSurface(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context, bool vsync)
      : context_(context), vsync_(vsync) {
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, &Lost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE,
                                                 &Restored);
  }
  // Destroying the context also removes the event handlers on the canvas.
  ~PageGlSurface() override { emscripten_webgl_destroy_context(context_); }
  PageGlSurface(const PageGlSurface&) = delete;
  PageGlSurface& operator=(const PageGlSurface&) = delete;

  void MakeCurrent() override {
    if (emscripten_webgl_get_current_context() != context_) {
      emscripten_webgl_make_context_current(context_);
    }
  }
  void Swap() override { page::Yield(vsync_); }
  void DrawableSize(int& width, int& height) const override {
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
  }
  bool Visible() const override { return true; }
  unsigned ContextGeneration() const override { return restores_; }

 private:
  // Handled, the loss is not the end: the browser may restore the context.
  static EM_BOOL Lost(int, const void*, void*) { return EM_TRUE; }
  static EM_BOOL Restored(int, const void*, void* surface) {
    ++static_cast<PageGlSurface*>(surface)->restores_;
    return EM_TRUE;
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
  bool vsync_;
  unsigned restores_ = 0;
};

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE MakeContext() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The frame is drawn offscreen with its own depth buffer and copied to the
  // canvas, which therefore needs neither depth nor smoothing (a smoothed
  // canvas could not take the copy).
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(kCanvas, &attributes);
  // The pipeline's programs may then be compiled side by side.
  if (context > 0) {
    emscripten_webgl_enable_extension(context, "KHR_parallel_shader_compile");
  }
  return context;
}

}  // namespace

std::unique_ptr<GlSurface> CreatePageGlSurface(bool vsync, std::string& error) {
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = MakeContext();
  if (context <= 0) {
    error = "the page offers no WebGL2";
    return nullptr;
  }
  auto surface = std::make_unique<PageGlSurface>(context, vsync);
  surface->MakeCurrent();
  return surface;
}

}  // namespace platform
