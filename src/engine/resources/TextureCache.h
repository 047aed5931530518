// The process-wide registry of scene textures by file name. Pictures are
// decoded by the engine's own readers; a picture may come with an 8-bit
// alpha mask file ("wood.jpg" -> "wood.a") that becomes its alpha channel.
// Textures stay until the program ends (ShutdownTextureCache, before the
// device goes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/CTextureException.h"
#include "engine/resources/Image.h"
#include "platform/d3d/Device.h"

class TextureCache {
 public:
  // One registered name. A texture whose creation failed leaves its entry
  // with no texture.
  struct Entry {
    std::string name;  // exactly as first asked for
    ComPtr<IDirect3DTexture8> texture;
  };

  // Longest path the cache builds (directory + name).
  static constexpr std::size_t kMaxPathLength = 259;

  // The one cache of the program.
  static TextureCache& Instance();

  // Binds the device (not owned) and the format of every texture, and starts
  // an empty registry. Nothing loads before this.
  void Init(IDirect3DDevice8* device, D3DFORMAT format);
  // The fallback directory; a backslash is added unless the path ends in
  // one. A directory longer than kMaxPathLength with its backslash is
  // refused and the previous one kept.
  void SetDirectory(std::string_view path);
  // Loads the picture of that file unless the name (in any letter case) is
  // registered with a texture already. Returns 0 when an alpha mask file was
  // found for it (in the working directory or the fallback directory), 1
  // when not. Throws CTextureException (kNoName) for a null name. A name
  // shorter than four characters, or one that would make a path longer than
  // kMaxPathLength behind the directory, is refused: 1, nothing registered.
  int Load(const char* name);
  // The texture registered under the name; null for none, an unknown name
  // or an entry whose texture failed.
  IDirect3DTexture8* Find(std::string_view name) const;
  // Drops the first entry of that name and releases its texture.
  void Remove(std::string_view name);
  // Releases every texture and goes back to the state before Init, with no
  // directory.
  void Reset();

  bool ready() const { return ready_; }
  D3DFORMAT format() const { return format_; }
  const std::string& directory() const { return directory_; }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  bool CanLoad() const { return ready_ && device_; }
  void LoadColorTexture(const std::string& name);
  void LoadMaskedTexture(const std::string& name, const std::string& maskName);
  // Registers the name (unless it is) and gives it a texture of the image,
  // scaled to power-of-two sides; the entry keeps no texture when that fails.
  void Upload(const std::string& name, const Image& image, UINT levels);
  Entry& Register(const std::string& name);
  std::vector<Entry>::const_iterator Position(std::string_view name) const;

  bool ready_ = false;
  IDirect3DDevice8* device_ = nullptr;
  D3DFORMAT format_ = D3DFMT_A8R8G8B8;
  std::string directory_;
  std::vector<Entry> entries_;  // in the order of first load
};

// The operations on the program's cache, as the rest of the engine and the
// host call them.
void InitTextureCache(IDirect3DDevice8* device, D3DFORMAT format);
void SetTextureDirectory(const char* path);
int LoadTexture(const char* name);
IDirect3DTexture8* FindTexture(const char* name);
void RemoveTexture(const char* name);
// Releases every texture of the cache; the host calls it before it releases
// the device.
void ShutdownTextureCache();
