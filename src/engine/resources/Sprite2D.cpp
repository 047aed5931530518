// Screen pictures.
#include "engine/resources/Sprite2D.h"

#include <vector>

#include "platform/win/Win.h"

std::string PicturePath(const char* fileName) {
  // Called with no buffer, GetCurrentDirectoryA returns the size it needs, terminator included,
  // and the second call then fills a buffer of that size. If the first call fails with 0, a single
  // zero byte keeps the directory a valid empty string. A null file name gives the directory and
  // its backslash alone.
  const DWORD needed = GetCurrentDirectoryA(0, nullptr);
  std::vector<char> directory(needed > 0 ? needed : 1, '\0');
  GetCurrentDirectoryA(static_cast<DWORD>(directory.size()), directory.data());
  return std::string(directory.data()) + "\\" + (fileName ? fileName : "");
}

Sprite2D::Sprite2D(int alpha, int red, int green, int blue)
    : color_(D3DCOLOR_ARGB(alpha, red, green, blue)) {}

// The common last step of the four loaders, run after the texture call. The result of
// D3DXCreateSprite is not looked at here, which is why Draw tests sprite_ as well as texture_.
void Sprite2D::FinishLoad(IDirect3DDevice8* device) {
  D3DXCreateSprite(device, sprite_.out());
  loaded_ = true;
}

int Sprite2D::LoadFromFile(const char* fileName, IDirect3DDevice8* device) {
  D3DXCreateTextureFromFileA(device, PicturePath(fileName).c_str(),
                             texture_.out());
  FinishLoad(device);
  // This 0 says nothing about success; after a first load, a null texture() shows that no picture
  // was made.
  return 0;
}

int Sprite2D::LoadFromFileEx(const char* fileName, IDirect3DDevice8* device,
                             UINT width, UINT height, UINT mipLevels,
                             DWORD usage, D3DFORMAT format, D3DPOOL pool,
                             DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                             D3DXIMAGE_INFO* sourceInfo,
                             PALETTEENTRY* palette) {
  D3DXCreateTextureFromFileExA(device, PicturePath(fileName).c_str(), width,
                               height, mipLevels, usage, format, pool, filter,
                               mipFilter, colorKey, sourceInfo, palette,
                               texture_.out());
  FinishLoad(device);
  return 0;
}

int Sprite2D::LoadFromMemory(const void* data, UINT size,
                             IDirect3DDevice8* device) {
  // The data is a whole picture file held in memory, header included, not bare pixels.
  D3DXCreateTextureFromFileInMemory(device, data, size, texture_.out());
  FinishLoad(device);
  return 0;
}

int Sprite2D::LoadFromMemoryEx(const void* data, UINT size,
                               IDirect3DDevice8* device, UINT width,
                               UINT height, UINT mipLevels, DWORD usage,
                               D3DFORMAT format, D3DPOOL pool, DWORD filter,
                               DWORD mipFilter, D3DCOLOR colorKey,
                               D3DXIMAGE_INFO* sourceInfo,
                               PALETTEENTRY* palette) {
  D3DXCreateTextureFromFileInMemoryEx(
      device, data, size, width, height, mipLevels, usage, format, pool, filter,
      mipFilter, colorKey, sourceInfo, palette, texture_.out());
  FinishLoad(device);
  return 0;
}

HRESULT Sprite2D::Draw() {
  // Tested before visibility, so a hidden sprite that was not loaded still gives E_FAIL.
  if (!loaded_) return E_FAIL;
  if (!visible_ || !sprite_ || !texture_) return 0;
  sprite_->Begin();
  // The null rectangle draws the whole texture, and rotation_ is in radians. The call must stand
  // between Begin, which prepares the device for sprites, and End, which restores its state.
  sprite_->Draw(texture_.get(), nullptr, &scale_, &rotationCenter_, rotation_,
                &position_, color_);
  sprite_->End();
  return 0;
}

void Sprite2D::SetColor(int alpha, int red, int green, int blue) {
  // The macro masks each component to 8 bits, so 300 is stored as 44 and not clamped to 255.
  color_ = D3DCOLOR_ARGB(alpha, red, green, blue);
}
void Sprite2D::SetRotation(float angle) { rotation_ = angle; }
void Sprite2D::SetRotationCenter(float x, float y) { rotationCenter_ = {x, y}; }
float Sprite2D::GetRotation() const { return rotation_; }
// The sum is not wrapped to one turn, so GetRotation can return more than 2 pi.
void Sprite2D::Rotate(float delta) { rotation_ += delta; }
void Sprite2D::SetPosition(float x, float y) { position_ = {x, y}; }
float Sprite2D::GetX() const { return position_.x; }
float Sprite2D::GetY() const { return position_.y; }
void Sprite2D::Move(float dx, float dy) {
  position_.x += dx;
  position_.y += dy;
}
float Sprite2D::RadiansToDegrees(float angle) const {
  // 180 / pi; only converts its argument and leaves rotation_ alone.
  return angle * 57.295776f;
}
float Sprite2D::DegreesToRadians(float angle) const {
  return angle * 0.017453292f;
}
void Sprite2D::SetScale(float sx, float sy) { scale_ = {sx, sy}; }
void Sprite2D::SetScaleX(float sx) { scale_.x = sx; }
void Sprite2D::SetScaleY(float sy) { scale_.y = sy; }
float Sprite2D::GetScaleX() const { return scale_.x; }
float Sprite2D::GetScaleY() const { return scale_.y; }
// Adds to the factors instead of multiplying them: from 1, two calls with 0.5 give 1.5 and then 2.
void Sprite2D::AddScale(float dx, float dy) {
  scale_.x += dx;
  scale_.y += dy;
}
void Sprite2D::AddScaleX(float dx) { scale_.x += dx; }
void Sprite2D::AddScaleY(float dy) { scale_.y += dy; }
void Sprite2D::SetVisible(bool flag) { visible_ = flag; }
bool Sprite2D::IsVisible() const { return visible_; }
// Changes the flag alone and releases nothing; after false, Draw gives E_FAIL until a load or a
// call with true.
void Sprite2D::SetLoaded(bool flag) { loaded_ = flag; }
bool Sprite2D::IsLoaded() const { return loaded_; }

std::unique_ptr<Sprite2D> MakeShowPicture(const char* fileName,
                                          IDirect3DDevice8* device) {
  auto picture = std::make_unique<Sprite2D>(255, 255, 255, 255);
  // Width and height 0 take the picture's own size, and colour key 0 turns colour keying off.
  // Textures in D3DPOOL_DEFAULT must be released before the device can be reset.
  picture->LoadFromFileEx(fileName, device, 0, 0, 0, 0, D3DFMT_UNKNOWN,
                          D3DPOOL_DEFAULT, D3DX_FILTER_NONE, D3DX_DEFAULT, 0,
                          nullptr, nullptr);
  return picture;
}
