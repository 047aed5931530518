// Textures made from picture files or from their bytes in memory.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/d3dx/D3DX.h"
#include "platform/d3dx/Picture.h"
#include "platform/d3dx/Resampler.h"
#include "platform/win/FileSystem.h"

namespace {

// Turns an encoded picture into a texture with its mip levels. The exported functions pack their
// arguments into a request and go through CreateFromFile or CreateFromMemory, which check the
// pointers and clear the output. Both lead to CreateFromBytes, which decodes the picture, settles
// size, format and level count, creates the texture and has FillLevels fill it. The caller's
// texture pointer is set only once all of that has succeeded.
struct TextureRequest {
  UINT width;
  UINT height;
  UINT mipLevels;
  DWORD usage;
  D3DFORMAT format;
  D3DPOOL pool;
  DWORD filter;
  DWORD mipFilter;
  // 0 means no key. The resampler compares all 32 bits, alpha included, so opaque black is keyed
  // with 0xFF000000.
  D3DCOLOR colorKey;
};

// What the short forms ask for: everything from the file, a full chain.
constexpr TextureRequest kDefaultRequest{
    D3DX_DEFAULT,    D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
    D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0};

void ReportFailure(const std::string& source, const std::string& reason) {
  std::fprintf(stderr, "demo: cannot load picture %s: %s\n", source.c_str(),
               reason.c_str());
}

// Called for each side separately, so the proportions may change: a 200 x 100 picture with width
// 64 requested and the height left at default becomes 64 x 100.
UINT SizeOr(UINT requested, unsigned fromFile) {
  return requested == 0 || requested == D3DX_DEFAULT ? fromFile : requested;
}

// Levels down to 1 x 1, each half the size of the one before.
UINT FullChainLength(UINT width, UINT height) {
  // The longer side decides. 256 x 64 takes 8 halvings to reach 1 and so has 9 levels; a side of
  // 100 goes 50, 25, 12, 6, 3, 1 and gives 7.
  UINT levels = 1;
  for (UINT side = std::max(width, height); side > 1; side /= 2) ++levels;
  return levels;
}

// Takes the final texture size, after SizeOr. A request beyond the chain is cut: 12 levels for 256
// x 64 become 9.
UINT LevelCount(UINT requested, UINT width, UINT height) {
  const UINT full = FullChainLength(width, height);
  return requested == 0 || requested == D3DX_DEFAULT
             ? full
             : std::min(requested, full);
}

// Textures keep 32-bit pixels: formats with alpha become A8R8G8B8, the others
// X8R8G8B8. Unknown: alpha when the file has it or a colour key makes some.
D3DFORMAT TextureFormat(D3DFORMAT requested, bool needsAlpha) {
  // needsAlpha counts only for D3DFMT_UNKNOWN. An explicit format without alpha stays without it,
  // even when a colour key is given.
  switch (requested) {
    case D3DFMT_UNKNOWN:
      return needsAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8:
      return D3DFMT_A8R8G8B8;
    default:
      return D3DFMT_X8R8G8B8;
  }
}

// Level 0 from the picture with `filter`, every further level from the one
// before it with `mipFilter`.
HRESULT FillLevels(IDirect3DTexture8* texture, const d3dx::Picture& picture,
                   DWORD filter, DWORD mipFilter, D3DCOLOR colorKey) {
  // The levels must be filled in ascending order, because each one reads the pixels of the level
  // before.
  for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
    ComPtr<IDirect3DSurface8> surface;
    HRESULT result = texture->GetSurfaceLevel(level, surface.out());
    if (FAILED(result)) return result;
    if (level == 0) {
      const RECT whole{0, 0, static_cast<LONG>(picture.width),
                       static_cast<LONG>(picture.height)};
      // Any change from picture size to texture size happens in this call. The decoded rows are
      // tightly packed, hence a pitch of 4 bytes per pixel.
      result = D3DXLoadSurfaceFromMemory(surface.get(), nullptr, nullptr,
                                         picture.pixels.data(), D3DFMT_A8R8G8B8,
                                         picture.width * 4, nullptr, &whole,
                                         filter, colorKey);
    } else {
      const UINT width = texture->width(level - 1);
      const RECT whole{0, 0, static_cast<LONG>(width),
                       static_cast<LONG>(texture->height(level - 1))};
      // The key is 0 here because it was already applied while filling level 0. The pitch of width
      // * 4 relies on TextureFormat choosing 32-bit formats only.
      result = D3DXLoadSurfaceFromMemory(
          surface.get(), nullptr, nullptr, texture->Pixels(level - 1),
          texture->format(), width * 4, nullptr, &whole, mipFilter, 0);
    }
    if (FAILED(result)) return result;
  }
  return D3D_OK;
}

HRESULT CreateFromBytes(IDirect3DDevice8* device, const std::uint8_t* bytes,
                        std::size_t size, const TextureRequest& request,
                        const std::string& source, D3DXIMAGE_INFO* sourceInfo,
                        IDirect3DTexture8** texture) {
  // Resolved here because D3DX_DEFAULT stands for the box filter between mip levels but for a
  // triangle filter in a plain surface load, which is where the value ends up.
  const DWORD mipFilter =
      request.mipFilter == D3DX_DEFAULT ? D3DX_FILTER_BOX : request.mipFilter;
  // Checked before decoding, so a bad argument costs no work and prints nothing. A filter of 0
  // lies below D3DX_FILTER_NONE and is refused; no filtering has to be asked for by name.
  if (!d3dx::ParseFilter(request.filter, d3dx::FilterKind::kTriangle) ||
      !d3dx::ParseFilter(mipFilter, d3dx::FilterKind::kBox)) {
    return D3DERR_INVALIDCALL;
  }
  const d3dx::DecodedPicture decoded = d3dx::DecodePicture(bytes, size);
  if (!decoded.ok()) {
    ReportFailure(source, decoded.error);
    return D3DXERR_INVALIDDATA;
  }
  const d3dx::Picture& picture = decoded.picture;
  const UINT width = SizeOr(request.width, picture.width);
  const UINT height = SizeOr(request.height, picture.height);
  const D3DFORMAT format =
      TextureFormat(request.format, picture.hasAlpha || request.colorKey != 0);

  ComPtr<IDirect3DTexture8> made;
  HRESULT result = device->CreateTexture(
      width, height, LevelCount(request.mipLevels, width, height),
      request.usage, format, request.pool, made.out());
  if (SUCCEEDED(result)) {
    result = FillLevels(made.get(), picture, request.filter, mipFilter,
                        request.colorKey);
  }
  // Covers both a texture that could not be created and one whose levels could not be filled; in
  // the second case `made` releases the partly filled texture on return.
  if (FAILED(result)) {
    ReportFailure(source, "cannot make a " + std::to_string(width) + "x" +
                              std::to_string(height) + " texture");
    return result;
  }
  // Describes the picture and not the texture: a 200 x 100 file loaded into a 256 x 256 texture
  // reports 200 x 100. It is left untouched on failure.
  if (sourceInfo) {
    *sourceInfo = D3DXIMAGE_INFO{
        .Width = picture.width,
        .Height = picture.height,
        .Depth = 1,
        .MipLevels = 1,
        .Format = picture.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8,
        .ResourceType = D3DRTYPE_TEXTURE,
        .ImageFileFormat = picture.fileFormat};
  }
  // `made` gives up its own reference at the end of the scope, so the caller needs one of its own.
  made.get()->AddRef();
  *texture = made.get();
  return D3D_OK;
}

HRESULT CreateFromFile(IDirect3DDevice8* device, const char* path,
                       const TextureRequest& request,
                       D3DXIMAGE_INFO* sourceInfo,
                       IDirect3DTexture8** texture) {
  // The output is cleared before the other checks, so that every later failure leaves the caller
  // with null.
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (!device || !path) return D3DERR_INVALIDCALL;
  const std::string source = "\"" + platform::ResolvePath(path) + "\"";
  const platform::FileContents file = platform::ReadWholeFile(path);
  // An unreadable file gives E_FAIL and undecodable content D3DXERR_INVALIDDATA, so callers can
  // tell them apart.
  if (!file.ok()) {
    ReportFailure(source, file.error);
    return E_FAIL;
  }
  return CreateFromBytes(device, file.bytes.data(), file.bytes.size(), request,
                         source, sourceInfo, texture);
}

HRESULT CreateFromMemory(IDirect3DDevice8* device, const void* data, UINT size,
                         const TextureRequest& request,
                         D3DXIMAGE_INFO* sourceInfo,
                         IDirect3DTexture8** texture) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  // Null data is accepted with size 0 only; such an empty input goes on to the decoder like any
  // other.
  if (!device || (!data && size > 0)) return D3DERR_INVALIDCALL;
  return CreateFromBytes(device, static_cast<const std::uint8_t*>(data), size,
                         request, "from memory", sourceInfo, texture);
}

}  // namespace

HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice8* device, const char* path,
                                   IDirect3DTexture8** texture) {
  return CreateFromFile(device, path, kDefaultRequest, nullptr, texture);
}

HRESULT D3DXCreateTextureFromFileExA(
    IDirect3DDevice8* device, const char* path, UINT width, UINT height,
    UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
    DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* sourceInfo,
    PALETTEENTRY* /*palette*/, IDirect3DTexture8** texture) {
  // The braces fill TextureRequest by position. Several neighbouring fields share a type, so a
  // changed field order would still compile but swap arguments; the in-memory form below depends
  // on it as well.
  return CreateFromFile(device, path,
                        {width, height, mipLevels, usage, format, pool, filter,
                         mipFilter, colorKey},
                        sourceInfo, texture);
}

HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice8* device,
                                          const void* data, UINT size,
                                          IDirect3DTexture8** texture) {
  return CreateFromMemory(device, data, size, kDefaultRequest, nullptr,
                          texture);
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(
    IDirect3DDevice8* device, const void* data, UINT size, UINT width,
    UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
    DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
    D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY* /*palette*/,
    IDirect3DTexture8** texture) {
  return CreateFromMemory(device, data, size,
                          {width, height, mipLevels, usage, format, pool,
                           filter, mipFilter, colorKey},
                          sourceInfo, texture);
}
