// What a device front end asks of the thing that really draws: the GL backend
// on a window or offscreen, or the null backend that draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/d3d/DeviceState.h"
#include "platform/d3d/FrameView.h"

// A draw as the front end validated it: the state in force, the vertex layout
// resolved from the vertex shader (FVF code or declaration), and the ranges.
struct DrawCall {
  D3DPRIMITIVETYPE type;
  UINT baseVertexIndex;  // added to every index
  UINT minIndex;
  UINT numVertices;
  UINT startIndex;  // 0 for non-indexed draws: vertices start at 0
  UINT primitiveCount;
  const VertexDeclaration* layout;  // resolved vertex layout
  // Vertices of a user-pointer draw (DrawPrimitiveUP); null otherwise.
  const void* userVertices = nullptr;
  UINT userStride = 0;
};

// Vertices (or indices) that `count` primitives of a type read; 0 for an
// unknown type.
std::uint64_t VerticesOfPrimitives(D3DPRIMITIVETYPE type, UINT count);

// What a player shows over the window's picture: a few lines of text in a
// box and, while a long seek runs, a bar of its progress, all at `opacity`.
struct ScreenOverlay {
  std::vector<std::string> lines;
  float opacity = 1.0f;           // 0 (not seen) to 1
  std::optional<float> progress;  // 0 to 1
  bool operator==(const ScreenOverlay&) const = default;
};

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;

  virtual void Clear(const DeviceState& state, DWORD flags, D3DCOLOR color,
                     float z, DWORD stencil) = 0;
  virtual void Draw(const DeviceState& state, const DrawCall& call) = 0;
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  // Shows the finished frame; the frame stays readable until the next clear
  // or draw.
  virtual void Present() = 0;
  // The size of the frame drawn into: the 800 x 600 device frame is mapped
  // onto the largest 4:3 area in its middle, the rest stays black.
  virtual platform::FrameSize frameSize() const {
    return {kFrameWidth, kFrameHeight};
  }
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
  virtual void SetOverlay(const ScreenOverlay* /*overlay*/) {}
};
