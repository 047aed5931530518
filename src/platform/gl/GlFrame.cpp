// The offscreen frame, its mapping from the device's frame and its
// presentation.
#include "platform/gl/GlFrame.h"

#include <algorithm>
#include <array>

#include "platform/d3d/DeviceState.h"
#include "platform/gl/GlCheck.h"

// Places pictures with integer arithmetic and keeps an offscreen framebuffer that is drawn to,
// resolved, shown and read back. Drawing starts with Bind, which marks the resolved copy as out of
// date; Present, Read and CopyPictureFrom take their pixels through Finished, which blits a
// multisampled frame into its single-sample copy when that mark is set. Lasting framebuffer
// bindings go through the context's GlStateCache, so the blit helper, which binds past it, has to
// put the cached binding back.
GlRect PlaceFrame(int areaWidth, int areaHeight) {
  // Fit the width unless that makes the picture too tall.
  const long long widthScaled =
      static_cast<long long>(areaWidth) * kFrameHeight;
  const long long heightScaled =
      static_cast<long long>(areaHeight) * kFrameWidth;
  int width = areaWidth;
  int height = static_cast<int>(widthScaled / kFrameWidth);
  // The cross products compare the shapes without dividing: 1920 x 1080 gives 1152000 against
  // 864000, so the height rules and the picture is 1440 x 1080 at x 240.
  if (widthScaled > heightScaled) {
    height = areaHeight;
    width = static_cast<int>(heightScaled / kFrameHeight);
  }
  return GlRect{(areaWidth - width) / 2, (areaHeight - height) / 2, width,
                height};
}

GlRect PlaceExactFrame(int areaWidth, int areaHeight) {
  const platform::FrameSize size =
      platform::LargestExactPicture(areaWidth, areaHeight);
  const auto width = static_cast<int>(size.width);
  const auto height = static_cast<int>(size.height);
  return GlRect{(areaWidth - width) / 2, (areaHeight - height) / 2, width,
                height};
}

GlRect PresentedPicture(const GlRect& picture, int drawableWidth,
                        int drawableHeight) {
  const GlRect exact = PlaceExactFrame(drawableWidth, drawableHeight);
  if (exact.width == picture.width && exact.height == picture.height) {
    return exact;
  }
  // A picture that is not exactly 4:3 can still match here: a 1366 x 766 frame and drawable both
  // give 1021 x 766, so Present copies it unscaled.
  return PlaceFrame(drawableWidth, drawableHeight);
}

GlRect DeviceToPicture(const GlRect& picture, UINT x, UINT y, UINT width,
                       UINT height) {
  auto across = [&picture](std::uint64_t deviceX) {
    return picture.x +
           static_cast<GLint>((deviceX * static_cast<unsigned>(picture.width) +
                               kFrameWidth / 2) /
                              kFrameWidth);
  };
  // Rows from the top of the picture.
  auto down = [&picture](std::uint64_t deviceY) {
    return static_cast<GLint>(
        (deviceY * static_cast<unsigned>(picture.height) + kFrameHeight / 2) /
        kFrameHeight);
  };
  const GLint left = across(x);
  // The far edge is mapped, not the width: in a picture 1440 wide, device edges 0, 1, 2, 3 land on
  // 0, 2, 4, 5, so neighbours share an edge. Widening before the sum keeps a UINT from wrapping.
  const GLint right = across(std::uint64_t{x} + width);
  const GLint top = down(y);
  const GLint bottom = down(std::uint64_t{y} + height);
  // Rows flip here: the device's bottom edge becomes GL's y. In a picture 1080 high at y 0, the
  // top 300 device rows start at y 540.
  return GlRect{left, picture.y + picture.height - bottom, right - left,
                bottom - top};
}

bool IsSoftwareRenderer(std::string_view renderer) {
  constexpr std::array<std::string_view, 5> kSoftware = {
      "llvmpipe", "softpipe", "SwiftShader", "swrast", "Software Rasterizer"};
  return std::any_of(kSoftware.begin(), kSoftware.end(), [&](auto name) {
    // A match anywhere in the string counts, with case respected, since drivers add other details
    // around the name.
    return renderer.find(name) != std::string_view::npos;
  });
}

namespace {

GLuint MakeRenderbuffer(GLenum format, platform::FrameSize size, int samples) {
  GLuint renderbuffer = 0;
  GL_CALL(glGenRenderbuffers(1, &renderbuffer));
  GL_CALL(glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer));
  GL_CALL(glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format,
                                           static_cast<GLsizei>(size.width),
                                           static_cast<GLsizei>(size.height)));
  return renderbuffer;
}

// A framebuffer of the renderbuffers (depth may be 0), bound; false when GL
// cannot draw into it.
bool AttachFramebuffer(GlStateCache& state, GLuint framebuffer, GLuint color,
                       GLuint depth) {
  state.BindFramebuffer(framebuffer);
  GL_CALL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                    GL_RENDERBUFFER, color));
  if (depth) {
    GL_CALL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                      GL_RENDERBUFFER, depth));
  }
  return GL_VALUE(glCheckFramebufferStatus(GL_FRAMEBUFFER)) ==
         GL_FRAMEBUFFER_COMPLETE;
}

// Copies the colour of `source` at `from` to `target` at `to`, with the
// scissor test off (it would cut the copy).
void CopyColor(GlStateCache& state, GLuint source, const GlRect& from,
               GLuint target, const GlRect& to, GLenum filter) {
  state.SetScissorTest(false);
  GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, source));
  GL_CALL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target));
  GL_CALL(glBlitFramebuffer(from.x, from.y, from.x + from.width,
                            from.y + from.height, to.x, to.y, to.x + to.width,
                            to.y + to.height, GL_COLOR_BUFFER_BIT, filter));
  // The two binds above went past the cache; GL_FRAMEBUFFER sets both the read and draw targets
  // back to what the cache believes is bound.
  GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer()));
}

}  // namespace

std::unique_ptr<GlFrame> MakeFrameWithFewerSamples(
    int& samples, const std::function<std::unique_ptr<GlFrame>(int)>& make) {
  if (samples < 2) samples = 0;
  while (true) {
    if (auto frame = make(samples)) return frame;
    if (samples == 0) return nullptr;
    // Halving ends in one plain try: 8 goes to 4, 2, 0, and 6 goes to 3, then 0, as a single
    // sample counts as plain.
    samples = samples / 2 >= 2 ? samples / 2 : 0;
  }
}

std::unique_ptr<GlFrame> GlFrame::MakeComplete(GlContext& context,
                                               platform::FrameSize size,
                                               int samples) {
  auto frame = std::make_unique<GlFrame>(context, size, samples);
  if (!frame->complete()) return nullptr;
  return frame;
}

GlFrame::GlFrame(GlContext& context, platform::FrameSize size, int samples)
    : context_(context),
      size_(size),
      picture_(PlaceFrame(static_cast<int>(size.width),
                          static_cast<int>(size.height))) {
  const int perPixel = samples > 1 ? samples : 0;
  GlStateCache& state = context_.state();
  color_ = MakeRenderbuffer(GL_RGBA8, size, perPixel);
  depth_ = MakeRenderbuffer(GL_DEPTH_COMPONENT24, size, perPixel);
  GL_CALL(glGenFramebuffers(1, &framebuffer_));
  complete_ = AttachFramebuffer(state, framebuffer_, color_, depth_);
  if (perPixel) {
    resolvedColor_ = MakeRenderbuffer(GL_RGBA8, size, 0);
    GL_CALL(glGenFramebuffers(1, &resolved_));
    // The attach stands left of && so that it runs even when the first framebuffer failed; a
    // multisampled frame is complete only if both are.
    complete_ =
        AttachFramebuffer(state, resolved_, resolvedColor_, 0) && complete_;
  }
  if (!complete_) return;
  // Black bars, and nothing stale in the picture before its first clear.
  state.SetScissorTest(false);
  state.SetColorMask(0xF);
  state.SetDepthMask(true);
  GL_CALL(glClearColor(0.0f, 0.0f, 0.0f, 1.0f));
  for (GLuint framebuffer : {resolved_, framebuffer_}) {
    // A plain frame has no resolved framebuffer, and binding 0 would clear the window instead. The
    // drawing framebuffer comes last and so stays bound.
    if (!framebuffer) continue;
    state.BindFramebuffer(framebuffer);
    GL_CALL(glClear(GL_COLOR_BUFFER_BIT |
                    (framebuffer == framebuffer_ ? GL_DEPTH_BUFFER_BIT : 0)));
  }
}

GlFrame::~GlFrame() {
  context_.MakeCurrent();
  // GL drops the binding of a deleted framebuffer by itself; unbinding through the cache first
  // keeps it from remembering a dead name.
  context_.state().BindFramebuffer(0);
  for (GLuint framebuffer : {framebuffer_, resolved_}) {
    if (framebuffer) GL_CALL(glDeleteFramebuffers(1, &framebuffer));
  }
  for (GLuint renderbuffer : {color_, depth_, resolvedColor_}) {
    if (renderbuffer) GL_CALL(glDeleteRenderbuffers(1, &renderbuffer));
  }
}

void GlFrame::Abandon() {
  // With every name 0, the destructor finds nothing to delete.
  framebuffer_ = color_ = depth_ = resolved_ = resolvedColor_ = 0;
}

bool GlFrame::Whole(const GlRect& area) const {
  return area == GlRect{0, 0, static_cast<GLsizei>(size_.width),
                        static_cast<GLsizei>(size_.height)};
}

void GlFrame::Bind() {
  // Set on binding, before anything is drawn, because the draws and clears that follow do not pass
  // through this class.
  drawnSinceResolve_ = true;
  context_.state().BindFramebuffer(framebuffer_);
}

GLuint GlFrame::Finished() {
  if (!resolved_) return framebuffer_;
  if (drawnSinceResolve_) {
    const GlRect all{0, 0, static_cast<GLsizei>(size_.width),
                     static_cast<GLsizei>(size_.height)};
    // A multisample resolve cannot scale, so both rectangles are the whole frame.
    CopyColor(context_.state(), framebuffer_, all, resolved_, all, GL_NEAREST);
    drawnSinceResolve_ = false;
  }
  return resolved_;
}

void GlFrame::BindForReading() { context_.state().BindFramebuffer(Finished()); }

void GlFrame::Present(int drawableWidth, int drawableHeight,
                      const std::function<void()>& over) {
  const GLuint finished = Finished();
  GlStateCache& state = context_.state();
  // Bound through the cache, so that CopyColor returns to the window's framebuffer and `over`
  // draws there.
  state.BindFramebuffer(0);
  state.SetScissorTest(false);
  state.SetColorMask(0xF);
  GL_CALL(glClearColor(0.0f, 0.0f, 0.0f, 1.0f));
  GL_CALL(glClear(GL_COLOR_BUFFER_BIT));
  const GlRect shown =
      PresentedPicture(picture_, drawableWidth, drawableHeight);
  const bool scaled =
      shown.width != picture_.width || shown.height != picture_.height;
  CopyColor(state, finished, picture_, 0, shown,
            scaled ? GL_LINEAR : GL_NEAREST);
  if (over) over();
  // The last call: during the swap the context may be lost and made again.
  context_.surface().Swap();
}

std::vector<std::uint32_t> GlFrame::Read() {
  BindForReading();
  const std::size_t width = size_.width;
  const std::size_t height = size_.height;
  std::vector<std::uint32_t> pixels(width * height);
  GL_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 4));
  // RGBA, the order every GL reads in.
  GL_CALL(glReadPixels(0, 0, static_cast<GLsizei>(width),
                       static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                       pixels.data()));
  // GL counts rows from the bottom.
  for (std::size_t row = 0; row < height / 2; ++row) {
    // Row 0 trades places with the last row, and so on inwards; with an odd height the middle row
    // stays put.
    std::swap_ranges(pixels.begin() + row * width,
                     pixels.begin() + (row + 1) * width,
                     pixels.end() - (row + 1) * width);
  }
  for (std::uint32_t& pixel : pixels) {
    // On a little-endian machine the bytes R, G, B, A read as 0xAABBGGRR, hence the swap; the
    // frame's own alpha is overwritten.
    pixel = SwapRedAndBlue(pixel) | 0xFF000000u;
  }
  return pixels;
}

void GlFrame::CopyPictureFrom(GlFrame& other) {
  // GL copies into no multisampled framebuffer: there the copy goes to the
  // resolved frame, which is what is shown and read until the next drawing.
  CopyColor(context_.state(), other.Finished(), other.picture_,
            resolved_ ? resolved_ : framebuffer_, picture_, GL_LINEAR);
  // Left true, the flag would make the next Finished resolve the old samples over the picture just
  // copied. A plain frame never consults it.
  drawnSinceResolve_ = false;
}
