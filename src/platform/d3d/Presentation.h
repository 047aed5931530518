// What sits beside the device's drawing: the frame it draws into (its size
// and samples, as a backend made it from the host's request), reading that
// frame back, a picture shown over the window but never in the frame, and
// frames that are run without being shown. The host, the player, the capture
// and the tools speak this; the device interface only draws.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/d3d/FrameView.h"
#include "platform/win/PlatformSettings.h"

class IDirect3DDevice8;

namespace platform {

// The frames a host asks for. The device's 800 x 600 frame is mapped onto
// the largest 4:3 area in the middle of every frame.
struct FrameRequest {
  // None: the output's own size (ChooseFrameSize), following it as it
  // changes.
  std::optional<FrameSize> size;
  // Samples per pixel; 0 or 1: one.
  unsigned samples = 0;
};

// The size of the largest area of exactly 4:3 (4k x 3k pixels) in an area.
FrameSize LargestExactPicture(int areaWidth, int areaHeight);

// What a backend knows of the output it draws for.
struct OutputFacts {
  int drawableWidth = 0;
  int drawableHeight = 0;
  bool software = false;  // a renderer that draws on the processor
};

// The size to draw at: the one asked for; otherwise, on a graphics card, the
// drawable's exact 4:3 area (the output's own resolution, shown pixel for
// pixel) and, on a software renderer, where every pixel costs processor
// time, 800 x 600.
FrameSize ChooseFrameSize(const FrameRequest& request,
                          const OutputFacts& output);
// Whether frames follow the output's size as it changes: only when no size
// was asked for and a graphics card draws them.
bool FramesFollowOutput(const FrameRequest& request, const OutputFacts& output);

// The request written into the classic description of a device's back
// buffer (a side of 0: the output's size), and read back from it.
void DescribeBackBuffer(const FrameRequest& request,
                        D3DPRESENT_PARAMETERS& parameters);
FrameRequest RequestOf(const D3DPRESENT_PARAMETERS& parameters);

// What a backend made of a request, for the host to report.
struct FrameReport {
  FrameSize size;
  // Where the device's frame lies in it, from its top-left corner.
  unsigned pictureWidth = 0;
  unsigned pictureHeight = 0;
  unsigned askedSamples = 0;  // of this frame (fewer than asked on a retry)
  unsigned samples = 0;       // made (0: one)
  // Why there are fewer samples than asked; empty when there are not.
  std::string fewerSamples;
  std::string renderer;  // what draws them
};

// A picture of RGBA bytes, top row first.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool operator==(const RgbaPicture&) const = default;
};

// Where an overlay goes on a window's drawable: its top-left corner
// `margin` picture pixels from the drawable's, each picture pixel a square
// of max(1, drawable height / rowsPerPixel) drawable pixels (so it keeps its
// size on tall displays).
struct OverlayPlace {
  int margin = 0;
  int rowsPerPixel = 1;
  bool operator==(const OverlayPlace&) const = default;
};

// A picture over the window's copy of each frame, blended at `opacity`
// (0 to 1) over its own alpha.
struct ScreenOverlay {
  RgbaPicture picture;
  OverlayPlace place;
  float opacity = 1.0f;
  bool operator==(const ScreenOverlay&) const = default;
};

// A rectangle of a drawable in its pixels, from the top-left corner.
struct PixelArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelArea&) const = default;
};

// Where a picture of the given size lands on a drawable of the given size;
// empty for an empty picture or drawable.
PixelArea OverlayArea(const OverlayPlace& place, int pictureWidth,
                      int pictureHeight, int drawableWidth, int drawableHeight);

class Presentation {
 public:
  using FrameListener = std::function<void(const FrameReport&)>;

  virtual ~Presentation() = default;

  // The frame drawn into now.
  virtual FrameReport frame() const = 0;
  FrameSize frameSize() const { return frame().size; }
  // Called with each frame made after the first (a frame that follows the
  // output makes a new one when the output's size changes).
  virtual void OnNewFrame(FrameListener listener) = 0;

  // The last presented frame (frameSize()) as 0xAARRGGBB pixels, top row
  // first, opaque as the screen shows them. Empty when the backend keeps no
  // pixels.
  virtual std::vector<std::uint32_t> ReadFrame() = 0;
  // Reads that overlap the drawing of later frames: BeginReadFrame queues a
  // copy of the last presented frame and returns at once; FinishReadFrame
  // waits for the oldest read not yet finished and lends its pixels to `use`.
  // Reads finish in the order they were begun; false when none is pending.
  virtual void BeginReadFrame() = 0;
  virtual bool FinishReadFrame(const FrameUser& use) = 0;

  // Shows the overlay over the window's copy of every frame presented from
  // now on, never in the frame itself; null: none. A backend without a
  // window has nowhere to show it.
  virtual void SetOverlay(const ScreenOverlay* overlay) = 0;

  // Whether the window no longer shows the last frame presented as it is:
  // it was hidden then and is seen now, or its drawable has another size
  // (a switch to or from full screen, a resize). A frame held on the window
  // is presented again then. False for a backend without a window.
  virtual bool windowStale() const = 0;
  // Whether the last frame drawn is gone from the frame itself, with a
  // graphics context that was lost and made again: presenting it shows
  // nothing of it, only drawing it again brings it back. False until then,
  // and from the next clear or draw on.
  virtual bool pictureLost() const { return false; }

  // With frames hidden, the device's clears, draws and presents reach
  // neither the frame nor the window, while its states, bindings and the
  // checks of every draw go on as ever: for frames that are run but not
  // shown. The device front end asks framesHidden() before each.
  void HideFrames(bool hidden) { framesHidden_ = hidden; }
  bool framesHidden() const { return framesHidden_; }

 private:
  bool framesHidden_ = false;
};

// The presentation beside a device.
Presentation& PresentationOf(IDirect3DDevice8& device);

}  // namespace platform
