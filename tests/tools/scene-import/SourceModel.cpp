// Playing a model's animation.
#include "SourceModel.h"

#include <gtest/gtest.h>

#include <assimp/postprocess.h>

#include <algorithm>

namespace scene_import_test {
namespace {

// The key span holding `ticks` and the share of the way through it.
template <typename Key>
void Span(const Key* keys, unsigned count, double ticks, unsigned& from,
          unsigned& to, float& share) {
  // Needs at least one key, in rising time order. Outside the keys' range both indices name the
  // nearest end key and the share stays 0, so the end pose is held.
  from = to = 0;
  share = 0.0f;
  if (ticks <= keys[0].mTime) return;
  from = to = count - 1;
  if (ticks >= keys[count - 1].mTime) return;
  // The last key lies after ticks here, so the search ends in range, and keys[from] lies before
  // ticks, so the divisor is above zero. With keys at 0, 10 and 30, ticks 15 gives from 1, to 2
  // and share 0.25.
  to = 1;
  while (keys[to].mTime < ticks) ++to;
  from = to - 1;
  share = static_cast<float>((ticks - keys[from].mTime) /
                             (keys[to].mTime - keys[from].mTime));
}

aiVector3D Lerp(const aiVectorKey* keys, unsigned count, double ticks) {
  unsigned from, to;
  float share;
  Span(keys, count, ticks, from, to, share);
  return keys[from].mValue + (keys[to].mValue - keys[from].mValue) * share;
}

aiQuaternion Slerp(const aiQuatKey* keys, unsigned count, double ticks) {
  unsigned from, to;
  float share;
  Span(keys, count, ticks, from, to, share);
  aiQuaternion turn;
  aiQuaternion::Interpolate(turn, keys[from].mValue, keys[to].mValue, share);
  return turn.Normalize();
}

// The node's transform relative to its parent. A node without a channel keeps its stored matrix;
// with one, each track that has keys replaces that part of the decomposed matrix, and a track
// without keys leaves the node's own value.
aiMatrix4x4 Local(const aiNode& node, const aiAnimation* animation,
                  double ticks) {
  const aiNodeAnim* channel = nullptr;
  for (unsigned i = 0; animation && i < animation->mNumChannels; ++i) {
    if (animation->mChannels[i]->mNodeName == node.mName) {
      channel = animation->mChannels[i];
    }
  }
  if (channel == nullptr) return node.mTransformation;
  aiVector3D position, scale;
  aiQuaternion rotation;
  node.mTransformation.Decompose(scale, rotation, position);
  if (channel->mNumPositionKeys > 0) {
    position = Lerp(channel->mPositionKeys, channel->mNumPositionKeys, ticks);
  }
  if (channel->mNumRotationKeys > 0) {
    rotation = Slerp(channel->mRotationKeys, channel->mNumRotationKeys, ticks);
  }
  if (channel->mNumScalingKeys > 0) {
    scale = Lerp(channel->mScalingKeys, channel->mNumScalingKeys, ticks);
  }
  // Translation, rotation, scale: the rotation's columns scaled.
  aiMatrix4x4 local(rotation.GetMatrix());
  for (unsigned r = 0; r < 3; ++r) {
    // Scaling column c by scale[c] applies the scale before the rotation; column 3 holds the
    // translation.
    for (unsigned c = 0; c < 3; ++c) local[r][c] *= scale[c];
    local[r][3] = position[r];
  }
  return local;
}

void Walk(const aiNode& node, const aiMatrix4x4& parent,
          const aiAnimation* animation, double ticks, float scale,
          std::map<std::string, std::vector<double>>& worlds) {
  const aiMatrix4x4 world = parent * Local(node, animation, ticks);
  // Element (r, c) of the scene's matrix is element (c, r) of the model's,
  // negated when exactly one of r and c is the z row or column.
  std::vector<double> rows(16);
  for (unsigned r = 0; r < 4; ++r) {
    for (unsigned c = 0; c < 4; ++c) {
      const double sign = (r == 2) != (c == 2) ? -1.0 : 1.0;
      // Only the translation, row 3 after the transpose, takes the scale. A model translation of
      // (1, 2, 3) at scale 0.5 ends up as 0.5, 1, -1.5 in elements 12 to 14.
      rows[r * 4 + c] = sign * world[c][r] * (r == 3 && c < 3 ? scale : 1.0f);
    }
  }
  // emplace keeps the first node met when names repeat.
  worlds.emplace(node.mName.C_Str(), rows);
  for (unsigned i = 0; i < node.mNumChildren; ++i) {
    // Children get the unconverted world matrix, so the flip and the scale are applied once per
    // node and do not build up with depth.
    Walk(*node.mChildren[i], world, animation, ticks, scale, worlds);
  }
}

// Calls `visit` with every node and its world transform in the model's own
// placement.
template <typename Visit>
void EachNode(const aiNode& node, const aiMatrix4x4& parent, Visit visit) {
  const aiMatrix4x4 world = parent * node.mTransformation;
  visit(node, world);
  for (unsigned i = 0; i < node.mNumChildren; ++i) {
    // visit is passed on by value, so a visitor that gathers results must capture them by
    // reference.
    EachNode(*node.mChildren[i], world, visit);
  }
}

}  // namespace

// importer_ owns the scene and must be declared before scene_, which is initialised through it.
// EXPECT_NE records a failed load but lets the test run on, hence the null test in SceneWorlds.
SourceModel::SourceModel(const std::filesystem::path& file)
    : scene_(
          importer_.ReadFile(file.string(), aiProcess_ValidateDataStructure)) {
  EXPECT_NE(scene_, nullptr) << file << ": " << importer_.GetErrorString();
}

std::map<std::string, std::vector<double>> SourceModel::SceneWorlds(
    double seconds, float scale) const {
  std::map<std::string, std::vector<double>> worlds;
  if (scene_ == nullptr) return worlds;
  const aiAnimation* animation =
      scene_->mNumAnimations > 0 ? scene_->mAnimations[0] : nullptr;
  // Key times are in ticks: 2 seconds at 25 ticks per second is 50. Only the first animation is
  // played; without one, Walk uses the nodes' stored transforms.
  const double ticks =
      animation != nullptr ? seconds * animation->mTicksPerSecond : 0.0;
  Walk(*scene_->mRootNode, aiMatrix4x4(), animation, ticks, scale, worlds);
  return worlds;
}

// The centre of the box around all placed vertices at rest, not their average. It takes two walks,
// because a bone may name a node that comes later in the tree than the mesh it moves.
std::vector<double> SourceModel::SceneMiddle(float scale) const {
  std::map<std::string, aiMatrix4x4> worlds;
  EachNode(*scene_->mRootNode, aiMatrix4x4(),
           [&](const aiNode& node, const aiMatrix4x4& world) {
             worlds.emplace(node.mName.C_Str(), world);
           });
  // Starts inside out so that the first point sets both corners. With no points the two cancel and
  // the middle is zero.
  aiVector3D low(1e30f), high(-1e30f);
  const auto add = [&](const aiVector3D& p) {
    for (unsigned k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], p[k]);
      high[k] = std::max(high[k], p[k]);
    }
  };
  EachNode(*scene_->mRootNode, aiMatrix4x4(),
           [&](const aiNode& node, const aiMatrix4x4& world) {
             for (unsigned m = 0; m < node.mNumMeshes; ++m) {
               const aiMesh& mesh = *scene_->mMeshes[node.mMeshes[m]];
               if (mesh.mNumBones == 0) {
                 for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
                   add(world * mesh.mVertices[v]);
                 }
                 continue;
               }
               // Skinned: every vertex moved by its bones at rest.
               std::vector<aiVector3D> moved(mesh.mNumVertices);
               for (unsigned b = 0; b < mesh.mNumBones; ++b) {
                 const aiBone& bone = *mesh.mBones[b];
                 // The offset matrix takes a vertex from mesh space to the bone's space, and the
                 // bone's world matrix places it. The mesh node's own world matrix is therefore
                 // not applied. A bone name that matches no node makes at() throw.
                 const aiMatrix4x4 move =
                     worlds.at(bone.mName.C_Str()) * bone.mOffsetMatrix;
                 for (unsigned w = 0; w < bone.mNumWeights; ++w) {
                   const aiVertexWeight& weight = bone.mWeights[w];
                   // Each bone adds its weighted share of the moved point, so a vertex is complete
                   // only after the loop over all bones; hence the separate pass that adds to the
                   // box.
                   moved[weight.mVertexId] +=
                       move * mesh.mVertices[weight.mVertexId] * weight.mWeight;
                 }
               }
               for (const aiVector3D& p : moved) add(p);
             }
           });
  const aiVector3D middle = (low + high) * 0.5f;
  // Same scale and z flip as Walk gives translations, so the two can be compared.
  return {middle.x * scale, middle.y * scale, -middle.z * scale};
}

unsigned SourceModel::NodesWithMeshes() const {
  unsigned count = 0;
  EachNode(*scene_->mRootNode, aiMatrix4x4(),
           [&](const aiNode& node, const aiMatrix4x4&) {
             // The comparison adds 1 or 0, however many meshes the node has.
             count += node.mNumMeshes > 0;
           });
  return count;
}

// Counts uses rather than meshes: one mesh shared by two nodes counts twice, so the result can
// differ from the scene's mesh count.
unsigned SourceModel::MeshesOnNodes() const {
  unsigned count = 0;
  EachNode(*scene_->mRootNode, aiMatrix4x4(),
           [&](const aiNode& node, const aiMatrix4x4&) {
             count += node.mNumMeshes;
           });
  return count;
}

}  // namespace scene_import_test
