// A small holder of the one font object the show makes at start-up. Nothing
// draws text with it.
#pragma once

#include "platform/d3dx/D3DX.h"

class ScreenFont {
 public:
  ScreenFont() = default;
  virtual ~ScreenFont() = default;
  ScreenFont(const ScreenFont&) = delete;
  ScreenFont& operator=(const ScreenFont&) = delete;

  virtual void SetColor(D3DCOLOR color) { color_ = color; }
  virtual D3DCOLOR GetColor() const { return color_; }
  // Replaces any font made before; returns 0.
  int Create(IDirect3DDevice8* device, HFONT font, D3DCOLOR color);

  bool created() const { return created_; }

 private:
  D3DCOLOR color_ = 0x80FF0000;
  ComPtr<ID3DXFont> font_;
  bool created_ = false;
};
