// The screen font.
#include "host/ScreenFont.h"

// Keeps the colour beside the font, since D3DXCreateFont takes none.
int ScreenFont::Create(IDirect3DDevice8* device, HFONT font, D3DCOLOR color) {
  D3DXCreateFont(device, font, font_.out());
  created_ = true;
  color_ = color;
  return 0;
}
