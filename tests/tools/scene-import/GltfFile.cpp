// Writing glTF files.
#include "GltfFile.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "ScratchFolder.h"

namespace scene_import_test {
namespace {

// Collects a model as pieces of JSON text and one growing byte buffer, then joins them into two
// files. Floats, Indices, Joints and Image append their data through View and record the JSON that
// points at it. The index each call returns is the entry's place in its array, and callers paste
// it into other pieces to link them. The text is not checked, so callers must pass valid JSON.
// Save changes nothing, so a model can be extended and saved again.
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kFloat = 5126;

int Components(const std::string& type) {
  if (type == "SCALAR") return 1;
  if (type == "VEC2") return 2;
  if (type == "VEC3") return 3;
  if (type == "VEC4") return 4;
  // Every type not listed above lands here, so a type of another size needs a line of its own.
  return 16;  // MAT4
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) {
    // An empty list gives an empty string, so a scene without roots is written as "nodes":[].
    joined += (joined.empty() ? "" : ",") + part;
  }
  return joined;
}

}  // namespace

std::string JsonList(const std::vector<float>& values) {
  std::ostringstream list;
  // Nine significant digits bring a float back exactly; the stream's default of six would not, and
  // written bounds could then differ from the data.
  list.precision(9);
  list << "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    list << (i > 0 ? "," : "") << values[i];
  }
  list << "]";
  return list.str();
}

int GltfFile::Add(const std::string& array, const std::string& json) {
  // The array comes into being with its first item, so Save writes no empty arrays.
  std::vector<std::string>& items = arrays_[array];
  items.push_back(json);
  return static_cast<int>(items.size()) - 1;
}

void GltfFile::Set(const std::string& key, const std::string& json) {
  // A second call with the same key replaces the first. Save itself writes "asset", "scene",
  // "scenes" and "buffers"; using one of those here would put it in the file twice.
  members_[key] = json;
}

int GltfFile::View(const void* data, std::size_t size) {
  // Rounds up to a multiple of four with zero bytes: 6 becomes 8, and 8 stays 8. A picture may
  // have any length, and the numbers stored after it still need an aligned offset.
  buffer_.resize((buffer_.size() + 3) / 4 * 4, 0);
  const std::size_t offset = buffer_.size();
  buffer_.resize(offset + size);
  // Growing the buffer may move it, so its address is taken only after the resize.
  std::memcpy(buffer_.data() + offset, data, size);
  return Add("bufferViews", R"({"buffer":0,"byteOffset":)" +
                                std::to_string(offset) + R"(,"byteLength":)" +
                                std::to_string(size) + "}");
}

int GltfFile::Accessor(int view, int componentType, std::size_t count,
                       const std::string& type, const std::string& bounds) {
  // The bounds are pasted straight after the type, so they are either empty or start with a comma.
  return Add("accessors", R"({"bufferView":)" + std::to_string(view) +
                              R"(,"componentType":)" +
                              std::to_string(componentType) + R"(,"count":)" +
                              std::to_string(count) + R"(,"type":")" + type +
                              "\"" + bounds + "}");
}

int GltfFile::Floats(const std::vector<float>& values,
                     const std::string& type) {
  const int components = Components(type);
  // The limits start far outside the values the tests use, so the first element replaces both.
  std::vector<float> low(components, 1e30f), high(components, -1e30f);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Elements lie one after another, so in a VEC3 list value 4 is the y of the second element.
    // The texture coordinates (0,0), (1,0), (0,1) give a minimum of [0,0] and a maximum of [1,1].
    low[i % components] = std::min(low[i % components], values[i]);
    high[i % components] = std::max(high[i % components], values[i]);
  }
  const int view = View(values.data(), values.size() * sizeof(float));
  return Accessor(view, kFloat, values.size() / components, type,
                  R"(,"min":)" + JsonList(low) + R"(,"max":)" + JsonList(high));
}

int GltfFile::Indices(const std::vector<std::uint32_t>& indices) {
  const int view = View(indices.data(), indices.size() * 4);
  return Accessor(view, kUnsignedInt, indices.size(), "SCALAR");
}

int GltfFile::Joints(const std::vector<std::uint16_t>& joints) {
  const int view = View(joints.data(), joints.size() * 2);
  return Accessor(view, kUnsignedShort, joints.size() / 4, "VEC4");
}

int GltfFile::Image(const std::vector<std::uint8_t>& bytes,
                    const std::string& mimeType) {
  const int view = View(bytes.data(), bytes.size());
  return Add("images", R"({"bufferView":)" + std::to_string(view) +
                           R"(,"mimeType":")" + mimeType + "\"}");
}

void GltfFile::Save(const std::filesystem::path& path,
                    const std::vector<int>& roots) const {
  std::filesystem::path bin = path;
  // model.gltf gets model.bin. The JSON names it without its folder, because glTF resolves a
  // relative name from the JSON file's own place.
  bin.replace_extension(".bin");
  test_support::WriteBytes(bin, buffer_);
  std::vector<std::string> rootList;
  for (const int root : roots) rootList.push_back(std::to_string(root));
  std::string json = R"({"asset":{"version":"2.0"},"scene":0,)"
                     R"("scenes":[{"nodes":[)" +
                     Joined(rootList) + R"(]}],"buffers":[{"uri":")" +
                     bin.filename().string() + R"(","byteLength":)" +
                     std::to_string(buffer_.size()) + "}]";
  // The map is sorted by name, so the order of arrays does not depend on the order of calls; items
  // keep the order they were added in, which their indices rely on.
  for (const auto& [name, items] : arrays_) {
    json += ",\"" + name + "\":[" + Joined(items) + "]";
  }
  for (const auto& [key, member] : members_) {
    json += ",\"" + key + "\":" + member;
  }
  json += "}";
  test_support::WriteBytes(path,
                           std::vector<std::uint8_t>(json.begin(), json.end()));
}

int TriangleMesh(GltfFile& gltf, const std::string& name,
                 const std::string& material) {
  const int positions = gltf.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
  const int texcoords = gltf.Floats({0, 0, 1, 0, 0, 1}, "VEC2");
  const int indices = gltf.Indices({0, 1, 2});
  // The material is pasted as a JSON number, so it is an index such as "0", not a name; when
  // empty, the member is left out.
  return gltf.Add(
      "meshes",
      R"({"name":")" + name + R"(","primitives":[{"attributes":{"POSITION":)" +
          std::to_string(positions) + R"(,"TEXCOORD_0":)" +
          std::to_string(texcoords) + R"(},"indices":)" +
          std::to_string(indices) +
          (material.empty() ? "" : R"(,"material":)" + material) + "}]}");
}

}  // namespace scene_import_test
