// Reading of the five kinds of key list.
#include "engine/scene/KeyReader.h"

#include "engine/scene/SceneFormat.h"

// The key type is deduced from the track's vector and the fields from readKey, so one body serves
// all five lists.
template <typename Key, typename ReadKey>
void KeyReader::ReadKeys(std::vector<Key>& keys, std::uint32_t keySize,
                         const char* what, ReadKey readKey) {
  // The offset is taken before the count moves the stream on, so Holds is given the position where
  // the list begins.
  const std::uint64_t offset = stream_.Offset();
  const std::uint32_t count = stream_.U32();
  // On failure the vector keeps what it held before, and a spline track is still prepared by the
  // caller.
  if (!stream_.Holds(count, keySize, offset, what)) return;
  keys.resize(count);
  for (Key& key : keys) readKey(key);
}

template <typename Track, typename ReadValue>
void KeyReader::ReadSplineTrack(Track& track, std::uint32_t keySize,
                                const char* what, ReadValue readValue) {
  // The assignments follow the file's field order. readValue must consume exactly the bytes of the
  // value, because the time is read straight after it.
  ReadKeys(track.keys, keySize, what, [&](auto& key) {
    readValue(key);
    key.time = stream_.Float();
    key.tension = stream_.Float();
    key.continuity = stream_.Float();
    key.bias = stream_.Float();
    key.easeTo = stream_.Float();
    key.easeFrom = stream_.Float();
  });
  // Prepare waits for the whole list because the tangents of an inner key depend on the key after
  // it as well as the one before.
  track.Prepare();
}

template <typename ReadValue>
void KeyReader::ReadStepTrack(StepTrack& track, std::uint32_t keySize,
                              const char* what, ReadValue readValue) {
  ReadKeys(track.keys, keySize, what, [&](StepKey& key) {
    readValue(key);
    key.time = stream_.Float();
    key.easeTo = stream_.Float();
    key.easeFrom = stream_.Float();
  });
}

void KeyReader::Read(VectorTrack& track) {
  ReadSplineTrack(track, scene_format::kVectorKeySize, "vector key",
                  [&](VectorKey& key) { key.value = stream_.Vec3(); });
}

void KeyReader::Read(QuaternionTrack& track) {
  ReadSplineTrack(track, scene_format::kQuaternionKeySize, "rotation key",
                  [&](QuaternionKey& key) {
                    key.axis = stream_.Vec3();
                    key.angle = stream_.Float();
                  });
}

void KeyReader::Read(FloatTrack& track) {
  ReadSplineTrack(track, scene_format::kFloatKeySize, "float key",
                  [&](FloatKey& key) { key.value = stream_.Float(); });
}

void KeyReader::ReadValues(StepTrack& track) {
  ReadStepTrack(track, scene_format::kValueStepKeySize, "step key",
                [&](StepKey& key) { key.value = stream_.U32(); });
}

void KeyReader::ReadObjects(StepTrack& track) {
  // Names vary in length, so the count is checked against a minimum key size.
  ReadStepTrack(track, scene_format::kObjectStepKeyMinSize, "morph key",
                [&](StepKey& key) {
                  const std::optional<std::string> name = stream_.String();
                  // The name is looked up while the key is read, so an object added to the list
                  // later is not picked up.
                  key.object = name ? objects_.Find(*name) : nullptr;
                });
}
