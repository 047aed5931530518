// Writes .3d scene files: whole scenes from records, or piece by piece (a
// section, a record, a raw value) to build files the reader must refuse.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "scenefile/SceneRecords.h"

namespace scenefile {

class SceneFileWriter {
 public:
  // Little-endian primitives.
  void U32(std::uint32_t value);
  void U16(std::uint16_t value);
  void Float(float value);
  void Vec3(const Vector3& value);
  // The text and its zero byte.
  void String(std::string_view text);
  void Bytes(const void* data, std::size_t size);

  // The whole file.
  void Scene(const SceneRecord& scene);
  // Its parts, in file order.
  void Magic();
  void Flare(const std::vector<FlareFrameRecord>& frames);
  // A marker, a count and the records.
  void MaterialSection(const std::vector<MaterialRecord>& materials);
  void ObjectSection(const std::vector<ObjectRecord>& objects);
  // The marker and the chain of the root and its siblings.
  void NodeSection(const std::vector<NodeRecord>& nodes);

  void Material(const MaterialRecord& material);
  void Object(const ObjectRecord& object);
  // A chain of sibling nodes with their subtrees.
  void NodeChain(const std::vector<NodeRecord>& chain);

  void VectorKeys(const std::vector<VectorKeyRecord>& keys);
  void RotationKeys(const std::vector<RotationKeyRecord>& keys);
  void FloatKeys(const std::vector<FloatKeyRecord>& keys);
  void ValueStepKeys(const std::vector<ValueStepKeyRecord>& keys);
  void ObjectStepKeys(const std::vector<ObjectStepKeyRecord>& keys);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  // Writes the bytes to a file; false when it cannot be written.
  bool Save(const std::filesystem::path& path) const;

 private:
  void Node(const NodeRecord& node, bool hasSibling);
  void NodeKindData(const NodeRecord& node);
  void Spline(const SplineParameters& spline);
  // A key count and the keys, each written by writeValue.
  template <typename Key, typename WriteValue>
  void KeyList(const std::vector<Key>& keys, WriteValue writeValue);
  // time, easeTo, easeFrom.
  void StepTail(const auto& key);
  template <typename Vertex>
  void MeshHeader(const MeshBody<Vertex>& mesh);
  template <typename Vertex>
  void MeshTail(const MeshBody<Vertex>& mesh);
  void VertexData(const MeshVertex& vertex);
  void VertexData(const SkinnedVertex& vertex);

  std::vector<std::uint8_t> bytes_;
};

// The bytes of a whole scene.
std::vector<std::uint8_t> SceneBytes(const SceneRecord& scene);

}  // namespace scenefile
