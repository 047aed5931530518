// Making the font object.
#include "platform/d3dx/Font.h"

// Ignores the font handle; without a device, *out becomes null and the call fails.
HRESULT D3DXCreateFont(IDirect3DDevice8* device, HFONT /*font*/,
                       ID3DXFont** out) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = device ? new d3dx::Font : nullptr;
  return device ? D3D_OK : D3DERR_INVALIDCALL;
}
