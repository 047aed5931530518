// Any bytes as a model the import library might hand over, built straight
// into its scene structure (the library parses the files; this is what the
// importer does with the result): a node tree with repeated names and a
// chain deeper than scenes nest, meshes with faces of any size and index,
// normals, texture coordinates, bones and morph targets, materials with
// colours, alpha modes and textures (embedded pictures of the bytes, a
// valid picture, or files that do not exist), animations whose keys come in
// any order, cameras and lights of every kind; every count, index and
// number, not-a-number and the infinities included, as the bytes give them.
// The importer must turn it into a scene that the scene reader reads whole,
// every material group drawable with a material of the scene, every bone
// set by a node.
#include <fuzzer/FuzzedDataProvider.h>

#include <assimp/scene.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/scene/MeshObject.h"
#include "engine/scene/NRT_CException.h"
#include "engine/scene/Scene3D.h"
#include "engine/scene/SceneStream.h"
#include "engine/scene/SkinnedMesh.h"
#include "make-data/BmpWriter.h"
#include "platform/d3d/Device.h"
#include "scene-import/SceneConverter.h"
#include "scenefile/SceneFileWriter.h"

namespace {

using scene_import::ImportReport;
using scene_import::ImportSettings;
using scene_import::SceneConverter;

// Names drawn from a few, so that nodes, bones, cameras and channels meet
// and repeat (in letter case too).
constexpr const char* kNames[] = {
    "", "a", "A", "b", "cam", "cam.Target", "*0", "bone", "missing.png"};

// An array the scene owns (its destructors free some arrays only when their
// count is not 0): none for no items.
template <typename Item>
Item* Array(std::size_t count) {
  return count > 0 ? new Item[count] : nullptr;
}

class ModelBuilder {
 public:
  explicit ModelBuilder(FuzzedDataProvider& bytes) : bytes_(bytes) {}

  std::unique_ptr<aiScene> Build() {
    auto scene = std::make_unique<aiScene>();
    Fill(scene->mNumTextures, scene->mTextures, 2, [&] { return Texture(); });
    Fill(scene->mNumMaterials, scene->mMaterials, 4,
         [&] { return Material(); });
    Fill(scene->mNumMeshes, scene->mMeshes, 4,
         [&] { return Mesh(scene->mNumMaterials); });
    scene->mRootNode = Tree(scene->mNumMeshes);
    Fill(scene->mNumAnimations, scene->mAnimations, 2,
         [&] { return Animation(); });
    Fill(scene->mNumCameras, scene->mCameras, 3, [&] { return Camera(); });
    Fill(scene->mNumLights, scene->mLights, 3, [&] { return Light(); });
    return scene;
  }

 private:
  unsigned Count(unsigned most) {
    return bytes_.ConsumeIntegralInRange<unsigned>(0, most);
  }
  // Up to `most` items made by `make`, in an array the scene owns.
  template <typename Item, typename Make>
  void Fill(unsigned& count, Item**& items, unsigned most, Make make) {
    count = Count(most);
    items = Array<Item*>(count);
    for (unsigned i = 0; i < count; ++i) items[i] = make();
  }
  // Any float, not-a-number and the infinities included.
  float Number() {
    return std::bit_cast<float>(bytes_.ConsumeIntegral<std::uint32_t>());
  }
  aiVector3D Vector() { return {Number(), Number(), Number()}; }
  aiString Name() { return aiString(bytes_.PickValueInArray(kNames)); }
  aiMatrix4x4 Matrix() {
    aiMatrix4x4 matrix;
    if (bytes_.ConsumeBool()) return matrix;  // the identity
    for (unsigned r = 0; r < 4; ++r) {
      for (unsigned c = 0; c < 4; ++c) matrix[r][c] = Number();
    }
    return matrix;
  }

  aiTexture* Texture() {
    auto* texture = new aiTexture();
    std::vector<std::uint8_t> data;
    switch (Count(2)) {
      case 0:  // picture file bytes as they come
        data = bytes_.ConsumeBytes<std::uint8_t>(Count(256));
        break;
      case 1: {  // a valid bitmap of a few colours
        make_data::PixelBytes rgb{1 + static_cast<int>(Count(7)),
                                  1 + static_cast<int>(Count(7)),
                                  3,
                                  {}};
        rgb.bytes =
            bytes_.ConsumeBytes<std::uint8_t>(rgb.width * rgb.height * 3);
        rgb.bytes.resize(rgb.width * rgb.height * 3);
        data = make_data::EncodeBmp24(rgb);
        break;
      }
      default: {  // raw texels
        texture->mWidth = 1 + Count(7);
        texture->mHeight = 1 + Count(7);
        const unsigned count = texture->mWidth * texture->mHeight;
        texture->pcData = Array<aiTexel>(count);
        for (unsigned i = 0; i < count; ++i) {
          const auto texel = bytes_.ConsumeIntegral<std::uint32_t>();
          std::memcpy(&texture->pcData[i], &texel, sizeof texel);
        }
        return texture;
      }
    }
    texture->mWidth = static_cast<unsigned>(data.size());
    texture->pcData = Array<aiTexel>((data.size() + 3) / 4);
    if (!data.empty()) std::memcpy(texture->pcData, data.data(), data.size());
    return texture;
  }

  aiMaterial* Material() {
    auto* material = new aiMaterial();
    const aiString name = Name();
    material->AddProperty(&name, AI_MATKEY_NAME);
    if (bytes_.ConsumeBool()) {
      const aiColor4D base(Number(), Number(), Number(), Number());
      material->AddProperty(&base, 1, AI_MATKEY_BASE_COLOR);
    }
    const float opacity = Number();
    material->AddProperty(&opacity, 1, AI_MATKEY_OPACITY);
    constexpr const char* kModes[] = {"OPAQUE", "MASK", "BLEND", "?"};
    const aiString mode(bytes_.PickValueInArray(kModes));
    material->AddProperty(&mode, "$mat.gltf.alphaMode", 0, 0);
    const float cutoff = Number();
    material->AddProperty(&cutoff, 1, "$mat.gltf.alphaCutoff", 0, 0);
    for (const aiTextureType type :
         {aiTextureType_BASE_COLOR, aiTextureType_DIFFUSE,
          aiTextureType_NORMALS}) {
      if (!bytes_.ConsumeBool()) continue;
      constexpr const char* kPaths[] = {"*0", "*1", "*9", "*-1", "", "x.png"};
      const aiString path(bytes_.PickValueInArray(kPaths));
      material->AddProperty(&path, AI_MATKEY_TEXTURE(type, 0));
      const int channel = bytes_.ConsumeIntegralInRange(-1, 9);
      material->AddProperty(&channel, 1, AI_MATKEY_UVWSRC(type, 0));
    }
    return material;
  }

  aiMesh* Mesh(unsigned materials) {
    auto* mesh = new aiMesh();
    mesh->mName = Name();
    mesh->mNumVertices = Count(64);
    mesh->mVertices = new aiVector3D[mesh->mNumVertices];
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      mesh->mVertices[v] = Vector();
    }
    if (bytes_.ConsumeBool()) {
      mesh->mNormals = new aiVector3D[mesh->mNumVertices];
      for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
        mesh->mNormals[v] = Vector();
      }
    }
    const unsigned channel = Count(1);
    if (bytes_.ConsumeBool()) {
      mesh->mTextureCoords[channel] = new aiVector3D[mesh->mNumVertices];
      for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
        mesh->mTextureCoords[channel][v] = Vector();
      }
    }
    mesh->mNumFaces = Count(64);
    mesh->mFaces = Array<aiFace>(mesh->mNumFaces);
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      aiFace& face = mesh->mFaces[f];
      face.mNumIndices = bytes_.ConsumeBool() ? 3 : Count(4);
      face.mIndices = Array<unsigned>(face.mNumIndices);
      for (unsigned k = 0; k < face.mNumIndices; ++k) {
        face.mIndices[k] = Count(mesh->mNumVertices + 1);
      }
    }
    mesh->mMaterialIndex = Count(materials + 1);
    Fill(mesh->mNumBones, mesh->mBones, 6, [&] {
      auto* bone = new aiBone();
      bone->mName = Name();
      bone->mOffsetMatrix = Matrix();
      bone->mNumWeights = Count(16);
      bone->mWeights = Array<aiVertexWeight>(bone->mNumWeights);
      for (unsigned w = 0; w < bone->mNumWeights; ++w) {
        bone->mWeights[w] = {Count(mesh->mNumVertices + 1), Number()};
      }
      return bone;
    });
    Fill(mesh->mNumAnimMeshes, mesh->mAnimMeshes, 2,
         [] { return new aiAnimMesh(); });
    return mesh;
  }

  // A few nodes hung under earlier ones, and maybe a chain deeper than
  // scenes nest.
  aiNode* Tree(unsigned meshes) {
    std::vector<aiNode*> nodes;
    std::vector<std::vector<aiNode*>> children;
    const unsigned chain = bytes_.ConsumeBool() ? 300 : 0;
    const unsigned count = 1 + Count(24) + chain;
    for (unsigned i = 0; i < count; ++i) {
      auto* node = new aiNode(Name().C_Str());
      node->mTransformation = Matrix();
      node->mNumMeshes = Count(3);
      node->mMeshes = Array<unsigned>(node->mNumMeshes);
      for (unsigned m = 0; m < node->mNumMeshes; ++m) {
        node->mMeshes[m] = Count(meshes + 1);
      }
      if (i > 0) {
        const unsigned parent = i > count - chain
                                    ? i - 1
                                    : bytes_.ConsumeIntegralInRange(0u, i - 1);
        children[parent].push_back(node);
        node->mParent = nodes[parent];
      }
      nodes.push_back(node);
      children.emplace_back();
    }
    for (unsigned i = 0; i < count; ++i) {
      nodes[i]->mNumChildren = static_cast<unsigned>(children[i].size());
      nodes[i]->mChildren = Array<aiNode*>(children[i].size());
      std::copy(children[i].begin(), children[i].end(), nodes[i]->mChildren);
    }
    return nodes.front();
  }

  template <typename Key, typename MakeValue>
  Key* Keys(unsigned& count, MakeValue value) {
    count = Count(8);
    Key* keys = Array<Key>(count);
    for (unsigned k = 0; k < count; ++k) {
      keys[k].mTime = Number();
      keys[k].mValue = value();
    }
    return keys;
  }

  aiAnimation* Animation() {
    auto* animation = new aiAnimation();
    animation->mName = Name();
    animation->mTicksPerSecond = Number();
    Fill(animation->mNumChannels, animation->mChannels, 4, [&] {
      auto* channel = new aiNodeAnim();
      channel->mNodeName = Name();
      channel->mPositionKeys = Keys<aiVectorKey>(channel->mNumPositionKeys,
                                                 [&] { return Vector(); });
      channel->mRotationKeys = Keys<aiQuatKey>(channel->mNumRotationKeys, [&] {
        return aiQuaternion(Number(), Number(), Number(), Number());
      });
      channel->mScalingKeys =
          Keys<aiVectorKey>(channel->mNumScalingKeys, [&] { return Vector(); });
      return channel;
    });
    return animation;
  }

  aiCamera* Camera() {
    auto* camera = new aiCamera();
    camera->mName = Name();
    camera->mPosition = Vector();
    camera->mLookAt = Vector();
    camera->mUp = Vector();
    camera->mHorizontalFOV = Number();
    camera->mAspect = Number();
    camera->mOrthographicWidth = bytes_.ConsumeBool() ? Number() : 0.0f;
    return camera;
  }

  aiLight* Light() {
    auto* light = new aiLight();
    light->mName = Name();
    light->mType = static_cast<aiLightSourceType>(Count(5));
    light->mPosition = Vector();
    return light;
  }

  FuzzedDataProvider& bytes_;
};

// Every group of every mesh draws with a material of the scene, and every
// bone of a skinned mesh has its node.
bool WellFormed(const Scene3D& scene) {
  for (const auto& entry : scene.objects()) {
    const auto* mesh = dynamic_cast<const MeshObject*>(entry.item);
    if (mesh == nullptr) continue;
    for (const MaterialGroup& group : mesh->groups) {
      if (!group.drawable || group.material == nullptr) return false;
    }
    const auto* skinned = dynamic_cast<const SkinnedMesh*>(mesh);
    if (skinned == nullptr) continue;
    for (const Bone& bone : skinned->bones) {
      if (bone.node == nullptr) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider bytes(data, size);
  const ImportSettings settings{
      .scale = bytes.ConsumeFloatingPointInRange(0.001f, 1000.0f),
      .animation = bytes.ConsumeIntegralInRange(0u, 2u),
      .gltf = bytes.ConsumeBool(),
      .pictureStem = "fuzz",
      .modelFolder = "/nonexistent/scene-import-fuzz"};
  const std::unique_ptr<aiScene> model = ModelBuilder(bytes).Build();
  ImportReport report;
  const std::vector<std::uint8_t> file = scenefile::SceneBytes(
      SceneConverter(*model, settings, report).Convert().scene);

  const ComPtr<IDirect3DDevice8> device(CreateNullDevice());
  std::FILE* stream =
      fmemopen(const_cast<std::uint8_t*>(file.data()), file.size(), "rb");
  SceneStream sceneStream(stream, file.size(), "imported scene");
  Scene3D scene;
  scene.Init(device.get());
  if (!scene.Load(device.get(), sceneStream) || !WellFormed(scene)) {
    __builtin_trap();
  }
  scene.nearPlane = 5.0f;
  scene.farPlane = 50000.0f;
  scene.Render(0.0f);
  scene.Render(1e9f);
  return 0;
}
