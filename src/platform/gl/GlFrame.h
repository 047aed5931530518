// The frame every device renders into: an offscreen framebuffer with colour
// and 24-bit depth, of the output's size or the one asked for, optionally
// multisampled. The device's 800 x 600 frame is mapped onto the largest 4:3
// area in its middle (the picture); the rest stays black. Present shows the
// picture in the window, pixel for pixel when it fits the window exactly,
// else scaled keeping its shape; the frame can be read back.
#pragma once

#include "platform/gl/GlApi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/d3d/D3DTypes.h"
#include "platform/d3d/Presentation.h"
#include "platform/gl/GlContext.h"

// A rectangle in GL's terms: x, y from the bottom-left.
struct GlRect {
  GLint x, y;
  GLsizei width, height;
  bool operator==(const GlRect&) const = default;
};

// Where a 4:3 picture goes in an area of the given size: the largest centred
// rectangle of that shape, rounded down (seldom exactly 4:3).
GlRect PlaceFrame(int areaWidth, int areaHeight);

// The largest centred rectangle of exactly 4:3 in an area: 4k x 3k pixels.
GlRect PlaceExactFrame(int areaWidth, int areaHeight);

// Where a frame's picture is shown in a drawable: pixel for pixel in the
// middle when that is the drawable's exact 4:3 area, otherwise scaled to
// its largest 4:3 area (PlaceFrame).
GlRect PresentedPicture(const GlRect& picture, int drawableWidth,
                        int drawableHeight);

// Where a rectangle of the device's 800 x 600 frame (rows from the top) lands
// in a picture placed at `picture`: edges are rounded to the nearest pixel,
// so rectangles that meet still meet.
GlRect DeviceToPicture(const GlRect& picture, UINT x, UINT y, UINT width,
                       UINT height);

// Whether GL_RENDERER names a renderer that draws on the processor.
bool IsSoftwareRenderer(std::string_view renderer);

class GlFrame;

// A frame from `make`, which makes one with the given samples per pixel or
// gives null when GL cannot complete it: with `samples`, else with half as
// many at each try (whatever the driver rounds them to), else plain.
// `samples` becomes the count of the frame made (0: plain); null when not
// even a plain frame completes.
std::unique_ptr<GlFrame> MakeFrameWithFewerSamples(
    int& samples, const std::function<std::unique_ptr<GlFrame>(int)>& make);

class GlFrame {
 public:
  // A frame of `size` with `samples` per pixel (0 or 1: plain). Needs the
  // context current; check complete() afterwards.
  GlFrame(GlContext& context, platform::FrameSize size, int samples);
  // The same, null when GL cannot complete it.
  static std::unique_ptr<GlFrame> MakeComplete(GlContext& context,
                                               platform::FrameSize size,
                                               int samples);
  ~GlFrame();
  GlFrame(const GlFrame&) = delete;
  GlFrame& operator=(const GlFrame&) = delete;

  // Its GL objects went with the context's last life: their names are
  // forgotten, never deleted, and it draws nothing any more.
  void Abandon();

  bool complete() const { return complete_; }
  platform::FrameSize size() const { return size_; }
  // The device's frame in this one.
  const GlRect& picture() const { return picture_; }
  // Where a rectangle of the device's frame lands (DeviceToPicture).
  GlRect DeviceArea(UINT x, UINT y, UINT width, UINT height) const {
    return DeviceToPicture(picture_, x, y, width, height);
  }
  bool Whole(const GlRect& area) const;

  // Makes the frame the target of drawing and clearing.
  void Bind();
  // Makes the finished frame (resolved, when multisampled) the framebuffer
  // reads come from.
  void BindForReading();
  // Draws the picture onto the window's drawable (of the given size), then
  // what `over` draws on top of it there, and swaps, the window's
  // framebuffer left bound; the frame keeps its contents.
  void Present(int drawableWidth, int drawableHeight,
               const std::function<void()>& over = nullptr);
  // The frame's pixels as opaque 0xFFRRGGBB, top row first.
  std::vector<std::uint32_t> Read();
  // This frame's picture becomes `other`'s, scaled (a multisampled frame's
  // until it is next drawn to).
  void CopyPictureFrom(GlFrame& other);

 private:
  // The framebuffer that holds the finished frame, resolved first if needed.
  GLuint Finished();

  GlContext& context_;
  platform::FrameSize size_;
  GlRect picture_;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  // Multisampled frames only: the single-sample copy shown and read.
  GLuint resolved_ = 0;
  GLuint resolvedColor_ = 0;
  bool drawnSinceResolve_ = false;
  bool complete_ = false;
};
