// Preparation and evaluation of axis-angle rotation keys.
//
// Each key after the first rotates by (axis, angle) from the orientation of
// the key before it. An angle of a whole turn or more is split into `turns`
// and the rest of a turn; a segment ending on such a key eases out of the
// previous key up to half a turn about the key's axis, spins at constant
// speed through the whole turns, and eases into the key's orientation over
// the last half turn.
#include "engine/scene/QuaternionTrack.h"

#include <cmath>
#include <limits>

#include "engine/scene/KeyInterpolation.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;  // 6.2831854820251465 exactly
constexpr float kTurnsPerRadian = 0.15915494f;

// Whole turns in a non-negative angle, saturated so that an absurd angle in
// a scene file cannot overflow the count.
std::int32_t WholeTurns(float angle) {
  constexpr std::int32_t kMostTurns = std::numeric_limits<std::int32_t>::max();
  const double turns = std::floor(angle * kTurnsPerRadian);
  if (!(turns >= 0.0)) return 0;
  return turns < kMostTurns ? static_cast<std::int32_t>(turns) : kMostTurns;
}

// Half the key's angle as used by the logarithm terms: a quarter turn for a
// key with whole turns, else angle / 2 less a quarter turn when above one.
float HalfAngle(const QuaternionKey& key) {
  if (key.turns != 0) return kHalfPi;
  const float half = key.angle * 0.5f;
  return half > kHalfPi ? half - kHalfPi : half;
}

Quaternion LogTerm(const QuaternionKey& key) {
  return Quaternion::Pure(key.axis * HalfAngle(key));
}

// Orientation inside a segment from `from` to a key `to` with whole turns,
// at eased position s.
Quaternion Spin(const QuaternionKey& from, const QuaternionKey& to, float s) {
  const float theta = kTwoPi * static_cast<float>(to.turns) + to.angle;
  const float start = kPi / theta;  // share of the segment per half turn
  const float end = 1.0f - start;
  if (s < start) {
    const Quaternion halfTurn =
        from.rotation * Quaternion::FromAxisAngle(to.axis, kPi);
    return Squad(s / start, from.rotation, from.outControl, halfTurn, halfTurn);
  }
  if (s <= end) {
    // A key of exactly one turn leaves no constant-speed part (end == start).
    const float v = end > start ? (s - start) / (end - start) : 0.0f;
    const float phi = std::fmod(kPi + v * (theta - kTwoPi), kTwoPi);
    return from.rotation * Quaternion::FromAxisAngle(to.axis, phi);
  }
  Quaternion lastHalfTurn =
      from.rotation * Quaternion::FromAxisAngle(to.axis, theta - kPi);
  if (to.turns % 2 != 0) lastHalfTurn = -lastHalfTurn;
  return Squad((s - end) / start, lastHalfTurn, lastHalfTurn, to.inControl,
               to.rotation);
}

}  // namespace

void QuaternionTrack::Prepare() {
  if (keys.empty()) return;
  keys[0].turns = 0;
  keys[0].rotation = Quaternion::FromAxisAngle(keys[0].axis, keys[0].angle);
  for (QuaternionKey& key : keys) {
    if (key.angle < 0.0f) {
      key.angle = -key.angle;
      key.axis = -key.axis;
    }
  }
  const std::size_t n = keys.size();
  if (n < 2) return;
  for (std::size_t j = 1; j < n; ++j) {
    QuaternionKey& key = keys[j];
    key.turns = WholeTurns(key.angle);
    key.angle = std::fmod(key.angle, kTwoPi);
    key.rotation =
        keys[j - 1].rotation * Quaternion::FromAxisAngle(key.axis, key.angle);
  }
  const auto outgoing = [&](std::size_t j) { return LogTerm(keys[j + 1]); };
  const auto incoming = [&](std::size_t j) { return LogTerm(keys[j]); };
  for (std::size_t j = 0; j < n; ++j) {
    QuaternionKey& key = keys[j];
    const auto [out, in] = ChordsAt<Quaternion>(j, n, outgoing, incoming);
    const Tangents<Quaternion> tangents =
        KeyTangents(key, ChordWeightsAt(keys, j), out, in);
    key.outControl = key.rotation * Exp((tangents.out - out) * 0.5f);
    key.inControl = key.rotation * Exp((in - tangents.in) * 0.5f);
  }
}

Matrix4 QuaternionTrack::Evaluate(float t) const {
  const std::optional<Quaternion> rotation = RotationAt(t);
  return rotation ? Matrix4::FromQuaternion(*rotation) : Matrix4::Identity();
}

std::optional<Quaternion> QuaternionTrack::RotationAt(float t) const {
  const std::optional<Segment> segment = FindSegment(keys, t);
  if (!segment) return std::nullopt;
  const QuaternionKey& from = keys[segment->index];
  if (!segment->between) return from.rotation;
  const QuaternionKey& to = keys[segment->index + 1];
  if (to.turns != 0) return Spin(from, to, segment->s);
  return Squad(segment->s, from.rotation, from.outControl, to.inControl,
               to.rotation);
}
