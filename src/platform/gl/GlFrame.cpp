// The offscreen frame and its presentation.
#include "platform/gl/GlFrame.h"

#include <algorithm>

#include "platform/d3d/DeviceState.h"
#include "platform/gl/GlCheck.h"

FramePlacement PlaceFrame(int drawableWidth, int drawableHeight) {
  // Fit the width unless that makes the frame too tall.
  const long long widthScaled =
      static_cast<long long>(drawableWidth) * kFrameHeight;
  const long long heightScaled =
      static_cast<long long>(drawableHeight) * kFrameWidth;
  int width = drawableWidth;
  int height = static_cast<int>(widthScaled / kFrameWidth);
  if (widthScaled > heightScaled) {
    height = drawableHeight;
    width = static_cast<int>(heightScaled / kFrameHeight);
  }
  return FramePlacement{(drawableWidth - width) / 2,
                        (drawableHeight - height) / 2, width, height};
}

GlFrame::GlFrame(GlContext& context) : context_(context) {
  GL_CALL(glGenRenderbuffers(1, &color_));
  GL_CALL(glBindRenderbuffer(GL_RENDERBUFFER, color_));
  GL_CALL(glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kFrameWidth,
                                kFrameHeight));
  GL_CALL(glGenRenderbuffers(1, &depth_));
  GL_CALL(glBindRenderbuffer(GL_RENDERBUFFER, depth_));
  GL_CALL(glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24,
                                kFrameWidth, kFrameHeight));
  GL_CALL(glGenFramebuffers(1, &framebuffer_));
  context_.state().BindFramebuffer(framebuffer_);
  GL_CALL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                    GL_RENDERBUFFER, color_));
  GL_CALL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                    GL_RENDERBUFFER, depth_));
  complete_ = GL_VALUE(glCheckFramebufferStatus(GL_FRAMEBUFFER)) ==
              GL_FRAMEBUFFER_COMPLETE;
}

GlFrame::~GlFrame() {
  context_.MakeCurrent();
  context_.state().BindFramebuffer(0);
  GL_CALL(glDeleteFramebuffers(1, &framebuffer_));
  GL_CALL(glDeleteRenderbuffers(1, &color_));
  GL_CALL(glDeleteRenderbuffers(1, &depth_));
}

void GlFrame::Bind() { context_.state().BindFramebuffer(framebuffer_); }

void GlFrame::Present(int drawableWidth, int drawableHeight,
                      const std::function<void()>& over) {
  GlStateCache& state = context_.state();
  state.BindFramebuffer(0);
  state.SetScissorTest(false);
  state.SetColorMask(0xF);
  GL_CALL(glClearColor(0.0f, 0.0f, 0.0f, 1.0f));
  GL_CALL(glClear(GL_COLOR_BUFFER_BIT));
  const FramePlacement place = PlaceFrame(drawableWidth, drawableHeight);
  GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_));
  GL_CALL(glBlitFramebuffer(0, 0, kFrameWidth, kFrameHeight, place.x, place.y,
                            place.x + place.width, place.y + place.height,
                            GL_COLOR_BUFFER_BIT, GL_LINEAR));
  GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, 0));
  if (over) over();
  context_.surface().Swap();
  Bind();
}

std::vector<std::uint32_t> GlFrame::Read() {
  Bind();
  std::vector<std::uint32_t> pixels(std::size_t{kFrameWidth} * kFrameHeight);
  GL_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 4));
  // RGBA, the order every GL reads in.
  GL_CALL(glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_RGBA,
                       GL_UNSIGNED_BYTE, pixels.data()));
  // GL counts rows from the bottom.
  for (UINT row = 0; row < kFrameHeight / 2; ++row) {
    std::swap_ranges(pixels.begin() + row * kFrameWidth,
                     pixels.begin() + (row + 1) * kFrameWidth,
                     pixels.end() - (row + 1) * kFrameWidth);
  }
  for (std::uint32_t& pixel : pixels) {
    pixel = SwapRedAndBlue(pixel) | 0xFF000000u;
  }
  return pixels;
}
