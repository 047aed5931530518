// The screen sprite. A quad's corners go through: scale, rotation about the
// centre point, translation, and a shift of half a pixel up and left, so that
// at an integer translation texel (0, 0) covers pixel (x, y) exactly.
#include "platform/d3dx/Sprite.h"

#include <cmath>

#include "platform/d3dx/Resampler.h"

namespace d3dx {
namespace {

// Draws textured quads with a device state of its own and puts the previous state back afterwards.
// Begin copies the listed states, texture 0, the vertex shader and stream 0 into members and then
// sets the sprite's values; End writes the copies back. Draw goes straight to DrawQuad inside such
// a pair and opens and closes one itself otherwise, with begun_ telling the two cases apart.
// DrawQuad computes the four corners on the CPU and hands them to the device as a strip.
struct SpriteVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};
// The layout has to match kSpriteVertexFormat: 16 bytes of position, 4 of colour and 8 of texture
// coordinates. The size is also the stride given to DrawPrimitiveUP.
static_assert(sizeof(SpriteVertex) == 28);

constexpr D3DXVECTOR2 kUnitScale{1.0f, 1.0f};
constexpr D3DXVECTOR2 kOrigin{0.0f, 0.0f};

template <typename T>
void ReleaseInto(T*& held) {
  if (held) held->Release();
  held = nullptr;
}

}  // namespace

Sprite::Sprite(IDirect3DDevice8* device) : device_(device) {
  device_->AddRef();
}

// An open pair is ended first, because restoring the state still needs the device reference.
Sprite::~Sprite() {
  if (begun_) End();
  device_->Release();
}

// Saving has to come before applying, or the sprite's own values would be saved. A second Begin is
// refused for the same reason; it would also overwrite the references held in savedTexture_ and
// savedStream_.
HRESULT Sprite::Begin() {
  if (begun_) return D3DERR_INVALIDCALL;
  SaveState();
  ApplyState();
  begun_ = true;
  return D3D_OK;
}

// Without a Begin the members hold zeros or values from an earlier pair, which must not reach the
// device.
HRESULT Sprite::End() {
  if (!begun_) return D3DERR_INVALIDCALL;
  RestoreState();
  begun_ = false;
  return D3D_OK;
}

HRESULT Sprite::Draw(IDirect3DTexture8* texture, const RECT* sourceRect,
                     const D3DXVECTOR2* scaling,
                     const D3DXVECTOR2* rotationCenter, float rotation,
                     const D3DXVECTOR2* translation, D3DCOLOR color) {
  if (begun_) {
    return DrawQuad(texture, sourceRect, scaling, rotationCenter, rotation,
                    translation, color);
  }
  // The result needs no check: Begin fails only when begun_ is set, which is ruled out above.
  Begin();
  const HRESULT result = DrawQuad(texture, sourceRect, scaling, rotationCenter,
                                  rotation, translation, color);
  // Runs even when the quad was refused, so a failed draw leaves no sprite state behind.
  End();
  return result;
}

// Each value goes to the index of its entry in the tables, and RestoreState walks the same tables
// to find it again.
void Sprite::SaveState() {
  for (std::size_t i = 0; i < kSpriteRenderStates.size(); ++i) {
    device_->GetRenderState(kSpriteRenderStates[i].state,
                            &savedRenderStates_[i]);
  }
  for (std::size_t i = 0; i < kSpriteStageStates.size(); ++i) {
    device_->GetTextureStageState(kSpriteStageStates[i].stage,
                                  kSpriteStageStates[i].type,
                                  &savedStageStates_[i]);
  }
  device_->GetTexture(0, &savedTexture_);
  device_->GetVertexShader(&savedVertexShader_);
  // Stream 0 is saved although no stream is set here: in Direct3D 8, DrawPrimitiveUP leaves it
  // unset.
  device_->GetStreamSource(0, &savedStream_, &savedStride_);
}

void Sprite::ApplyState() {
  for (const RenderStateValue& setting : kSpriteRenderStates) {
    device_->SetRenderState(setting.state, setting.value);
  }
  for (const StageStateValue& setting : kSpriteStageStates) {
    device_->SetTextureStageState(setting.stage, setting.type, setting.value);
  }
  device_->SetVertexShader(kSpriteVertexFormat);
}

void Sprite::RestoreState() {
  for (std::size_t i = 0; i < kSpriteRenderStates.size(); ++i) {
    device_->SetRenderState(kSpriteRenderStates[i].state,
                            savedRenderStates_[i]);
  }
  for (std::size_t i = 0; i < kSpriteStageStates.size(); ++i) {
    device_->SetTextureStageState(kSpriteStageStates[i].stage,
                                  kSpriteStageStates[i].type,
                                  savedStageStates_[i]);
  }
  // Bound before the saved reference is dropped, since that reference may be the last one once a
  // draw has replaced the texture. The stream below follows the same order.
  device_->SetTexture(0, savedTexture_);
  ReleaseInto(savedTexture_);
  device_->SetVertexShader(savedVertexShader_);
  device_->SetStreamSource(0, savedStream_, savedStride_);
  ReleaseInto(savedStream_);
}

// The rotation is in radians and turns clockwise on screen, as y grows downwards. The centre is
// subtracted after scaling, so it counts in scaled pixels from the quad's top-left corner.
HRESULT Sprite::DrawQuad(IDirect3DTexture8* texture, const RECT* sourceRect,
                         const D3DXVECTOR2* scaling,
                         const D3DXVECTOR2* rotationCenter, float rotation,
                         const D3DXVECTOR2* translation, D3DCOLOR color) {
  if (!texture) return D3DERR_INVALIDCALL;
  const UINT textureWidth = texture->width(0);
  const UINT textureHeight = texture->height(0);
  const RECT whole{0, 0, static_cast<LONG>(textureWidth),
                   static_cast<LONG>(textureHeight)};
  const RECT& rect = sourceRect ? *sourceRect : whole;
  if (!RectFits(rect, textureWidth, textureHeight)) return D3DERR_INVALIDCALL;

  const D3DXVECTOR2& scale = scaling ? *scaling : kUnitScale;
  const D3DXVECTOR2& centre = rotationCenter ? *rotationCenter : kOrigin;
  const D3DXVECTOR2& offset = translation ? *translation : kOrigin;
  const float cosine = std::cos(rotation);
  const float sine = std::sin(rotation);
  const float width = static_cast<float>(rect.right - rect.left);
  const float height = static_cast<float>(rect.bottom - rect.top);

  // Corners in strip order: top-left, top-right, bottom-left, bottom-right.
  SpriteVertex vertices[4];
  // Bit 0 of the corner number picks the right edge and bit 1 the bottom edge.
  for (int corner = 0; corner < 4; ++corner) {
    const bool right = (corner & 1) != 0;
    const bool bottom = (corner & 2) != 0;
    // Row vector times the rotation matrix [cos sin; -sin cos].
    const float dx = (right ? width : 0.0f) * scale.x - centre.x;
    const float dy = (bottom ? height : 0.0f) * scale.y - centre.y;
    // A rectangle 64 wide at scale 2, centre 64, no rotation and translation 100 has dx -64 and
    // 64, so x runs from 99.5 to 227.5.
    vertices[corner] =
        SpriteVertex{.x = centre.x + dx * cosine - dy * sine + offset.x - 0.5f,
                     .y = centre.y + dx * sine + dy * cosine + offset.y - 0.5f,
                     .z = 0.0f,
                     .rhw = 1.0f,
                     .color = color,
                     .u = static_cast<float>(right ? rect.right : rect.left) /
                          static_cast<float>(textureWidth),
                     .v = static_cast<float>(bottom ? rect.bottom : rect.top) /
                          static_cast<float>(textureHeight)};
  }
  // Drawn texel for texel, a picture is sampled at level 0 with the
  // magnification filter whatever the mip filter says (its level of detail
  // is 0). Saying so spares a software rasteriser choosing levels per pixel.
  const bool texelForPixel = rotation == 0.0f && std::fabs(scale.x) == 1.0f &&
                             std::fabs(scale.y) == 1.0f;
  // Set on every draw, as the previous quad may have left the other value. The state is in
  // kSpriteStageStates, so End restores it.
  device_->SetTextureStageState(0, D3DTSS_MIPFILTER,
                                texelForPixel ? D3DTEXF_NONE : D3DTEXF_LINEAR);
  device_->SetTexture(0, texture);
  return device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices,
                                  sizeof(SpriteVertex));
}

}  // namespace d3dx

// A null device still clears the caller's pointer before the call fails.
HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
  if (!sprite) return D3DERR_INVALIDCALL;
  *sprite = device ? new d3dx::Sprite(device) : nullptr;
  return device ? D3D_OK : D3DERR_INVALIDCALL;
}
