/*
 * Builds small node trees by hand and checks the world matrices that a walk computes from the
 * nodes' tracks, as well as the objects it updates on the way. Nodes are linked through raw
 * firstChild and nextSibling pointers, while the test's own locals keep them alive. A walk starts
 * with an identity matrix on the stack; its results are then read from the nodes or from the
 * objects they drive, so a later walk overwrites an earlier one.
 */
#include "engine/scene/SceneNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

#include "engine/math/MatrixAssertions.h"
#include "engine/scene/CameraTarget.h"
#include "engine/scene/EulerRotationTrack.h"

namespace {

// An object that remembers which nodes updated it, in order.
class RecordingObject : public SceneObject {
 public:
  RecordingObject() : SceneObject(nullptr) {}
  std::uint32_t TypeCode() const override { return 0; }
  void Render() override {}
  void Update(const SceneNode& node) override { updates.push_back(&node); }

  // Holds node addresses, so the order of a walk is checked by identity and a second visit would
  // show as a second entry.
  std::vector<const SceneNode*> updates;
};

template <typename Track>
std::unique_ptr<Track> Keys(
    std::initializer_list<std::pair<float, Vector3>> keys) {
  auto track = std::make_unique<Track>();
  for (const auto& [time, value] : keys) {
    track->keys.push_back({.time = time, .value = value});
  }
  // Prepare derives data from the whole key list, so it has to follow the last push_back.
  track->Prepare();
  return track;
}

// A node with all three tracks, as the loader makes them.
std::unique_ptr<SceneNode> NodeAt(Vector3 position, Vector3 angles = {},
                                  Vector3 scale = {1, 1, 1}) {
  auto node = std::make_unique<SceneNode>();
  node->positionTrack = Keys<PositionTrack>({{0, position}});
  node->rotationTrack = Keys<EulerRotationTrack>({{0, angles}});
  node->scaleTrack = Keys<ScaleTrack>({{0, scale}});
  return node;
}

// The pushed identity acts as the parent of the root level. Only the root's matrix is returned;
// those of other nodes are read from the nodes themselves.
Matrix4 EvaluateFromIdentity(SceneNode& root, float t) {
  MatrixStack stack;
  stack.Push(Matrix4::Identity());
  root.Evaluate(t, stack);
  // The walk leaves the stack as it found it.
  EXPECT_EQ(stack.Pop()(1, 1), 1.0f);
  EXPECT_TRUE(stack.IsEmpty());
  return root.world;
}

TEST(SceneNodeTest, ScaleThenRotationThenTranslationThenParent) {
  const float quarter = std::numbers::pi_v<float> / 2;
  auto parent = NodeAt({0, 0, 5});
  // Moving before scaling would take (1,0,0) to (2,0,0), then (4,0,0) and (0,4,0), so the expected
  // x of 1 proves that translation comes last.
  auto child = NodeAt({1, 0, 0}, {0, 0, quarter}, {2, 2, 2});
  parent->firstChild = child.get();
  EvaluateFromIdentity(*parent, 0);
  // (1,0,0) scaled to (2,0,0), turned to (0,2,0), moved to (1,2,0), then
  // carried by the parent to (1,2,5).
  ExpectVectorNear(Vector3(1, 0, 0) * child->world, {1, 2, 5});
}

TEST(SceneNodeTest, MovingParentCarriesItsSubtree) {
  auto target = std::make_unique<CameraTarget>(nullptr);
  auto parent = std::make_unique<SceneNode>();
  parent->positionTrack =
      Keys<PositionTrack>({{0, {0, 0, 0}}, {100, {10, 0, 0}}});
  auto child = NodeAt({0, 5, 0});
  auto grandchild = NodeAt({0, 0, 1});
  parent->firstChild = child.get();
  child->firstChild = grandchild.get();
  grandchild->object = target.get();

  // Two keys with default shape values give a straight line, so at t = 50 the parent is at x = 5;
  // the child adds 5 in y and the grandchild 1 in z.
  for (const float t : {0.0f, 50.0f, 100.0f}) {
    EvaluateFromIdentity(*parent, t);
    ExpectVectorNear(target->position, {t / 10, 5, 1});
    EXPECT_EQ(grandchild->time, t);
  }
}

TEST(SceneNodeTest, WalksDepthFirstAndTheLastNodeWins) {
  // root -> a (-> c), then a's sibling b. a, c and b all drive one object.
  auto root = NodeAt({});
  auto a = NodeAt({1, 0, 0});
  auto b = NodeAt({2, 0, 0});
  auto c = NodeAt({3, 0, 0});
  root->firstChild = a.get();
  a->nextSibling = b.get();
  a->firstChild = c.get();
  RecordingObject recorder;
  a->object = b->object = c->object = &recorder;
  EvaluateFromIdentity(*root, 0);
  EXPECT_EQ(recorder.updates,
            (std::vector<const SceneNode*>{a.get(), c.get(), b.get()}));

  // c sits below a, so its world x is 1 + 3 = 4, but b is visited last and its 2 is what remains.
  CameraTarget target(nullptr);
  a->object = b->object = c->object = &target;
  EvaluateFromIdentity(*root, 0);
  ExpectVectorNear(target.position, {2, 0, 0});
}

TEST(SceneNodeTest, RootSiblingsHaveTheIdentityAsParent) {
  auto root = NodeAt({100, 0, 0});
  auto sibling = NodeAt({3, 0, 0});
  root->nextSibling = sibling.get();
  EvaluateFromIdentity(*root, 0);
  // The sibling stays at x = 3, not 103: a node passes its matrix to its children, not to its
  // siblings.
  ExpectMatrixNear(sibling->world, RowsOf(Matrix4::Translation(3, 0, 0)));
}

TEST(SceneNodeTest, NodesWithoutTracksOrKeysPassTheParentOn) {
  auto parent = NodeAt({4, 5, 6});
  auto bare = std::make_unique<SceneNode>();   // no tracks
  auto empty = std::make_unique<SceneNode>();  // tracks without keys
  empty->positionTrack = std::make_unique<PositionTrack>();
  empty->rotationTrack = std::make_unique<EulerRotationTrack>();
  empty->scaleTrack = std::make_unique<ScaleTrack>();
  parent->firstChild = bare.get();
  bare->nextSibling = empty.get();
  EvaluateFromIdentity(*parent, 0);
  // A tolerance of 0 demands the parent's matrix exactly, with no rounding added by a missing or
  // empty track.
  ExpectMatrixNear(bare->world, RowsOf(parent->world), 0.0);
  ExpectMatrixNear(empty->world, RowsOf(parent->world), 0.0);
}

TEST(SceneNodeTest, LongSiblingChainNeedsNoDeepRecursion) {
  constexpr int kCount = 500000;
  auto root = NodeAt({});
  // Sized once up front, so the addresses linked below stay valid.
  std::vector<SceneNode> chain(kCount);
  root->firstChild = &chain[0];
  for (int i = 0; i + 1 < kCount; ++i) chain[i].nextSibling = &chain[i + 1];
  root->positionTrack = Keys<PositionTrack>({{0, {7, 0, 0}}});
  EvaluateFromIdentity(*root, 0);
  // Row 4 holds the translation, so (4, 1) is x. The last node has no tracks and must show the
  // root's 7; one nested call per sibling would need 500000 stack frames to get here.
  EXPECT_EQ(chain.back().world(4, 1), 7.0f);
}

}  // namespace
