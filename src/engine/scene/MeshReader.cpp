// Mesh records: buffers filled from the file, bounding boxes, the skinned
// vertex layout, and the checks that keep every later draw inside the
// buffers.
#include "engine/scene/MeshReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFormat.h"
#include "engine/scene/SceneStream.h"
#include "platform/d3d/Device.h"

namespace {

static_assert(std::endian::native == std::endian::little,
              "vertex and index data go to the buffers as the file has them");

using scene_format::kMeshVertexSize;
using scene_format::kSkinnedVertexSize;

constexpr DWORD kMeshFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr DWORD kSkinnedFormat =
    D3DFVF_XYZB4 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL | D3DFVF_TEX1;

// Where a buffer's bytes go while they are read: into the locked device
// buffer, or into scratch memory when there is no buffer or it cannot be
// locked (the bytes are read all the same, to stay in step with the file).
class BufferFill {
 public:
  BufferFill(LockableBuffer* buffer, std::size_t size) {
    BYTE* data = nullptr;
    if (buffer != nullptr && SUCCEEDED(buffer->Lock(0, 0, &data, 0))) {
      buffer_ = buffer;
      data_ = data;
    } else {
      scratch_.resize(size);
      data_ = scratch_.data();
    }
  }
  ~BufferFill() {
    if (buffer_ != nullptr) buffer_->Unlock();
  }
  BufferFill(const BufferFill&) = delete;
  BufferFill& operator=(const BufferFill&) = delete;

  std::uint8_t* data() const { return data_; }

 private:
  LockableBuffer* buffer_ = nullptr;
  std::uint8_t* data_ = nullptr;
  std::vector<std::uint8_t> scratch_;
};

// The box grows by the file's rule: it starts at the first position, and
// for every later one and each axis, a coordinate below the low end replaces
// it, otherwise one above the high end replaces that. The low end never lies
// above the high end, so the two tests cannot both pass (and a coordinate
// that is not a number passes neither): each end follows its own test.
//
// A vertex's first four floats (its position and the normal's x, which is
// carried along and dropped) are compared side by side as one vector (the
// compiler's vector extension), and two boxes over alternate vertices, both
// started at the first one, keep two chains of comparisons going before
// they are joined.
using Lanes = float __attribute__((vector_size(16)));

struct Box {
  Lanes low;
  Lanes high;

  void Extend(Lanes p) {
    low = p < low ? p : low;
    high = p > high ? p : high;
  }
};

void ComputeBounds(MeshObject& mesh, const std::uint8_t* vertices) {
  const std::uint32_t count = mesh.vertexCount;
  if (count == 0) return;
  const auto position = [vertices](std::uint32_t i) {
    Lanes p;
    std::memcpy(&p, vertices + std::size_t{i} * kMeshVertexSize, sizeof p);
    return p;
  };
  Box even{position(0), position(0)};
  Box odd = even;
  std::uint32_t i = 1;
  for (; i + 1 < count; i += 2) {
    odd.Extend(position(i));
    even.Extend(position(i + 1));
  }
  if (i < count) odd.Extend(position(i));
  even.Extend(odd.low);
  even.Extend(odd.high);
  mesh.boundsMin = {even.low[0], even.low[1], even.low[2]};
  mesh.boundsMax = {even.high[0], even.high[1], even.high[2]};
}

// The file stores a skinned vertex as position, normal, three weights, four
// matrix index bytes, u, v; the buffer wants position, weights, index
// bytes, normal, u, v.
void ArrangeSkinnedVertices(std::uint8_t* vertices, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint8_t* vertex = vertices + std::size_t{i} * kSkinnedVertexSize;
    std::uint8_t file[kSkinnedVertexSize];
    std::memcpy(file, vertex, sizeof file);
    std::memcpy(vertex + 12, file + 24, 16);  // weights and index bytes
    std::memcpy(vertex + 28, file + 12, 12);  // normal
  }
}

std::uint16_t IndexAt(const std::uint8_t* indices, std::uint32_t i) {
  std::uint16_t index;
  std::memcpy(&index, indices + std::size_t{i} * 2, 2);
  return index;
}

// Positions of the indices that name no vertex, ascending. One pass over
// the largest index shows the usual case, that there are none.
std::vector<std::uint32_t> IndicesPast(const std::uint8_t* indices,
                                       std::uint32_t count,
                                       std::uint32_t vertexCount) {
  std::uint16_t highest = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    highest = std::max(highest, IndexAt(indices, i));
  }
  std::vector<std::uint32_t> past;
  if (count == 0 || highest < vertexCount) return past;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (IndexAt(indices, i) >= vertexCount) past.push_back(i);
  }
  return past;
}

std::string Triangles(std::uint32_t count) {
  return std::to_string(count) + (count == 1 ? " triangle" : " triangles");
}

}  // namespace

std::unique_ptr<Mesh> MeshReader::ReadMesh(std::string_view name) {
  const Header header = ReadHeader();
  const std::uint32_t morphable = stream_.U32();
  if (!Fits(header, kMeshVertexSize, name)) return nullptr;
  auto mesh = std::make_unique<Mesh>(&scene_);
  Adopt(*mesh, header);
  mesh->morphable = morphable;
  // A morph-capable mesh has no fixed vertex format: it draws through the
  // scene's tweening declaration.
  const DWORD usage = morphable != 0
                          ? D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING
                          : D3DUSAGE_WRITEONLY;
  const DWORD format = morphable != 0 ? 0 : kMeshFormat;
  mesh->vertexShader = morphable != 0 ? scene_.TweenShader() : kMeshFormat;
  ReadVertices(*mesh, kMeshVertexSize, usage, format,
               [&](const std::uint8_t* vertices, std::uint32_t) {
                 ComputeBounds(*mesh, vertices);
               });
  return Finish(std::move(mesh), header, usage, name);
}

std::unique_ptr<SkinnedMesh> MeshReader::ReadSkinnedMesh(
    std::string_view name) {
  const Header header = ReadHeader();
  const std::uint64_t boneOffset = stream_.Offset();
  const std::uint32_t boneCount = stream_.U32();
  if (!Fits(header, kSkinnedVertexSize, name)) return nullptr;
  auto mesh = std::make_unique<SkinnedMesh>(&scene_);
  Adopt(*mesh, header);
  mesh->vertexShader = kSkinnedFormat;
  constexpr DWORD usage = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING;
  ReadVertices(*mesh, kSkinnedVertexSize, usage, kSkinnedFormat,
               ArrangeSkinnedVertices);
  mesh = Finish(std::move(mesh), header, usage, name);
  if (!mesh) return nullptr;
  mesh->boneCount = boneCount;
  mesh->bones.resize(std::min(boneCount, SkinnedMesh::kMaxBones));
  if (boneCount > SkinnedMesh::kMaxBones) {
    stream_.Warn(boneOffset, "skinned mesh " + SceneStream::Quoted(name) +
                                 " has " + std::to_string(boneCount) +
                                 " bones, but its vertices reach bones 1 to " +
                                 std::to_string(SkinnedMesh::kMaxBones) +
                                 " only; the others are ignored");
  }
  return mesh;
}

MeshReader::Header MeshReader::ReadHeader() {
  Header header{};
  header.offset = stream_.Offset();
  header.vertexCount = stream_.U32();
  header.triangleCount = stream_.U32();
  header.indexCount = stream_.U32();
  header.hidden = stream_.U32();
  stream_.Vec3();  // a point nothing uses
  header.groupCount = stream_.U32();
  return header;
}

bool MeshReader::Fits(const Header& header, std::uint32_t vertexSize,
                      std::string_view name) {
  const std::uint64_t needed =
      std::uint64_t{header.vertexCount} * vertexSize +
      std::uint64_t{header.indexCount} * 2 +
      std::uint64_t{header.groupCount} * scene_format::kMaterialGroupMinSize;
  if (needed <= stream_.Remaining()) return true;
  stream_.Fail(header.offset,
               "mesh " + SceneStream::Quoted(name) + " needs at least " +
                   std::to_string(needed) + " bytes for " +
                   std::to_string(header.vertexCount) + " vertices, " +
                   std::to_string(header.indexCount) + " indices and " +
                   std::to_string(header.groupCount) +
                   " material groups; the file has " +
                   std::to_string(stream_.Remaining()) + " left");
  return false;
}

void MeshReader::Adopt(MeshObject& mesh, const Header& header) const {
  mesh.vertexCount = header.vertexCount;
  mesh.triangleCount = header.triangleCount;
  mesh.indexCount = header.indexCount;
  mesh.hidden = header.hidden;
}

template <typename Arrange>
void MeshReader::ReadVertices(MeshObject& mesh, std::uint32_t vertexSize,
                              DWORD usage, DWORD format, Arrange arrange) {
  const std::size_t size = std::size_t{mesh.vertexCount} * vertexSize;
  IDirect3DDevice8* device = scene_.Device();
  if (size > 0 && device != nullptr &&
      FAILED(device->CreateVertexBuffer(static_cast<UINT>(size), usage, format,
                                        D3DPOOL_DEFAULT,
                                        mesh.vertexBuffer.out()))) {
    ReportNoBuffer("vertex", size);
  }
  BufferFill fill(mesh.vertexBuffer.get(), size);
  stream_.Bytes(fill.data(), size);
  arrange(fill.data(), mesh.vertexCount);
}

MeshReader::IndexList MeshReader::ReadIndices(MeshObject& mesh, DWORD usage) {
  const std::size_t size = std::size_t{mesh.indexCount} * 2;
  IDirect3DDevice8* device = scene_.Device();
  if (size > 0 && device != nullptr &&
      FAILED(device->CreateIndexBuffer(static_cast<UINT>(size), usage,
                                       D3DFMT_INDEX16, D3DPOOL_DEFAULT,
                                       mesh.indexBuffer.out()))) {
    ReportNoBuffer("index", size);
  }
  IndexList list{stream_.Offset(), {}};
  BufferFill fill(mesh.indexBuffer.get(), size);
  stream_.Bytes(fill.data(), size);
  list.pastVertices =
      IndicesPast(fill.data(), mesh.indexCount, mesh.vertexCount);
  return list;
}

void MeshReader::ReportNoBuffer(std::string_view kind, std::size_t size) {
  stream_.Warn(stream_.Offset(), "no " + std::string(kind) + " buffer of " +
                                     std::to_string(size) +
                                     " bytes could be made; the mesh will "
                                     "not draw");
}

std::vector<std::uint64_t> MeshReader::ReadGroups(MeshObject& mesh,
                                                  std::uint32_t groupCount) {
  std::vector<std::uint64_t> offsets(groupCount);
  mesh.groups.resize(groupCount);
  for (std::uint32_t i = 0; i < groupCount; ++i) {
    MaterialGroup& group = mesh.groups[i];
    offsets[i] = stream_.Offset();
    const std::optional<std::string> materialName = stream_.String();
    group.material =
        materialName ? scene_.FindMaterial(*materialName) : nullptr;
    group.firstIndex = stream_.U32();
    group.triangleCount = stream_.U32();
  }
  mesh.material = mesh.groups.empty() ? nullptr : mesh.groups[0].material;
  return offsets;
}

// A draw reads indices firstIndex to firstIndex + 3 * triangleCount - 1;
// a draw of no triangles reads none.
void MeshReader::CheckDraws(MeshObject& mesh, const Header& header,
                            const IndexList& indices,
                            const std::vector<std::uint64_t>& groupOffsets,
                            std::string_view name) {
  const bool oneRun = mesh.DrawsAsOneRun();
  for (std::size_t i = 0; i < mesh.groups.size(); ++i) {
    MaterialGroup& group = mesh.groups[i];
    const std::uint32_t first = oneRun ? 0 : group.firstIndex;
    const std::uint32_t triangles =
        oneRun ? mesh.triangleCount : group.triangleCount;
    if (triangles == 0) continue;
    const std::uint64_t end =
        std::uint64_t{first} + std::uint64_t{triangles} * 3;
    std::uint64_t offset = oneRun ? header.offset : groupOffsets[i];
    std::string problem;
    if (end > mesh.indexCount) {
      problem = "reaches past the mesh's " + std::to_string(mesh.indexCount) +
                " indices";
    } else {
      const std::vector<std::uint32_t>& past = indices.pastVertices;
      const auto index = std::lower_bound(past.begin(), past.end(), first);
      if (index == past.end() || *index >= end) continue;
      offset = indices.offset + std::uint64_t{*index} * 2;
      problem = "uses an index past the mesh's " +
                std::to_string(mesh.vertexCount) + " vertices";
    }
    group.drawable = false;
    stream_.Warn(offset, "mesh " + SceneStream::Quoted(name) +
                             ", material group " + std::to_string(i) + " (" +
                             (oneRun ? "the mesh's " : "") +
                             Triangles(triangles) + " from index " +
                             std::to_string(first) + ") " + problem +
                             "; the group is not drawn");
  }
}

template <typename MeshType>
std::unique_ptr<MeshType> MeshReader::Finish(std::unique_ptr<MeshType> mesh,
                                             const Header& header, DWORD usage,
                                             std::string_view name) {
  const IndexList indices = ReadIndices(*mesh, usage);
  const std::vector<std::uint64_t> groupOffsets =
      ReadGroups(*mesh, header.groupCount);
  if (mesh->vertexCount == 0) {
    // The layout has no room for a mesh without vertices.
    stream_.Warn(header.offset, "mesh " + SceneStream::Quoted(name) +
                                    " has no vertices; it is left out");
    return nullptr;
  }
  CheckDraws(*mesh, header, indices, groupOffsets, name);
  return mesh;
}
