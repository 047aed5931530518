// glTF 2.0 files written by the tests: the JSON put together from the
// pieces a test gives, and one binary buffer beside it (NAME.bin) that holds
// the accessors' data and the embedded pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace scene_import_test {

class GltfFile {
 public:
  // Appends `json` to the top-level array `array` ("nodes", "meshes", ...);
  // its index.
  int Add(const std::string& array, const std::string& json);
  // Sets the top-level member `key` (such as "extensions") to `json`.
  void Set(const std::string& key, const std::string& json);
  // An accessor of floats of `type` ("SCALAR", "VEC2", "VEC3", "VEC4",
  // "MAT4"), with its minimum and maximum.
  int Floats(const std::vector<float>& values, const std::string& type);
  // Triangle indices, 32 bits each.
  int Indices(const std::vector<std::uint32_t>& indices);
  // Bone numbers, four 16-bit numbers a vertex.
  int Joints(const std::vector<std::uint16_t>& joints);
  // A picture file's bytes held in the buffer; the image's index.
  int Image(const std::vector<std::uint8_t>& bytes,
            const std::string& mimeType);
  // Writes `path` and its buffer; the scene holds the nodes `roots`.
  void Save(const std::filesystem::path& path,
            const std::vector<int>& roots = {0}) const;

 private:
  // The bytes appended at a 4-byte boundary; the buffer view's index.
  int View(const void* data, std::size_t size);
  int Accessor(int view, int componentType, std::size_t count,
               const std::string& type, const std::string& bounds = "");

  std::vector<std::uint8_t> buffer_;
  std::map<std::string, std::vector<std::string>> arrays_;
  std::map<std::string, std::string> members_;
};

// A mesh of one triangle in the xy plane, (0,0,0), (1,0,0), (0,1,0), with
// texture coordinates and the material of that index when given; the
// mesh's index.
int TriangleMesh(GltfFile& gltf, const std::string& name,
                 const std::string& material = "");

// The numbers as a JSON array.
std::string JsonList(const std::vector<float>& values);

}  // namespace scene_import_test
