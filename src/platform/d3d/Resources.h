// Device resources: textures with their surface levels, vertex and index
// buffers. Each keeps its contents in system memory; a backend mirrors them
// (for instance into GL objects) and re-uploads after every Unlock, which
// bumps the resource's revision. A backend whose mirror holds a texture's
// levels may release the texture's own copy; the levels come back from the
// mirror when they are asked for.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/d3d/Unknown.h"

// Whatever a backend keeps for one resource (a GL name, say). Destroyed with
// the resource.
class BackendResource {
 public:
  virtual ~BackendResource() = default;
  // Copies level `level` of the texture mirrored here into `into` (the
  // level's width x height pixels), byte for byte as it was loaded. Only
  // asked of a resource that took over the texture's levels.
  virtual void ReadTextureLevel(UINT /*level*/, DWORD* /*into*/) {}
};

// Common bookkeeping: contents revision and the backend's mirror.
class DeviceResource : public Unknown {
 public:
  unsigned revision() const { return revision_; }
  BackendResource* backendResource() const { return backend_.get(); }
  // Takes back whatever only the old backend resource held, then replaces it.
  void SetBackendResource(std::unique_ptr<BackendResource> mirror);
  // Brings back into system memory any contents that only the backend
  // resource holds; the backend calls it before its copy goes away.
  virtual void RestoreContents() {}

 protected:
  void Touch() { ++revision_; }

 private:
  unsigned revision_ = 1;
  std::unique_ptr<BackendResource> backend_;
};

class IDirect3DBaseTexture8 : public DeviceResource {};

class IDirect3DTexture8;

// One mip level of a texture; keeps its texture alive.
class IDirect3DSurface8 : public Unknown {
 public:
  IDirect3DSurface8(IDirect3DTexture8* texture, UINT level);
  ~IDirect3DSurface8() override;

  HRESULT GetDesc(D3DSURFACE_DESC* desc);
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
  HRESULT UnlockRect();

  IDirect3DTexture8* texture() const { return texture_; }
  UINT level() const { return level_; }

 private:
  IDirect3DTexture8* texture_;
  UINT level_;
};

// Largest width or height of a texture.
constexpr UINT kMaxTextureSize = 8192;

// A 2D texture of 32-bit pixels (A8R8G8B8 or X8R8G8B8 in memory, one DWORD
// per pixel, rows top first) with a chain of levels, each half the size of the
// one before, down to the requested count.
class IDirect3DTexture8 : public IDirect3DBaseTexture8 {
 public:
  // Sizes within 1..kMaxTextureSize; levels 0 (or more than the chain has)
  // gives the whole chain down to 1 x 1.
  IDirect3DTexture8(UINT width, UINT height, UINT levels, DWORD usage,
                    D3DFORMAT format, D3DPOOL pool);

  DWORD GetLevelCount() const { return static_cast<DWORD>(levels_.size()); }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const;
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface);
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                   DWORD flags);
  HRESULT UnlockRect(UINT level);

  D3DFORMAT format() const { return format_; }
  UINT width(UINT level = 0) const { return levels_.at(level).width; }
  UINT height(UINT level = 0) const { return levels_.at(level).height; }
  // The level's pixels, brought back from the backend resource first when
  // released. Valid until the texture is next drawn.
  const DWORD* Pixels(UINT level) const;

  // Whether the level's pixels are held in system memory.
  bool resident(UINT level) const { return !levels_.at(level).pixels.empty(); }
  // Frees the system memory of every level not locked. Only for a backend
  // resource that holds every level as it stands and gives it back through
  // ReadTextureLevel.
  void ReleaseLevels();
  void RestoreContents() override;

 private:
  struct Level {
    UINT width;
    UINT height;
    // Empty while released; filled again on demand, hence mutable.
    mutable std::vector<DWORD> pixels;
    bool locked = false;
  };

  // Fills the level from the backend resource if it was released.
  void Restore(UINT level) const;

  std::vector<Level> levels_;
  DWORD usage_;
  D3DFORMAT format_;
  D3DPOOL pool_;
};

// Raw bytes with a lock protocol; shared by vertex and index buffers.
class LockableBuffer : public DeviceResource {
 public:
  // The contents start undefined, as the device's buffers do: whoever
  // creates a buffer fills it before drawing from it.
  explicit LockableBuffer(UINT length)
      : bytes_(std::make_unique_for_overwrite<BYTE[]>(length)),
        length_(length) {}

  // Locks [offset, offset + size) (size 0: to the end). Fails when the range
  // lies outside the buffer or the buffer is already locked.
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
  HRESULT Unlock();

  UINT length() const { return length_; }
  const BYTE* data() const { return bytes_.get(); }
  bool locked() const { return locked_; }

 private:
  std::unique_ptr<BYTE[]> bytes_;
  UINT length_;
  bool locked_ = false;
};

class IDirect3DVertexBuffer8 : public LockableBuffer {
 public:
  IDirect3DVertexBuffer8(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
      : LockableBuffer(length), usage_(usage), fvf_(fvf), pool_(pool) {}
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) const;

 private:
  DWORD usage_;
  DWORD fvf_;
  D3DPOOL pool_;
};

class IDirect3DIndexBuffer8 : public LockableBuffer {
 public:
  IDirect3DIndexBuffer8(UINT length, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool)
      : LockableBuffer(length), usage_(usage), format_(format), pool_(pool) {}
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) const;
  D3DFORMAT format() const { return format_; }

 private:
  DWORD usage_;
  D3DFORMAT format_;
  D3DPOOL pool_;
};
