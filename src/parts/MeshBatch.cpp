// The dynamic buffers of the metaballs surface.
#include "parts/MeshBatch.h"

namespace {
// Not owned: it points at the batch constructed last and goes back to null when that one is
// destroyed.
MeshBatch* theBatch = nullptr;
constexpr UINT kIndexSize = 2;
}  // namespace

MeshBatch* GetMeshBatch() { return theBatch; }

MeshBatch::MeshBatch() { theBatch = this; }

MeshBatch::~MeshBatch() {
  // Building a replacement before deleting the old batch leaves the newer one registered, so the
  // old one must not clear it.
  if (theBatch == this) theBatch = nullptr;
}

HRESULT MeshBatch::CreateVertices(UINT count, UINT vertexSize,
                                  DWORD vertexFormat, D3DPOOL pool) {
  if (!device_ ||
      FAILED(device_->CreateVertexBuffer(
          count * vertexSize, kUsage, vertexFormat, pool, vertices_.out()))) {
    return E_FAIL;
  }
  // The stride given here must be the size the buffer was created with, since Direct3D steps
  // through stream 0 by it.
  device_->SetStreamSource(0, vertices_.get(), vertexSize);
  device_->SetVertexShader(vertexFormat);
  vertexSize_ = vertexSize;
  vertexCapacity_ = count;
  return 0;
}

HRESULT MeshBatch::CreateIndices(UINT count, D3DPOOL pool) {
  if (!device_ ||
      FAILED(device_->CreateIndexBuffer(
          count * kIndexSize, kUsage, D3DFMT_INDEX16, pool, indices_.out()))) {
    return E_FAIL;
  }
  device_->SetIndices(indices_.get(), 0);
  indexCapacity_ = count;
  return 0;
}

int MeshBatch::LockVertices(UINT count, void** data) {
  BYTE* bytes = nullptr;
  // Before creation the buffer is null, so the lock fails cleanly with -1 and *data stays
  // untouched. Discard drops the old contents, so the caller must write every entry it draws.
  if (!vertices_ || count > vertexCapacity_ ||
      FAILED(
          vertices_->Lock(0, count * vertexSize_, &bytes, D3DLOCK_DISCARD))) {
    return -1;
  }
  verticesLocked_ = count;
  *data = bytes;
  return 0;
}

void MeshBatch::UnlockVertices() {
  if (vertices_) vertices_->Unlock();
}

int MeshBatch::LockIndices(UINT count, void** data) {
  BYTE* bytes = nullptr;
  if (!indices_ || count > indexCapacity_ ||
      FAILED(indices_->Lock(0, count * kIndexSize, &bytes, D3DLOCK_DISCARD))) {
    return -1;
  }
  indicesLocked_ = count;
  *data = bytes;
  return 0;
}

void MeshBatch::UnlockIndices() {
  if (indices_) indices_->Unlock();
}
