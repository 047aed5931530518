// A picture drawn on the screen in pixels: one texture made from a picture
// file and one sprite object that draws it with a colour, a scale, a rotation
// about a centre and a position. Setters keep their values between draws.
#pragma once

#include <memory>
#include <string>

#include "platform/d3dx/D3DX.h"

class Sprite2D {
 public:
  // Only the low 8 bits of each component count.
  Sprite2D(int alpha, int red, int green, int blue);
  virtual ~Sprite2D() = default;
  Sprite2D(const Sprite2D&) = delete;
  Sprite2D& operator=(const Sprite2D&) = delete;

  // Each load makes the texture and the sprite object and sets the loaded
  // flag, whether or not the picture could be read (a missing picture then
  // draws nothing). File names are relative to the current directory.
  virtual int LoadFromFile(const char* fileName, IDirect3DDevice8* device);
  virtual int LoadFromFileEx(const char* fileName, IDirect3DDevice8* device,
                             UINT width, UINT height, UINT mipLevels,
                             DWORD usage, D3DFORMAT format, D3DPOOL pool,
                             DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                             D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY* palette);
  virtual int LoadFromMemory(const void* data, UINT size,
                             IDirect3DDevice8* device);
  virtual int LoadFromMemoryEx(const void* data, UINT size,
                               IDirect3DDevice8* device, UINT width,
                               UINT height, UINT mipLevels, DWORD usage,
                               D3DFORMAT format, D3DPOOL pool, DWORD filter,
                               DWORD mipFilter, D3DCOLOR colorKey,
                               D3DXIMAGE_INFO* sourceInfo,
                               PALETTEENTRY* palette);

  // E_FAIL before any load; 0 otherwise (drawing nothing when invisible or
  // when the picture is missing).
  virtual HRESULT Draw();

  virtual void SetColor(int alpha, int red, int green, int blue);
  virtual void SetRotation(float angle);
  virtual void SetRotationCenter(float x, float y);
  virtual float GetRotation() const;
  virtual void Rotate(float delta);
  virtual void SetPosition(float x, float y);
  virtual float GetX() const;
  virtual float GetY() const;
  virtual void Move(float dx, float dy);
  virtual float RadiansToDegrees(float angle) const;
  virtual float DegreesToRadians(float angle) const;
  virtual void SetScale(float sx, float sy);
  virtual void SetScaleX(float sx);
  virtual void SetScaleY(float sy);
  virtual float GetScaleX() const;
  virtual float GetScaleY() const;
  virtual void AddScale(float dx, float dy);
  virtual void AddScaleX(float dx);
  virtual void AddScaleY(float dy);
  virtual void SetVisible(bool flag);
  virtual bool IsVisible() const;
  virtual void SetLoaded(bool flag);
  virtual bool IsLoaded() const;

  D3DCOLOR color() const { return color_; }
  IDirect3DTexture8* texture() const { return texture_.get(); }

 private:
  void FinishLoad(IDirect3DDevice8* device);

  ComPtr<ID3DXSprite> sprite_;
  ComPtr<IDirect3DTexture8> texture_;
  bool visible_ = true;
  D3DXVECTOR2 rotationCenter_{0, 0};
  D3DXVECTOR2 position_{0, 0};
  D3DXVECTOR2 scale_{1, 1};
  float rotation_ = 0;
  D3DCOLOR color_;
  bool loaded_ = false;
};

// The full path of a picture named relative to the current directory:
// "<current directory>\<file name>".
std::string PicturePath(const char* fileName);

// A picture as every part of the show makes it: opaque white colour, loaded
// with size, format and levels from the file, unfiltered.
std::unique_ptr<Sprite2D> MakeShowPicture(const char* fileName,
                                          IDirect3DDevice8* device);
