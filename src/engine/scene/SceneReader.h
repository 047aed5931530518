// The readers of a .3d file's sections, filling a scene from a stream read
// front to back: the magic, the flare block, the material and object
// sections, the section markers and the node tree, into the scene being
// built. Scene3D::Load drives them in file order.
//
// Items the file describes inconsistently (a bone index outside the mesh's
// bones, a camera target naming no target camera, a node whose tracks suit
// no object of that name) are ignored with a line on stderr; the rest of
// the record is read and used. A bone node for a bone that no vertex can
// reach is ignored without a line of its own: its mesh has had one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FlareFrame.h"
#include "engine/scene/KeyReader.h"
#include "engine/scene/MeshReader.h"

class Material;
class MatrixTrack;
class SceneBuilder;
class SceneNode;
class SceneObject;
class SceneStream;

class SceneReader {
 public:
  // Deepest nesting of child nodes read; deeper trees end the stream.
  static constexpr int kMaxNodeDepth = 256;

  SceneReader(SceneBuilder& scene, SceneStream& stream);

  // The magic and its zero byte; false, ending the stream, when the file
  // does not begin with them.
  bool ReadMagic();
  std::vector<FlareFrame> ReadFlare();
  // A section marker; false, ending the stream, when another value stands
  // there.
  bool ReadMarker(std::uint32_t marker, std::string_view section);
  void ReadMaterials();
  void ReadObjects();
  // Fills `node` from the next node record, then reads its children and the
  // siblings that follow it, linking each to the node before it.
  void ReadNodeTree(SceneNode* node);
  // Reports bones of the listed skinned meshes that no bone node set.
  void ReportUnsetBones();

 private:
  void ReadMaterial();
  // Loads a material's texture into the texture cache; true when it came
  // with an alpha mask.
  bool LoadMaterialTexture(const std::optional<std::string>& name);
  // The body of an object record; null when it is left out.
  std::unique_ptr<SceneObject> ReadObjectBody(std::uint32_t type,
                                              std::string_view name,
                                              std::uint64_t typeOffset);
  std::unique_ptr<SceneObject> ReadFreeCamera();
  std::unique_ptr<SceneObject> ReadTargetCamera();
  std::unique_ptr<SceneObject> ReadCameraTarget(std::string_view name);
  std::unique_ptr<SceneObject> ReadPointLight();
  // What a node record says before its kind data.
  struct NodeHead {
    SceneNode& node;  // its name read
    std::string objectName;
    SceneObject* named;    // what objectName finds; null for nothing
    std::uint64_t offset;  // where the record starts
  };

  void ReadNodeChain(SceneNode* node, int depth);
  // One node record up to its children.
  void ReadNode(SceneNode& node);
  std::unique_ptr<MatrixTrack> ReadRotationTrack(std::uint32_t flags);
  // The data that follows the tracks for the node's kind.
  void ReadKindData(const NodeHead& head);
  void ReadBone(const NodeHead& head);
  // Gives a track to the named object when it is a Target; otherwise the
  // track is dropped, with a report naming what it needed (`kind`).
  template <typename Target, typename Track>
  void Attach(const NodeHead& head, std::unique_ptr<Track> track,
              std::unique_ptr<Track> Target::*slot, std::string_view what,
              std::string_view kind);

  SceneBuilder& scene_;
  SceneStream& stream_;
  KeyReader keys_;
  MeshReader meshes_;
};
