// What a device front end asks of the thing that really draws: the GL backend
// on a window or offscreen, or the null backend that draws nothing. Each
// also offers the presentation beside its drawing.
#pragma once

#include <cstdint>

#include "platform/d3d/DeviceState.h"
#include "platform/d3d/Presentation.h"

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
  // The frame drawn into, its read-back, the overlay and hidden frames.
  virtual platform::Presentation& presentation() = 0;
};
