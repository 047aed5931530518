// One dynamic vertex buffer and one dynamic 16-bit index buffer that are
// filled through locks with discard and drawn in batches. Exactly one batch
// exists at a time; the field reaches it through GetMeshBatch().
#pragma once

#include "platform/d3d/Device.h"

class MeshBatch {
 public:
  // Registers the new batch as the one GetMeshBatch() returns.
  MeshBatch();
  ~MeshBatch();
  MeshBatch(const MeshBatch&) = delete;
  MeshBatch& operator=(const MeshBatch&) = delete;

  void SetDevice(IDirect3DDevice8* device) { device_ = device; }
  IDirect3DDevice8* GetDevice() const { return device_; }

  // Creates the buffer and binds it (stream 0 and the vertex format, or the
  // indices); E_FAIL when the device cannot make it.
  HRESULT CreateVertices(UINT count, UINT vertexSize, DWORD vertexFormat,
                         D3DPOOL pool);
  HRESULT CreateIndices(UINT count, D3DPOOL pool);

  // 0 with the memory of the first count entries, -1 when the lock failed
  // (or count exceeds the capacity).
  int LockVertices(UINT count, void** data);
  void UnlockVertices();
  int LockIndices(UINT count, void** data);
  void UnlockIndices();

  UINT vertexCapacity() const { return vertexCapacity_; }
  UINT indexCapacity() const { return indexCapacity_; }

 private:
  static constexpr DWORD kUsage = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;

  IDirect3DDevice8* device_ = nullptr;
  ComPtr<IDirect3DVertexBuffer8> vertices_;
  UINT vertexSize_ = 0;
  UINT vertexCapacity_ = 0;
  UINT verticesLocked_ = 0;
  ComPtr<IDirect3DIndexBuffer8> indices_;
  UINT indexCapacity_ = 0;
  UINT indicesLocked_ = 0;
};

MeshBatch* GetMeshBatch();
