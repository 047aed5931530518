// The batch the metaball surface is written into: the locked memory of the
// mesh batch's vertex and index buffers, drawn on the device and locked
// afresh whenever it fills.
#pragma once

#include <cstdint>

// The vertex written for the surface: format XYZ | NORMAL | TEX1.
struct SurfaceVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};

class SurfaceBatch {
 public:
  // Vertices and indices a batch holds: the size of the mesh batch's
  // buffers.
  static constexpr int kBatchSize = 3000;
  // A batch with this many indices or more is drawn and a new one begun.
  static constexpr int kFlushIndices = 2970;

  // Locks both buffers for a new, empty batch; without both locks it is
  // false and nothing may be written.
  bool Lock();
  // Unlocks both buffers; nothing is written through them until the next
  // lock.
  void Unlock();
  // Draws the batch's triangles, if it has any.
  void Draw();
  // Draws the batch and locks a new one.
  void Flush();

  // Whether both buffers are locked to write into.
  bool writable() const { return vertices_ && indices_; }
  bool full() const { return indexCount_ >= kFlushIndices; }
  // Where the next vertices and indices go.
  SurfaceVertex* nextVertices() const { return vertices_ + vertexCount_; }
  std::uint16_t* nextIndices() const { return indices_ + indexCount_; }
  int vertexCount() const { return vertexCount_; }
  // Counts in the vertices and indices written at nextVertices() and
  // nextIndices().
  void Commit(int vertices, int indices) {
    vertexCount_ += vertices;
    indexCount_ += indices;
  }

 private:
  int vertexCount_ = 0;
  int indexCount_ = 0;
  SurfaceVertex* vertices_ = nullptr;
  std::uint16_t* indices_ = nullptr;
};
