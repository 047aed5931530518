// The utility operations the show uses on top of the device: textures from
// picture files, screen sprites, a font object, surface filling, and the
// matrix and vector builders.
#pragma once

#include <cmath>
#include <cstddef>

#include "platform/d3d/Device.h"

struct D3DXVECTOR2 {
  float x, y;
};
struct D3DXVECTOR3 : D3DVECTOR {
  D3DXVECTOR3() : D3DVECTOR{0, 0, 0} {}
  D3DXVECTOR3(float x_, float y_, float z_) : D3DVECTOR{x_, y_, z_} {}
};
struct D3DXMATRIX : D3DMATRIX {};

struct PALETTEENTRY {
  BYTE peRed, peGreen, peBlue, peFlags;
};

enum D3DXIMAGE_FILEFORMAT : DWORD {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
};

struct D3DXIMAGE_INFO {
  UINT Width;
  UINT Height;
  UINT Depth;
  UINT MipLevels;
  D3DFORMAT Format;
  D3DRESOURCETYPE ResourceType;
  D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

constexpr DWORD D3DX_DEFAULT = 0xFFFFFFFF;
constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_FILTER_POINT = 2;
constexpr DWORD D3DX_FILTER_LINEAR = 3;
constexpr DWORD D3DX_FILTER_TRIANGLE = 4;
constexpr DWORD D3DX_FILTER_BOX = 5;
// Flags: samples beyond an edge are mirrored back in rather than wrapped
// around; dithering (without effect on 32-bit pixels).
constexpr DWORD D3DX_FILTER_MIRROR_U = 0x10000;
constexpr DWORD D3DX_FILTER_MIRROR_V = 0x20000;
constexpr DWORD D3DX_FILTER_DITHER = 0x80000;

// Matrix and vector builders (row-vector convention, left-handed).
D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY,
                                       float aspect, float zNear, float zFar);
D3DXMATRIX* D3DXMatrixPerspectiveLH(D3DXMATRIX* out, float width, float height,
                                    float zNear, float zFar);
// A zero vector stays zero. Inline: surface builders call it per vertex.
inline D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  const float length = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
  const float factor = length > 0.0f ? 1.0f / length : 0.0f;
  *out = D3DXVECTOR3(v->x * factor, v->y * factor, v->z * factor);
  return out;
}

// Textures from picture files (JPEG, TGA, BMP, PNG) or their bytes in memory.
// Paths go through the file layer (backslashes, letter case). A failure
// writes one line on stderr naming the file and leaves *texture null.
// Width or height 0 or D3DX_DEFAULT: the picture's own, not rounded to a
// power of two. Mip levels 0 or D3DX_DEFAULT: a full chain down to 1 x 1,
// each level made from the one above with `mipFilter` (default: box).
// D3DFMT_UNKNOWN: A8R8G8B8 for pictures with alpha (or a colour key),
// X8R8G8B8 otherwise; other formats become the nearer of these two. With
// D3DX_FILTER_NONE the picture lies unscaled in the top-left corner and the
// rest is transparent black; other filters scale it to the texture's size
// (default: triangle). The short forms take every default.
HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice8* device, const char* path,
                                   IDirect3DTexture8** texture);
HRESULT D3DXCreateTextureFromFileExA(
    IDirect3DDevice8* device, const char* path, UINT width, UINT height,
    UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
    DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* sourceInfo,
    PALETTEENTRY* palette, IDirect3DTexture8** texture);
HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice8* device,
                                          const void* data, UINT size,
                                          IDirect3DTexture8** texture);
HRESULT D3DXCreateTextureFromFileInMemoryEx(
    IDirect3DDevice8* device, const void* data, UINT size, UINT width,
    UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
    DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
    D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY* palette,
    IDirect3DTexture8** texture);

// Copies a rectangle of source pixels into a surface, scaled to the
// destination rectangle (the whole surface when null) with the filter.
HRESULT D3DXLoadSurfaceFromMemory(
    IDirect3DSurface8* destination, const PALETTEENTRY* destinationPalette,
    const RECT* destinationRect, const void* source, D3DFORMAT sourceFormat,
    UINT sourcePitch, const PALETTEENTRY* sourcePalette, const RECT* sourceRect,
    DWORD filter, D3DCOLOR colorKey);

// Draws textures as screen-aligned pictures. Begin saves every device state,
// binding and transform that Begin or Draw change; End puts them back.
class ID3DXSprite : public Unknown {
 public:
  virtual HRESULT Begin() = 0;
  // The picture drawn with its top-left texel on pixel `translation`, scaled,
  // turned by `rotation` radians about `rotationCenter` (in scaled pixels from
  // the picture's top-left corner), modulated by `color` and alpha-blended.
  virtual HRESULT Draw(IDirect3DTexture8* texture, const RECT* sourceRect,
                       const D3DXVECTOR2* scaling,
                       const D3DXVECTOR2* rotationCenter, float rotation,
                       const D3DXVECTOR2* translation, D3DCOLOR color) = 0;
  virtual HRESULT End() = 0;
};
HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite);

// A font object; the show creates one and draws no text with it.
using HFONT = const void*;
class ID3DXFont : public Unknown {};
HRESULT D3DXCreateFont(IDirect3DDevice8* device, HFONT font, ID3DXFont** out);
