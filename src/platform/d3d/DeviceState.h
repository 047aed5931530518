// Everything the device remembers between calls: render and texture stage
// states, transforms, material, lights, bindings and vertex declarations.
// The front end owns one; backends read it at draw time.
#pragma once

#include <array>
#include <vector>

#include "platform/d3d/D3DTypes.h"

class IDirect3DBaseTexture8;
class IDirect3DVertexBuffer8;
class IDirect3DIndexBuffer8;

// One element of a vertex declaration: where a register's data sits.
struct VertexElement {
  DWORD stream;
  DWORD reg;   // D3DVSDE_*
  DWORD type;  // D3DVSDT_*
  DWORD offset;
  bool operator==(const VertexElement&) const = default;
};

struct VertexDeclaration {
  std::vector<VertexElement> elements;
  // Positions are already in screen pixels (x, y, z, 1/w): no transform, no
  // lighting. Only vertex format codes with D3DFVF_XYZRHW say so.
  bool pretransformed = false;
};

struct LightSlot {
  D3DLIGHT8 light{};
  bool enabled = false;
  bool set = false;
};

// Every device renders frames of this size, whatever the window's size.
constexpr UINT kFrameWidth = 800;
constexpr UINT kFrameHeight = 600;

constexpr unsigned kMaxWorldMatrices = 256;
constexpr unsigned kMaxStreams = 2;

struct StreamBinding {
  IDirect3DVertexBuffer8* buffer = nullptr;
  UINT stride = 0;
};

struct DeviceState {
  // Initialised to the documented defaults of a freshly created device.
  DeviceState();

  std::array<DWORD, kRenderStateCount> renderStates{};
  std::array<std::array<DWORD, kTextureStageStateCount>, kTextureStageCount>
      stageStates{};
  std::array<IDirect3DBaseTexture8*, kTextureStageCount> textures{};

  D3DMATRIX view;
  D3DMATRIX projection;
  std::array<D3DMATRIX, kTextureStageCount> textureTransforms;
  std::array<D3DMATRIX, kMaxWorldMatrices> world;  // world[0] is D3DTS_WORLD

  D3DMATERIAL8 material{};
  std::vector<LightSlot> lights;  // grows to the highest index used
  D3DVIEWPORT8 viewport{};

  DWORD vertexShader = 0;  // FVF code or declaration handle
  std::array<StreamBinding, kMaxStreams> streams{};
  IDirect3DIndexBuffer8* indices = nullptr;
  UINT baseVertexIndex = 0;
};

// The identity matrix.
D3DMATRIX IdentityMatrix();
