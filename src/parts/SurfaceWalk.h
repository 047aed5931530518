// The iso-surface of the charges' field, sampled on an n^3 grid over the
// cube [-1, 1]^3 and polygonised cell by cell into the surface batch. The
// walk starts at each charge, goes down to the surface and then follows it
// from cell to neighbouring cell through crossed faces only, so a frame
// costs in proportion to the surface, not to the grid.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "parts/ChargeField.h"
#include "parts/CubeTables.h"
#include "parts/MetaballMotion.h"
#include "parts/SurfaceBatch.h"

class SurfaceWalk {
 public:
  // Samples `field` and writes into `batch`, which must outlive the walk.
  SurfaceWalk(const ChargeField& field, SurfaceBatch& batch);

  // Cells per axis, 1 to kMaxResolution.
  static constexpr int kMaxResolution = 1023;
  void SetResolution(int n);

  // Polygonises and draws the whole surface, walking from each charge.
  void DrawSurface(std::span<const Metaball> charges);

  float CornerValue(int i, int j, int k);
  float GridToWorld(int i) const {
    return static_cast<float>(i) * cell_ - 1.0f;
  }
  int WorldToGrid(float x) const {
    return static_cast<int>((x + 1.0f) / cell_ + 0.5f);
  }

  // The corner case of the cell, after writing its triangles.
  int PolygoniseCell(int i, int j, int k);
  void PushNeighbours(int cornerCase, int i, int j, int k);
  void PushCell(int i, int j, int k);
  // The vertex's normal and texture coordinates, from its position.
  void SetVertexNormal(SurfaceVertex& vertex) const;

  float threshold() const { return threshold_; }
  int resolution() const { return n_; }
  float cell() const { return cell_; }
  std::size_t stackCapacity() const { return stackCapacity_; }
  std::size_t stackSize() const { return stackSize_; }
  // Cells polygonised and field values computed in the last DrawSurface.
  int cellsVisited() const { return cellsVisited_; }
  int fieldEvaluations() const { return fieldEvaluations_; }

 private:
  // A cell as one word: the index of its lowest grid point in the low 32
  // bits and i, j, k in ten bits each above them, so that a step to a
  // neighbouring cell is one addition (see faceSteps_).
  struct Cell {
    std::uint64_t word;
    std::uint32_t point() const { return static_cast<std::uint32_t>(word); }
    int i() const { return static_cast<int>(word >> 32 & 1023); }
    int j() const { return static_cast<int>(word >> 42 & 1023); }
    int k() const { return static_cast<int>(word >> 52 & 1023); }
  };
  Cell MakeCell(int i, int j, int k) const;

  // A cell edge seen as a grid edge: from its lower corner one step along an
  // axis.
  struct EdgeLayout {
    int lower, upper, axis;
    std::size_t step;    // from the cell's lowest grid point to the lower one
    float direction[3];  // the unit step along the axis
  };
  // Cell marks, by the cell's lowest grid point.
  enum Mark : std::uint16_t { kUntouched = 0, kDone = 1, kQueued = 2 };
  // Entries a cell's neighbours may take on the stack at once.
  static constexpr std::size_t kStackSlack = cube::kFaceCount;

  void StartFrame();
  std::size_t PointIndex(int i, int j, int k) const;
  bool InGrid(int i, int j, int k) const;
  float SampleValue(std::size_t point, int i, int j, int k);
  void Touch(std::size_t point);
  void TraceFrom(const Metaball& ball);
  void GrowStack();
  std::size_t Push(int cornerCase, const Cell& cell, Cell* stack,
                   std::size_t size);
  int Polygonise(const Cell& cell);
  int Classify(const Cell& cell, float (&values)[8]);
  void Emit(int cornerCase, const float (&values)[8], const Cell& cell);
  int CornerValues(const Cell& cell, float (&values)[8]);
  void WriteTriangles(int cornerCase, const float (&values)[8],
                      const Cell& cell);
  std::uint32_t AddEdgeVertex(const EdgeLayout& edge, const float (&values)[8],
                              const Cell& cell);

  const ChargeField& field_;
  SurfaceBatch& batch_;
  float threshold_ = 50.0f;
  std::array<std::uint8_t, 256> faceCrossings_;
  const cube::CaseVertices* vertexTable_;
  // The stack holds stackSize_ cells; its storage has kStackSlack entries
  // beyond stackCapacity_, so that a cell's neighbours go on without a
  // check each.
  std::vector<Cell> stack_;
  std::size_t stackSize_ = 0;
  std::size_t stackCapacity_ = 64;
  int n_ = 0;
  float cell_ = 0;
  // Index steps from a cell's lowest grid point to its corners, and its
  // edges; they depend on the resolution.
  std::size_t cornerStep_[8] = {};
  // What a cell's word gains on a step across each face, in face order.
  std::uint64_t faceSteps_[cube::kFaceCount] = {};
  EdgeLayout edges_[12] = {};
  // Per grid point: its field value (NaN until sampled in this frame) and
  // 1 + the place in frameVertices_ of the surface vertex on each of its
  // three edges towards higher i, j and k (0: none yet). Up to four cells
  // share an edge; the first works its vertex out and the others copy it.
  struct GridPoint {
    float value;
    std::uint32_t edgeVertex[3];
  };
  std::vector<GridPoint> points_;
  std::vector<float> world_;  // GridToWorld of 0 to n
  // Per grid point, the mark of the cell whose lowest corner it is.
  std::vector<std::uint16_t> marks_;
  // The grid points given a value, mark or vertex since the last frame
  // began (the first touchedCount_): the next one resets just these.
  std::vector<std::uint32_t> touched_;
  std::size_t touchedCount_ = 0;
  std::vector<SurfaceVertex> frameVertices_;
  int cellsVisited_ = 0;
  int fieldEvaluations_ = 0;
};
