// The frame-size decision, the overlay's place and the presentation beside a
// device: written once for every backend.
#include "platform/d3d/Presentation.h"

#include <algorithm>

#include "platform/d3d/Device.h"

namespace platform {

// Settles the frame size from a host's request and the output's facts, carries the request through
// the device's present parameters and back, and places overlays. A request without a size travels
// as two zero sides and is read back as none. The functions keep no state of their own.
FrameSize LargestExactPicture(int areaWidth, int areaHeight) {
  const int k = std::max(0, std::min(areaWidth / 4, areaHeight / 3));
  return {static_cast<unsigned>(4 * k), static_cast<unsigned>(3 * k)};
}

FrameSize ChooseFrameSize(const FrameRequest& request,
                          const OutputFacts& output) {
  if (request.size) return *request.size;
  const FrameSize exact =
      LargestExactPicture(output.drawableWidth, output.drawableHeight);
  // A drawable under 4 pixels wide or 3 high has no exact area, so the fixed size also replaces an
  // empty frame.
  if (output.software || exact.width == 0) return {kFrameWidth, kFrameHeight};
  return exact;
}

bool FramesFollowOutput(const FrameRequest& request,
                        const OutputFacts& output) {
  return !request.size && !output.software;
}

void DescribeBackBuffer(const FrameRequest& request,
                        D3DPRESENT_PARAMETERS& parameters) {
  parameters.BackBufferWidth = request.size ? request.size->width : 0;
  parameters.BackBufferHeight = request.size ? request.size->height : 0;
  parameters.MultiSampleType = request.samples;
}

FrameRequest RequestOf(const D3DPRESENT_PARAMETERS& parameters) {
  FrameRequest request;
  // Either side being 0 is enough to leave the size unset.
  if (parameters.BackBufferWidth != 0 && parameters.BackBufferHeight != 0) {
    request.size =
        FrameSize{parameters.BackBufferWidth, parameters.BackBufferHeight};
  }
  request.samples = parameters.MultiSampleType;
  return request;
}

PixelArea OverlayArea(const OverlayPlace& place, int pictureWidth,
                      int pictureHeight, int drawableWidth,
                      int drawableHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || drawableWidth <= 0 ||
      drawableHeight <= 0) {
    return {};
  }
  // Whole-number scaling keeps picture pixels square: 1080 rows at 500 rows per pixel give 2. The
  // inner max prevents division by zero; the outer one keeps the overlay visible on short
  // drawables.
  const int scale =
      std::max(1, drawableHeight / std::max(1, place.rowsPerPixel));
  return PixelArea{place.margin * scale, place.margin * scale,
                   pictureWidth * scale, pictureHeight * scale};
}

Presentation& PresentationOf(IDirect3DDevice8& device) {
  return device.backend().presentation();
}

}  // namespace platform
