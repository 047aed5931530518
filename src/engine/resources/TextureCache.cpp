// The texture registry, the mask rule and the two texture loaders.
#include "engine/resources/TextureCache.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <optional>

#include "engine/resources/ImageReaders.h"
#include "engine/resources/NamesEqual.h"
#include "platform/d3dx/D3DX.h"

namespace {

// A8R3G3B2, the third format with an alpha channel a mask can go into.
constexpr auto kFormatA8R3G3B2 = static_cast<D3DFORMAT>(29);

// The full image and three halvings: a 256 x 256 texture gets levels of 256, 128, 64 and 32.
constexpr UINT kColorLevels = 4;
constexpr UINT kMaskedLevels = 1;
constexpr std::size_t kMinNameLength = 4;  // one letter and ".ext"

void Report(std::string_view name, const std::string& error) {
  // The precision passes the length, because a string_view need not end in a zero byte.
  std::fprintf(stderr, "demo: texture \"%.*s\": %s\n",
               static_cast<int>(name.size()), name.data(), error.c_str());
}

// Decides whether LoadMaskedTexture does anything: with another format the mask would have no
// channel to go into.
bool FormatHasAlpha(D3DFORMAT format) {
  return format == D3DFMT_A8R8G8B8 || format == D3DFMT_A4R4G4B4 ||
         format == kFormatA8R3G3B2;
}

// The smallest power of two not below the side (1 for 0 and 1); 0, which no
// texture accepts, beyond 2^31.
UINT TextureSide(std::uint32_t side) {
  // Above 2^31 the next power of two does not fit in 32 bits and bit_ceil would be undefined.
  // Below that, 300 becomes 512 and 256 stays 256.
  if (side > (1u << 31)) return 0;
  return std::bit_ceil(std::max(side, 1u));
}

// "wood.jpg" -> "wood.a": the last three characters become "a".
std::string MaskName(std::string_view name) {
  // Needs at least three characters, which the length check in Load ensures; otherwise the
  // subtraction would wrap. The cut is by count, not at the dot: "wood.jpeg" becomes "wood.ja".
  return std::string(name.substr(0, name.size() - 3)) + "a";
}

// Fills every level of the texture from the whole image, scaled by the
// filter. False when a level cannot be reached or filled.
bool FillLevels(IDirect3DTexture8& texture, const Image& image) {
  const RECT source{0, 0, static_cast<LONG>(image.width),
                    static_cast<LONG>(image.height)};
  for (DWORD level = 0; level < texture.GetLevelCount(); ++level) {
    ComPtr<IDirect3DSurface8> surface;
    // The null destination rectangle means the whole level. The source has 4 bytes a pixel, hence
    // the row pitch of width * 4, and D3DX converts it to the texture's own format.
    if (FAILED(texture.GetSurfaceLevel(level, surface.out())) ||
        FAILED(D3DXLoadSurfaceFromMemory(
            surface.get(), nullptr, nullptr, image.pixels.data(),
            D3DFMT_A8R8G8B8, image.width * 4, nullptr, &source,
            D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER, 0))) {
      return false;
    }
  }
  return true;
}

// Reads the file from the working directory or else from `directory`, and
// reports a name found in neither.
template <typename T>
std::optional<T> ReadHereOrIn(const std::string& directory,
                              std::optional<T> (*read)(std::string_view),
                              const std::string& name) {
  // The working directory wins. A file there that cannot be read also leads on to the fallback
  // directory.
  if (std::optional<T> found = read(name)) return found;
  const std::string fallback = directory + name;
  // With no directory set both paths are the same, and a second read would only repeat the first.
  if (fallback != name) {
    if (std::optional<T> found = read(fallback)) return found;
  }
  // A file that can be opened but not decoded gets no message here, since "no such file" would be
  // untrue.
  if (!CanOpenFile(name) && !CanOpenFile(fallback)) {
    Report(name, directory.empty()
                     ? "no such file"
                     : "no such file here or in \"" + directory + "\"");
  }
  return std::nullopt;
}

}  // namespace

TextureCache& TextureCache::Instance() {
  static TextureCache cache;
  return cache;
}

void TextureCache::Init(IDirect3DDevice8* device, D3DFORMAT format) {
  ready_ = true;
  device_ = device;
  format_ = format;
  // Drops the cache's hold on textures made for an earlier device. directory_ is left as it is, so
  // SetDirectory may come before or after Init.
  entries_.clear();
}

void TextureCache::SetDirectory(std::string_view path) {
  std::string directory(path);
  // An empty path stays empty, because a lone backslash would point at the root of the drive.
  if (!directory.empty() && directory.back() != '\\') directory += '\\';
  if (directory.size() > kMaxPathLength) {
    Report(path, "texture directory name too long");
    return;
  }
  directory_ = std::move(directory);
}

// The result tells only whether a mask file was found, not whether a texture was made: 0 is
// returned even when the masked load fails. The mask is looked for before the registry is
// consulted, so a name already loaded gets its answer the same way.
int TextureCache::Load(const char* name) {
  if (!name) throw CTextureException{CTextureException::kNoName};
  const std::string file(name);
  if (file.size() < kMinNameLength) {
    Report(file, "name too short for a picture file");
    return 1;
  }
  // One check covers the mask too, whose name is two characters shorter than the picture's. With a
  // directory of 250 characters, a name of 9 passes and one of 10 is refused.
  if (directory_.size() + file.size() > kMaxPathLength) {
    Report(file, "name too long");
    return 1;
  }
  const std::string mask = MaskName(file);
  if (CanOpenFile(mask) || CanOpenFile(directory_ + mask)) {
    LoadMaskedTexture(file, mask);
    return 0;
  }
  LoadColorTexture(file);
  return 1;
}

// The pointer is borrowed: no reference is added for the caller, and Remove, Init or Reset drops
// the cache's own.
IDirect3DTexture8* TextureCache::Find(std::string_view name) const {
  const auto found = Position(name);
  return found != entries_.end() ? found->texture.get() : nullptr;
}

void TextureCache::Remove(std::string_view name) {
  const auto found = Position(name);
  if (found != entries_.end()) entries_.erase(found);
}

// Assigning a fresh cache also clears the device pointer and ready_, so CanLoad refuses loads
// until the next Init.
void TextureCache::Reset() { *this = TextureCache(); }

void TextureCache::LoadColorTexture(const std::string& name) {
  // Find gives null for an entry without a texture, so a name whose upload failed is tried again.
  if (Find(name) || !CanLoad()) return;
  std::optional<Image> image = ReadHereOrIn(directory_, ReadImage, name);
  if (image) Upload(name, *image, kColorLevels);
}

void TextureCache::LoadMaskedTexture(const std::string& name,
                                     const std::string& maskName) {
  if (Find(name) || !CanLoad() || !FormatHasAlpha(format_)) return;
  std::optional<Image> image = ReadHereOrIn(directory_, ReadImage, name);
  std::optional<AlphaMask> mask =
      ReadHereOrIn(directory_, ReadBmpMask, maskName);
  // Both files are needed: if either cannot be read, nothing is registered, and there is no
  // falling back to a plain colour texture.
  if (!image || !mask) return;
  ApplyAlphaMask(*image, *mask);
  Upload(name, *image, kMaskedLevels);
}

void TextureCache::Upload(const std::string& name, const Image& image,
                          UINT levels) {
  // The reference points into entries_, so nothing may be added or removed while it is in use.
  // Registering before creation is what leaves an entry behind when creation fails.
  Entry& entry = Register(name);
  const UINT width = TextureSide(image.width);
  const UINT height = TextureSide(image.height);
  // Managed textures are restored by Direct3D after a device reset, so the cache needs no reload
  // code.
  if (FAILED(device_->CreateTexture(width, height, levels, 0, format_,
                                    D3DPOOL_MANAGED, entry.texture.out()))) {
    Report(name, "cannot create a " + std::to_string(width) + " x " +
                     std::to_string(height) + " texture");
    return;
  }
  if (!FillLevels(*entry.texture, image)) {
    Report(name, "cannot fill the texture");
    // A partly filled texture is dropped so that Find cannot hand it out.
    entry.texture.reset();
  }
}

TextureCache::Entry& TextureCache::Register(const std::string& name) {
  const auto found = Position(name);
  if (found != entries_.end()) {
    // Position yields a const iterator; its index is used to reach the same entry for writing.
    return entries_[static_cast<std::size_t>(found - entries_.begin())];
  }
  return entries_.emplace_back(Entry{name, {}});
}

std::vector<TextureCache::Entry>::const_iterator TextureCache::Position(
    std::string_view name) const {
  // A linear search that stops at the first match and gives end() when there is none.
  return std::find_if(
      entries_.begin(), entries_.end(),
      [name](const Entry& entry) { return NamesEqual(entry.name, name); });
}

void InitTextureCache(IDirect3DDevice8* device, D3DFORMAT format) {
  TextureCache::Instance().Init(device, format);
}

void SetTextureDirectory(const char* path) {
  // A null path clears the fallback directory.
  TextureCache::Instance().SetDirectory(path ? path : "");
}

int LoadTexture(const char* name) {
  // A null name is passed on and makes Load throw, while FindTexture and RemoveTexture tolerate
  // it.
  return TextureCache::Instance().Load(name);
}

IDirect3DTexture8* FindTexture(const char* name) {
  return name ? TextureCache::Instance().Find(name) : nullptr;
}

void RemoveTexture(const char* name) {
  if (name) TextureCache::Instance().Remove(name);
}

void ShutdownTextureCache() { TextureCache::Instance().Reset(); }
