// A track of values that jump at the key times: a mesh's visibility, or the
// morph targets a mesh carries.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class SceneObject;

struct StepKey {
  float time = 0.0f;
  std::uint32_t value = 0;        // value keys; for visibility, non-zero hides
  SceneObject* object = nullptr;  // object keys: the morph target, if found
  float easeTo = 0.0f;
  float easeFrom = 0.0f;
};

class StepTrack {
 public:
  // The value of the key in force at time t: the first key's before it, the
  // last key's after the last one. At a key's own time the key before it
  // still holds; just after, the key itself. No keys: no value.
  std::optional<std::uint32_t> ValueBefore(float t) const;

  std::vector<StepKey> keys;
};
