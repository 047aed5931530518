// Devices drawing with GL on a hidden window (SDL's offscreen driver under
// test), and small helpers to draw and inspect frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/d3d/Direct3D8.h"

// A window made once per test program; every device draws on it.
HWND TestWindow();

// Vertex of pre-transformed screen drawing (D3DFVF_XYZRHW | DIFFUSE | TEX1).
struct ScreenVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u = 0.0f, v = 0.0f;
};
constexpr DWORD kScreenVertexFormat =
    D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class GlDeviceTest : public testing::Test {
 protected:
  void SetUp() override;

  // A texture of one level filled from rows of 0xAARRGGBB, top row first.
  ComPtr<IDirect3DTexture8> makeTexture(UINT width, UINT height,
                                        const std::vector<DWORD>& pixels,
                                        D3DFORMAT format = D3DFMT_A8R8G8B8);
  // A screen rectangle covering pixels [x, x + width) x [y, y + height),
  // texture coordinates 0..1 over it.
  void drawScreenRect(float x, float y, float width, float height,
                      D3DCOLOR color, float z = 0.0f);
  // Presents and returns the frame.
  std::vector<std::uint32_t> presentAndRead();

  ComPtr<IDirect3D8> d3d;
  ComPtr<IDirect3DDevice8> device;
};

// 0xAARRGGBB at (x, y) of an 800 x 600 frame.
std::uint32_t PixelAt(const std::vector<std::uint32_t>& frame, int x, int y);
