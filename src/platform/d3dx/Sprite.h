// The screen sprite: textured quads in pre-transformed screen pixels, drawn
// through the device front end with a fixed state that Begin puts in place
// and End takes away again.
#pragma once

#include <array>

#include "platform/d3dx/D3DX.h"

namespace d3dx {

struct RenderStateValue {
  D3DRENDERSTATETYPE state;
  DWORD value;
};

struct StageStateValue {
  DWORD stage;
  D3DTEXTURESTAGESTATETYPE type;
  DWORD value;
};

// What a sprite draws with. Begin saves each of these (and texture 0, the
// vertex shader and stream 0) before setting it; End restores the saved
// values. Nothing else on the device is touched.
inline constexpr std::array kSpriteRenderStates = {
    RenderStateValue{D3DRS_ALPHABLENDENABLE, TRUE},
    RenderStateValue{D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    RenderStateValue{D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    RenderStateValue{D3DRS_BLENDOP, D3DBLENDOP_ADD},
    RenderStateValue{D3DRS_ALPHATESTENABLE, FALSE},
    RenderStateValue{D3DRS_ZENABLE, D3DZB_FALSE},
    RenderStateValue{D3DRS_ZWRITEENABLE, FALSE},
    RenderStateValue{D3DRS_CULLMODE, D3DCULL_NONE},
    RenderStateValue{D3DRS_LIGHTING, FALSE},
    RenderStateValue{D3DRS_FOGENABLE, FALSE},
    RenderStateValue{D3DRS_WRAP0, 0},
    RenderStateValue{D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
    RenderStateValue{D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE},
};

inline constexpr std::array kSpriteStageStates = {
    StageStateValue{0, D3DTSS_COLOROP, D3DTOP_MODULATE},
    StageStateValue{0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
    StageStateValue{0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
    StageStateValue{0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
    StageStateValue{0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
    StageStateValue{0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    StageStateValue{0, D3DTSS_TEXCOORDINDEX, 0},
    StageStateValue{0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
    StageStateValue{0, D3DTSS_MINFILTER, D3DTEXF_LINEAR},
    StageStateValue{0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR},
    StageStateValue{0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR},
    StageStateValue{0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP},
    StageStateValue{0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP},
    StageStateValue{1, D3DTSS_COLOROP, D3DTOP_DISABLE},
    StageStateValue{1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
};

// Pre-transformed position, colour and one texture coordinate pair.
constexpr DWORD kSpriteVertexFormat =
    D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class Sprite final : public ID3DXSprite {
 public:
  explicit Sprite(IDirect3DDevice8* device);
  ~Sprite() override;

  HRESULT Begin() override;
  // Outside Begin/End the draw brackets itself with them.
  HRESULT Draw(IDirect3DTexture8* texture, const RECT* sourceRect,
               const D3DXVECTOR2* scaling, const D3DXVECTOR2* rotationCenter,
               float rotation, const D3DXVECTOR2* translation,
               D3DCOLOR color) override;
  HRESULT End() override;

 private:
  void SaveState();
  void ApplyState();
  void RestoreState();
  HRESULT DrawQuad(IDirect3DTexture8* texture, const RECT* sourceRect,
                   const D3DXVECTOR2* scaling,
                   const D3DXVECTOR2* rotationCenter, float rotation,
                   const D3DXVECTOR2* translation, D3DCOLOR color);

  IDirect3DDevice8* device_;  // one reference held
  bool begun_ = false;
  std::array<DWORD, kSpriteRenderStates.size()> savedRenderStates_{};
  std::array<DWORD, kSpriteStageStates.size()> savedStageStates_{};
  IDirect3DBaseTexture8* savedTexture_ = nullptr;  // one reference held
  DWORD savedVertexShader_ = 0;
  IDirect3DVertexBuffer8* savedStream_ = nullptr;  // one reference held
  UINT savedStride_ = 0;
};

}  // namespace d3dx
