// Any bytes as a picture file for the D3DX texture loader on a null device,
// with the arguments the show's pictures use and with every default.
#include <cstddef>
#include <cstdint>

#include "platform/d3dx/D3DX.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static IDirect3DDevice8* const device = CreateNullDevice();
  const UINT length = static_cast<UINT>(size);
  IDirect3DTexture8* texture = nullptr;
  D3DXIMAGE_INFO info{};
  if (SUCCEEDED(D3DXCreateTextureFromFileInMemoryEx(
          device, data, length, 0, 0, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT,
          D3DX_FILTER_NONE, D3DX_DEFAULT, 0, &info, nullptr, &texture))) {
    texture->Release();
  }
  if (SUCCEEDED(
          D3DXCreateTextureFromFileInMemory(device, data, length, &texture))) {
    texture->Release();
  }
  return 0;
}
