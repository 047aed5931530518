// The mesh records of a scene file's object section: a header, the vertices
// (copied straight into a device vertex buffer), the 16-bit indices (into a
// device index buffer) and the material groups.
//
// A record is read to its end in any case. It is left out, with a line on
// stderr, when it has no vertices, or when its counts need more bytes than
// the rest of the file has (which ends the stream: a cut-off or hostile
// file). Otherwise the mesh is kept and each of its draws is judged on its
// own, over the run of indices it uses (MeshObject::DrawsAsOneRun): a draw
// that would reach past the index list or meet an index past the vertices
// is marked not drawable, with one line naming the mesh and the group, and
// the mesh's other draws stay. A skinned mesh keeps the bones its vertices
// can reach, with one line when it declares more.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/SkinnedMesh.h"

class SceneStream;
class SceneBuilder;

class MeshReader {
 public:
  MeshReader(SceneBuilder& scene, SceneStream& stream)
      : scene_(scene), stream_(stream) {}

  // The body of a mesh record (after its name and type); null when the
  // record is left out.
  std::unique_ptr<Mesh> ReadMesh(std::string_view name);
  std::unique_ptr<SkinnedMesh> ReadSkinnedMesh(std::string_view name);

 private:
  struct Header {
    std::uint64_t offset;  // where the record's body starts
    std::uint32_t vertexCount;
    std::uint32_t triangleCount;
    std::uint32_t indexCount;
    std::uint32_t hidden;
    std::uint32_t groupCount;
  };
  // Where a mesh's index list lies in the file, and which of its indices
  // name no vertex.
  struct IndexList {
    std::uint64_t offset;  // of the first index
    // Positions in the list, ascending; normally none.
    std::vector<std::uint32_t> pastVertices;
  };

  Header ReadHeader();
  // Whether the file can hold the vertices, indices and groups the header
  // announces; otherwise reports why.
  bool Fits(const Header& header, std::uint32_t vertexSize,
            std::string_view name);
  void Adopt(MeshObject& mesh, const Header& header) const;
  // Makes the vertex buffer and reads the vertices into it; `arrange` gets
  // the bytes of all vertices, as read, and their count before the buffer
  // is unlocked.
  template <typename Arrange>
  void ReadVertices(MeshObject& mesh, std::uint32_t vertexSize, DWORD usage,
                    DWORD format, Arrange arrange);
  // Makes the index buffer and reads the indices into it.
  IndexList ReadIndices(MeshObject& mesh, DWORD usage);
  void ReportNoBuffer(std::string_view kind, std::size_t size);
  // Reads the material groups; the file offset of each group's record.
  std::vector<std::uint64_t> ReadGroups(MeshObject& mesh,
                                        std::uint32_t groupCount);
  // Marks the groups whose draws would read outside the buffers, with one
  // line each.
  void CheckDraws(MeshObject& mesh, const Header& header,
                  const IndexList& indices,
                  const std::vector<std::uint64_t>& groupOffsets,
                  std::string_view name);
  // The rest of the body after the vertices: indices and groups, and the
  // checks of the draws. Null when the mesh is left out.
  template <typename MeshType>
  std::unique_ptr<MeshType> Finish(std::unique_ptr<MeshType> mesh,
                                   const Header& header, DWORD usage,
                                   std::string_view name);

  SceneBuilder& scene_;
  SceneStream& stream_;
};
