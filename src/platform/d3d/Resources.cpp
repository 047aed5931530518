// Textures, surfaces and buffers kept in system memory.
#include "platform/d3d/Resources.h"

#include <algorithm>
#include <cstdint>

namespace {

// Keeps texture levels and buffer bytes in system memory and lends pointers into them under a
// lock. A texture level can be emptied once a backend mirror holds it; reading or locking it then
// goes through Restore, which refills it from that mirror. A successful unlock raises the
// revision, which tells a backend that its copy is stale. Surfaces hold no pixels: they forward to
// their texture and keep a reference to it.
bool RectInside(const RECT& rect, UINT width, UINT height) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right &&
         rect.top < rect.bottom && static_cast<UINT>(rect.right) <= width &&
         static_cast<UINT>(rect.bottom) <= height;
}

// Number of levels of a full chain: halving the larger side down to 1.
UINT FullChainLength(UINT width, UINT height) {
  // Counts the starting level too: 256 x 64 halves its larger side eight times, giving nine
  // levels.
  UINT count = 1;
  for (UINT side = std::max(width, height); side > 1; side /= 2) ++count;
  return count;
}

}  // namespace

void DeviceResource::SetBackendResource(
    std::unique_ptr<BackendResource> mirror) {
  // Released levels exist only in the old mirror, so they are read back before the assignment
  // destroys it.
  if (backend_) RestoreContents();
  backend_ = std::move(mirror);
}

IDirect3DSurface8::IDirect3DSurface8(IDirect3DTexture8* texture, UINT level)
    : texture_(texture), level_(level) {
  texture_->AddRef();
}

IDirect3DSurface8::~IDirect3DSurface8() { texture_->Release(); }

HRESULT IDirect3DSurface8::GetDesc(D3DSURFACE_DESC* desc) {
  return texture_->GetLevelDesc(level_, desc);
}

HRESULT IDirect3DSurface8::LockRect(D3DLOCKED_RECT* locked, const RECT* rect,
                                    DWORD flags) {
  return texture_->LockRect(level_, locked, rect, flags);
}

HRESULT IDirect3DSurface8::UnlockRect() { return texture_->UnlockRect(level_); }

IDirect3DTexture8::IDirect3DTexture8(UINT width, UINT height, UINT levels,
                                     DWORD usage, D3DFORMAT format,
                                     D3DPOOL pool)
    : usage_(usage), format_(format), pool_(pool) {
  const UINT chain = FullChainLength(width, height);
  const UINT count = levels == 0 ? chain : std::min(levels, chain);
  levels_.reserve(count);
  for (UINT level = 0; level < count; ++level) {
    // The shorter side shifts down to 0 first and is held at 1: level 7 of a 256 x 64 texture is 2
    // x 1.
    const UINT w = std::max(width >> level, 1u);
    const UINT h = std::max(height >> level, 1u);
    // Pixels start as zeros. The vector must not be left empty here, since an empty one means a
    // released level.
    levels_.push_back(Level{w, h, std::vector<DWORD>(std::size_t{w} * h)});
  }
}

const DWORD* IDirect3DTexture8::Pixels(UINT level) const {
  Restore(level);
  return levels_.at(level).pixels.data();
}

void IDirect3DTexture8::ReleaseLevels() {
  for (Level& level : levels_) {
    // Swapping with a temporary frees the storage, which clear() would keep. A locked level stays
    // because its caller holds a pointer into it.
    if (!level.locked) std::vector<DWORD>().swap(level.pixels);
  }
}

void IDirect3DTexture8::RestoreContents() {
  for (UINT level = 0; level < levels_.size(); ++level) Restore(level);
}

void IDirect3DTexture8::Restore(UINT level) const {
  const Level& chosen = levels_.at(level);
  if (!chosen.pixels.empty()) return;
  // The resize fills with zeros, which is what the level holds if there is no mirror to read from.
  chosen.pixels.resize(std::size_t{chosen.width} * chosen.height);
  if (BackendResource* mirror = backendResource()) {
    mirror->ReadTextureLevel(level, chosen.pixels.data());
  }
}

HRESULT IDirect3DTexture8::GetLevelDesc(UINT level,
                                        D3DSURFACE_DESC* desc) const {
  if (level >= levels_.size() || !desc) return D3DERR_INVALIDCALL;
  // Needs only the stored dimensions, so a released level is not brought back for this.
  const Level& chosen = levels_[level];
  *desc = D3DSURFACE_DESC{.Format = format_,
                          .Type = D3DRTYPE_SURFACE,
                          .Usage = usage_,
                          .Pool = pool_,
                          .Size = chosen.width * chosen.height * 4,
                          .MultiSampleType = D3DMULTISAMPLE_NONE,
                          .Width = chosen.width,
                          .Height = chosen.height};
  return D3D_OK;
}

// Each successful call makes a new surface, whose first reference belongs to the caller.
HRESULT IDirect3DTexture8::GetSurfaceLevel(UINT level,
                                           IDirect3DSurface8** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (level >= levels_.size()) return D3DERR_INVALIDCALL;
  *surface = new IDirect3DSurface8(this, level);
  return D3D_OK;
}

HRESULT IDirect3DTexture8::LockRect(UINT level, D3DLOCKED_RECT* locked,
                                    const RECT* rect, DWORD /*flags*/) {
  if (level >= levels_.size() || !locked) return D3DERR_INVALIDCALL;
  Level& chosen = levels_[level];
  const RECT whole{0, 0, static_cast<LONG>(chosen.width),
                   static_cast<LONG>(chosen.height)};
  const RECT& area = rect ? *rect : whole;
  // One lock per level at a time, even for rectangles that do not overlap. Empty rectangles are
  // refused too.
  if (chosen.locked || !RectInside(area, chosen.width, chosen.height)) {
    return D3DERR_INVALIDCALL;
  }
  // Must come before the pointer is taken: a released level has no storage to point into.
  Restore(level);
  chosen.locked = true;
  // Left 3, top 2 in a level 16 wide starts at pixel 2 * 16 + 3 = 35. The pitch stays that of the
  // whole row, 64 bytes.
  const std::size_t first =
      static_cast<std::size_t>(area.top) * chosen.width + area.left;
  *locked = D3DLOCKED_RECT{static_cast<INT>(chosen.width * 4),
                           chosen.pixels.data() + first};
  return D3D_OK;
}

HRESULT IDirect3DTexture8::UnlockRect(UINT level) {
  if (level >= levels_.size() || !levels_[level].locked) {
    return D3DERR_INVALIDCALL;
  }
  levels_[level].locked = false;
  // Every successful unlock counts as a change, whether or not the caller wrote anything.
  Touch();
  return D3D_OK;
}

HRESULT LockableBuffer::Lock(UINT offset, UINT size, BYTE** data,
                             DWORD /*flags*/) {
  if (!data) return D3DERR_INVALIDCALL;
  *data = nullptr;
  // Added in 64 bits so the sum cannot wrap: 0xFFFFFFF0 + 0x20 would become 0x10 in 32 bits and
  // pass the check. Size 0 makes the end equal the offset, so it passes for any offset up to the
  // length.
  const std::uint64_t end = std::uint64_t{offset} + size;
  if (locked_ || offset > length_ || end > length_) {
    return D3DERR_INVALIDCALL;
  }
  locked_ = true;
  *data = bytes_.get() + offset;
  return D3D_OK;
}

HRESULT LockableBuffer::Unlock() {
  if (!locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  Touch();
  return D3D_OK;
}

HRESULT IDirect3DVertexBuffer8::GetDesc(D3DVERTEXBUFFER_DESC* desc) const {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = D3DVERTEXBUFFER_DESC{
      D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, usage_, pool_, length(), fvf_};
  return D3D_OK;
}

HRESULT IDirect3DIndexBuffer8::GetDesc(D3DINDEXBUFFER_DESC* desc) const {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = D3DINDEXBUFFER_DESC{format_, D3DRTYPE_INDEXBUFFER, usage_, pool_,
                              length()};
  return D3D_OK;
}
