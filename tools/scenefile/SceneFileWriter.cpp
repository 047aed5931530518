// Record by record, in the layout the scene reader expects.
#include "scenefile/SceneFileWriter.h"

#include <bit>
#include <fstream>

#include "engine/scene/Material.h"

namespace scenefile {

namespace format = scene_format;

void SceneFileWriter::U32(std::uint32_t value) {
  // Shifts put the low byte first whatever the host's byte order: 0x00000102 becomes 02 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) {
    bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void SceneFileWriter::U16(std::uint16_t value) {
  bytes_.push_back(static_cast<std::uint8_t>(value));
  bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void SceneFileWriter::Float(float value) {
  // Keeps the exact bit pattern: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
  U32(std::bit_cast<std::uint32_t>(value));
}

void SceneFileWriter::Vec3(const Vector3& value) {
  Float(value.x);
  Float(value.y);
  Float(value.z);
}

void SceneFileWriter::String(std::string_view text) {
  // No length is stored, so a zero byte inside the text would end the string early for a reader
  // that stops at the first one.
  Bytes(text.data(), text.size());
  bytes_.push_back(0);
}

void SceneFileWriter::Bytes(const void* data, std::size_t size) {
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes_.insert(bytes_.end(), begin, begin + size);
}

void SceneFileWriter::Scene(const SceneRecord& scene) {
  // Appends to whatever bytes_ already holds, so a whole file needs a fresh writer. Nothing in the
  // stream tells where a section starts except its position and marker, so this order must stay.
  Magic();
  Flare(scene.flareFrames);
  U32(scene.lastFrame);
  MaterialSection(scene.materials);
  ObjectSection(scene.objects);
  NodeSection(scene.nodes);
}

void SceneFileWriter::Magic() {
  Bytes(format::kMagic.data(), format::kMagic.size());
}

void SceneFileWriter::Flare(const std::vector<FlareFrameRecord>& frames) {
  U32(static_cast<std::uint32_t>(frames.size()));
  for (const FlareFrameRecord& frame : frames) {
    U32(0);  // a value the reader skips
    U32(static_cast<std::uint32_t>(frame.size()));
    for (const FlareElementRecord& element : frame) {
      // The cast keeps the two's complement bits, so -1 is written as FF FF FF FF.
      U32(static_cast<std::uint32_t>(element.x));
      U32(static_cast<std::uint32_t>(element.y));
      Float(element.size);
      U32(element.extra);
    }
  }
}

void SceneFileWriter::MaterialSection(
    const std::vector<MaterialRecord>& materials) {
  U32(format::kMaterialMarker);
  U32(static_cast<std::uint32_t>(materials.size()));
  for (const MaterialRecord& material : materials) Material(material);
}

void SceneFileWriter::ObjectSection(const std::vector<ObjectRecord>& objects) {
  U32(format::kObjectMarker);
  U32(static_cast<std::uint32_t>(objects.size()));
  for (const ObjectRecord& object : objects) Object(object);
}

void SceneFileWriter::NodeSection(const std::vector<NodeRecord>& nodes) {
  U32(format::kNodeMarker);
  // Unlike the other sections this one has no count: the sibling flag of each node tells whether
  // another follows. An empty list leaves the marker with nothing after it.
  NodeChain(nodes);
}

void SceneFileWriter::Material(const MaterialRecord& material) {
  String(material.name);
  U32(material.flags);
  Float(material.opacity);
  Float(material.red);
  Float(material.green);
  Float(material.blue);
  // Ends the record before both names, so kUntextured overrides kSecondTexture when both are set.
  if (material.flags & Material::kUntextured) return;
  String(material.textureName);
  if (material.flags & Material::kSecondTexture)
    String(material.secondTextureName);
}

void SceneFileWriter::Object(const ObjectRecord& object) {
  std::visit(
      [&](const auto& record) {
        using Record = std::decay_t<decltype(record)>;
        // The name comes before the type code in every object record, so it is written once here,
        // ahead of the branches.
        String(record.name);
        if constexpr (std::is_same_v<Record, FreeCameraRecord>) {
          U32(format::kFreeCameraRecord);
          Vec3(record.position);
          Float(record.fov);
        } else if constexpr (std::is_same_v<Record, TargetCameraRecord>) {
          U32(format::kTargetCameraRecord);
          Vec3(record.position);
          Float(record.fov);
          Float(record.roll);
        } else if constexpr (std::is_same_v<Record, CameraTargetRecord>) {
          U32(format::kCameraTargetRecord);
          String(record.cameraName);
          Vec3(record.position);
        } else if constexpr (std::is_same_v<Record, PointLightRecord>) {
          U32(format::kPointLightRecord);
          Vec3(record.position);
        } else if constexpr (std::is_same_v<Record, MeshRecord>) {
          U32(format::kMeshRecord);
          MeshHeader(record);
          // This one field sits between the counts and the vertex data, which is why the shared
          // mesh layout is split into a header and a tail.
          U32(record.morphable);
          MeshTail(record);
        } else {
          // A type added to ObjectRecord without its own branch fails to compile here instead of
          // being written as a skinned mesh.
          static_assert(std::is_same_v<Record, SkinnedMeshRecord>);
          U32(format::kSkinnedMeshRecord);
          MeshHeader(record);
          U32(record.boneCount);
          MeshTail(record);
        }
      },
      object);
}

template <typename Vertex>
void SceneFileWriter::MeshHeader(const MeshBody<Vertex>& mesh) {
  U32(static_cast<std::uint32_t>(mesh.vertices.size()));
  // The division drops a remainder: 7 indices give 2 triangles, while the index count below still
  // says 7.
  U32(mesh.triangleCount.value_or(
      static_cast<std::uint32_t>(mesh.indices.size() / 3)));
  U32(static_cast<std::uint32_t>(mesh.indices.size()));
  U32(mesh.hidden);
  Vec3(mesh.point);
  U32(static_cast<std::uint32_t>(mesh.groups.size()));
}

template <typename Vertex>
void SceneFileWriter::MeshTail(const MeshBody<Vertex>& mesh) {
  // The vertex type picks the VertexData overload: 32 bytes for a MeshVertex, 48 for a
  // SkinnedVertex.
  for (const auto& vertex : mesh.vertices) VertexData(vertex);
  for (std::uint16_t index : mesh.indices) U16(index);
  for (const MaterialGroupRecord& group : mesh.groups) {
    String(group.materialName);
    U32(group.firstIndex);
    U32(group.triangleCount);
  }
}

void SceneFileWriter::VertexData(const MeshVertex& vertex) {
  Vec3(vertex.position);
  Vec3(vertex.normal);
  Float(vertex.u);
  Float(vertex.v);
}

void SceneFileWriter::VertexData(const SkinnedVertex& vertex) {
  Vec3(vertex.position);
  Vec3(vertex.normal);
  // Three weights but four matrix indices: 12 bytes of floats, then 4 single bytes, before the
  // texture coordinates.
  for (float weight : vertex.weights) Float(weight);
  Bytes(vertex.matrixIndices.data(), vertex.matrixIndices.size());
  Float(vertex.u);
  Float(vertex.v);
}

void SceneFileWriter::NodeChain(const std::vector<NodeRecord>& chain) {
  for (std::size_t i = 0; i < chain.size(); ++i) {
    // In a chain of three, the first two nodes get the sibling flag and the last does not, which
    // ends the chain.
    Node(chain[i], i + 1 < chain.size());
  }
}

void SceneFileWriter::Node(const NodeRecord& node, bool hasSibling) {
  // The caller's child and sibling bits are dropped and set again from the tree, so they cannot
  // disagree with the nodes that follow.
  std::uint32_t flags =
      node.flags & ~(format::kHasChildren | format::kHasSibling);
  if (!node.children.empty()) flags |= format::kHasChildren;
  if (hasSibling) flags |= format::kHasSibling;
  U32(node.kind);
  U32(flags);
  String(node.name);
  String(node.objectName);
  VectorKeys(node.positionKeys);
  // Exactly one of the two rotation lists is written; keys in the other are ignored. The chosen
  // list is written even when empty, as a count of 0.
  if (flags & format::kEulerRotation) {
    VectorKeys(node.eulerKeys);
  } else {
    RotationKeys(node.rotationKeys);
  }
  VectorKeys(node.scaleKeys);
  NodeKindData(node);
  // Children go out before the node's next sibling, depth first: a root with children A and B and
  // a sibling C gives root, A with its subtree, B with its subtree, C. The recursion is as deep as
  // the tree.
  NodeChain(node.children);
}

void SceneFileWriter::NodeKindData(const NodeRecord& node) {
  switch (node.kind) {
    case format::kBoneNode:
      U32(node.boneIndex);
      for (float value : node.offset) Float(value);
      break;
    case format::kMeshNode:
      // Without its flag a track leaves no trace, not even a count, and its keys are dropped. With
      // the flag and no keys, a count of 0 is written.
      if (node.flags & format::kMorphTrack) ObjectStepKeys(node.morphKeys);
      if (node.flags & format::kVisibilityTrack) {
        ValueStepKeys(node.visibilityKeys);
      }
      break;
    case format::kTargetCameraNode:
      if (node.flags & format::kRollTrack) FloatKeys(node.rollKeys);
      // A target camera has the roll track first and then the same field of view track as a plain
      // camera, so the order of these cases matters.
      [[fallthrough]];
    case format::kCameraNode:
      if (node.flags & format::kFovTrack) FloatKeys(node.fovKeys);
      break;
    default:
      break;
  }
}

// Closes each vector, rotation and float key with 20 bytes, making a vector key 12 + 4 + 20 = 36
// bytes long.
void SceneFileWriter::Spline(const SplineParameters& spline) {
  Float(spline.tension);
  Float(spline.continuity);
  Float(spline.bias);
  Float(spline.easeTo);
  Float(spline.easeFrom);
}

template <typename Key, typename WriteValue>
void SceneFileWriter::KeyList(const std::vector<Key>& keys,
                              WriteValue writeValue) {
  // The count is taken from the list itself, so it matches the number of keys written after it.
  U32(static_cast<std::uint32_t>(keys.size()));
  for (const Key& key : keys) writeValue(key);
}

void SceneFileWriter::VectorKeys(const std::vector<VectorKeyRecord>& keys) {
  KeyList(keys, [&](const VectorKeyRecord& key) {
    Vec3(key.value);
    Float(key.time);
    Spline(key.spline);
  });
}

void SceneFileWriter::RotationKeys(const std::vector<RotationKeyRecord>& keys) {
  KeyList(keys, [&](const RotationKeyRecord& key) {
    // Four floats for the rotation, axis before angle, make this key 4 bytes longer than a vector
    // key: 40 in all.
    Vec3(key.axis);
    Float(key.angle);
    Float(key.time);
    Spline(key.spline);
  });
}

void SceneFileWriter::FloatKeys(const std::vector<FloatKeyRecord>& keys) {
  KeyList(keys, [&](const FloatKeyRecord& key) {
    Float(key.value);
    Float(key.time);
    Spline(key.spline);
  });
}

void SceneFileWriter::ValueStepKeys(
    const std::vector<ValueStepKeyRecord>& keys) {
  KeyList(keys, [&](const ValueStepKeyRecord& key) {
    U32(key.value);
    StepTail(key);
  });
}

void SceneFileWriter::ObjectStepKeys(
    const std::vector<ObjectStepKeyRecord>& keys) {
  KeyList(keys, [&](const ObjectStepKeyRecord& key) {
    // The object is named by a zero-terminated string, so these keys vary in length, unlike those
    // of the other lists.
    String(key.objectName);
    StepTail(key);
  });
}

void SceneFileWriter::StepTail(const auto& key) {
  // Step keys carry the two ease values but no tension, continuity or bias, so Spline cannot be
  // used for them.
  Float(key.time);
  Float(key.easeTo);
  Float(key.easeFrom);
}

bool SceneFileWriter::Save(const std::filesystem::path& path) const {
  // Binary mode keeps bytes of value 10 from being expanded to line ends on Windows. If the open
  // fails, the write does nothing and the stream tests false below.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes_.data()),
             static_cast<std::streamsize>(bytes_.size()));
  return static_cast<bool>(file);
}

std::vector<std::uint8_t> SceneBytes(const SceneRecord& scene) {
  SceneFileWriter writer;
  writer.Scene(scene);
  // Returned by value, so the bytes are copied out before the local writer is destroyed.
  return writer.bytes();
}

}  // namespace scenefile
