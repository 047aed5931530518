// Filling a surface level from 32-bit pixels in memory, scaled to the
// destination rectangle.
#include "platform/d3dx/D3DX.h"
#include "platform/d3dx/Resampler.h"

namespace {

// Copies a rectangle of 32-bit pixels into a surface: the arguments are checked, the surface is
// locked, both rectangles are described as a PixelSource and a PixelTarget, and Resample fills one
// from the other. The checks come before the lock, so a refused call leaves nothing to unlock.
// Both formats must pass IsThirtyTwoBit, which is why the offsets can count four bytes to a pixel.
bool IsThirtyTwoBit(D3DFORMAT format) {
  return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
}

}  // namespace

// The source's height is not known here: rows are read from the source
// rectangle's top to its bottom, which the caller vouches for. Its width is
// bounded by the pitch.
HRESULT D3DXLoadSurfaceFromMemory(
    IDirect3DSurface8* destination, const PALETTEENTRY* /*destinationPalette*/,
    const RECT* destinationRect, const void* source, D3DFORMAT sourceFormat,
    UINT sourcePitch, const PALETTEENTRY* /*sourcePalette*/,
    const RECT* sourceRect, DWORD filter, D3DCOLOR colorKey) {
  if (!destination || !source || !sourceRect || !IsThirtyTwoBit(sourceFormat)) {
    return D3DERR_INVALIDCALL;
  }
  D3DSURFACE_DESC desc{};
  if (FAILED(destination->GetDesc(&desc)) || !IsThirtyTwoBit(desc.Format)) {
    return D3DERR_INVALIDCALL;
  }
  const RECT whole{0, 0, static_cast<LONG>(desc.Width),
                   static_cast<LONG>(desc.Height)};
  const RECT& target = destinationRect ? *destinationRect : whole;
  const std::optional<d3dx::Filter> parsed =
      d3dx::ParseFilter(filter, d3dx::FilterKind::kTriangle);
  // A source pitch of 256 bytes gives a width limit of 64 pixels. UINT32_MAX stands in for the
  // unknown source height.
  if (!parsed || !d3dx::RectFits(target, desc.Width, desc.Height) ||
      !d3dx::RectFits(*sourceRect, sourcePitch / 4, UINT32_MAX)) {
    return D3DERR_INVALIDCALL;
  }

  D3DLOCKED_RECT locked{};
  // The null rectangle locks the whole surface, so pBits is its first pixel and the target's
  // offset is added below.
  const HRESULT lockResult = destination->LockRect(&locked, nullptr, 0);
  if (FAILED(lockResult)) return lockResult;
  const std::size_t pitchInPixels = static_cast<std::size_t>(locked.Pitch) / 4;
  // The origin is a byte address: left 2, top 3 and a pitch of 256 start 3 * 256 + 4 * 2 = 776
  // bytes in.
  const d3dx::PixelSource from{
      .origin =
          static_cast<const std::uint8_t*>(source) +
          std::size_t{static_cast<unsigned>(sourceRect->top)} * sourcePitch +
          4 * std::size_t{static_cast<unsigned>(sourceRect->left)},
      .pitch = sourcePitch,
      .width = static_cast<unsigned>(sourceRect->right - sourceRect->left),
      .height = static_cast<unsigned>(sourceRect->bottom - sourceRect->top),
      .opaque = sourceFormat == D3DFMT_X8R8G8B8};
  // Offsets here count 32-bit words, not bytes, hence the pitch divided by four.
  const d3dx::PixelTarget to{
      .origin = static_cast<std::uint32_t*>(locked.pBits) +
                std::size_t{static_cast<unsigned>(target.top)} * pitchInPixels +
                static_cast<unsigned>(target.left),
      .pitchInPixels = pitchInPixels,
      .width = static_cast<unsigned>(target.right - target.left),
      .height = static_cast<unsigned>(target.bottom - target.top),
      .opaque = desc.Format == D3DFMT_X8R8G8B8};
  d3dx::Resample(from, to, *parsed, colorKey);
  return destination->UnlockRect();
}
