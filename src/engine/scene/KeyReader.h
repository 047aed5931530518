// The key lists of a scene file: a key count, then the keys in file order.
// A count is checked against the rest of the file before its keys are made
// (a count the file cannot hold ends the stream); spline tracks are
// prepared once their keys are in.
#pragma once

#include "engine/scene/FloatTrack.h"
#include "engine/scene/NamedList.h"
#include "engine/scene/QuaternionTrack.h"
#include "engine/scene/SceneStream.h"
#include "engine/scene/StepTrack.h"
#include "engine/scene/VectorTrack.h"

class SceneObject;

class KeyReader {
 public:
  // Object step keys name objects of `objects`.
  KeyReader(SceneStream& stream, const NamedList<SceneObject>& objects)
      : stream_(stream), objects_(objects) {}

  // Vector keys: value, time, then the spline parameters.
  void Read(VectorTrack& track);
  // Axis-angle keys: axis, angle, time, then the spline parameters.
  void Read(QuaternionTrack& track);
  // Float keys: value, time, then the spline parameters.
  void Read(FloatTrack& track);
  // Value step keys: value, time, easeTo, easeFrom.
  void ReadValues(StepTrack& track);
  // Object step keys: an object's name, time, easeTo, easeFrom. A name no
  // object has gives a key without an object.
  void ReadObjects(StepTrack& track);

 private:
  // Reads the count and makes that many keys, each filled by readKey; no
  // keys when the file cannot hold them.
  template <typename Key, typename ReadKey>
  void ReadKeys(std::vector<Key>& keys, std::uint32_t keySize, const char* what,
                ReadKey readKey);
  // Keys of a value (read by readValue), time, tension, continuity, bias,
  // easeTo and easeFrom; then the track is prepared.
  template <typename Track, typename ReadValue>
  void ReadSplineTrack(Track& track, std::uint32_t keySize, const char* what,
                       ReadValue readValue);
  // Keys of a value (read by readValue), time, easeTo and easeFrom.
  template <typename ReadValue>
  void ReadStepTrack(StepTrack& track, std::uint32_t keySize, const char* what,
                     ReadValue readValue);

  SceneStream& stream_;
  const NamedList<SceneObject>& objects_;
};
