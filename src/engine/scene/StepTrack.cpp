// The step track's query.
#include "engine/scene/StepTrack.h"

#include "engine/scene/KeyInterpolation.h"

// Only the segment's key index is used: the value comes back as stored, not blended with a
// neighbour.
std::optional<std::uint32_t> StepTrack::ValueBefore(float t) const {
  const std::optional<Segment> segment = FindSegment(keys, t);
  if (!segment) return std::nullopt;
  return keys[segment->index].value;
}
