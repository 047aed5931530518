// The metaball surface's batches, locked in and drawn from the mesh batch.
#include "parts/SurfaceBatch.h"

#include "parts/MeshBatch.h"

// Locks both buffers or neither; after a failure the pointers are null and the counts zero.
bool SurfaceBatch::Lock() {
  vertexCount_ = indexCount_ = 0;
  vertices_ = nullptr;
  indices_ = nullptr;
  MeshBatch* batch = GetMeshBatch();
  void* vertexMemory = nullptr;
  void* indexMemory = nullptr;
  if (!batch || batch->LockVertices(kBatchSize, &vertexMemory) != 0) {
    return false;
  }
  if (batch->LockIndices(kBatchSize, &indexMemory) != 0) {
    // Gives back the vertex lock already taken, so that no buffer stays locked after a failure.
    batch->UnlockVertices();
    return false;
  }
  vertices_ = static_cast<SurfaceVertex*>(vertexMemory);
  indices_ = static_cast<std::uint16_t*>(indexMemory);
  return true;
}

// Keeps the counts, because Draw still needs them afterwards.
void SurfaceBatch::Unlock() {
  MeshBatch* batch = GetMeshBatch();
  batch->UnlockVertices();
  batch->UnlockIndices();
  vertices_ = nullptr;
  indices_ = nullptr;
}

void SurfaceBatch::Draw() {
  MeshBatch* batch = GetMeshBatch();
  if (indexCount_ == 0 || !batch || !batch->GetDevice()) return;
  // Three indices make a triangle, so 300 indices draw 100.
  batch->GetDevice()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0,
                                           static_cast<UINT>(vertexCount_), 0,
                                           static_cast<UINT>(indexCount_ / 3));
}

// The order matters: the buffers must be unlocked before drawing, and Lock zeroes the counts that
// Draw reads.
void SurfaceBatch::Flush() {
  Unlock();
  Draw();
  Lock();
}
