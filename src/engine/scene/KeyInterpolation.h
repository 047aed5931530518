// Key-frame interpolation shared by every track: the search for the segment
// that holds a time, the ease that reshapes time inside a segment, the
// Kochanek-Bartels tangents and the cubic Hermite segment.
//
// Keys carry `time`, `easeFrom` and `easeTo`; spline keys also `value`,
// `outTangent`, `inTangent`, `tension`, `continuity` and `bias`. Keys are
// expected in ascending time; nothing sorts or checks them.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// Where a time falls among a track's keys.
struct Segment {
  // Key i: the first key of the segment, or the key whose value holds.
  std::size_t index = 0;
  // True: the time lies between key i and key i + 1, at eased position s.
  bool between = false;
  float s = 0.0f;
};

// Time u in [0, 1] through a segment reshaped by the ease values of the
// segment's first key: a quadratic start over easeFrom, a linear middle,
// a quadratic end over easeTo. The middle piece is k(2u - easeTo), so it
// meets the outer pieces only when the two ease values are equal; scenes are
// authored against that shape.
float Ease(float u, float easeFrom, float easeTo);

// The segment holding time t: before the first key the first key holds,
// after the last key the last key holds, and a single key holds everywhere.
// Otherwise key i is the first key with t <= time of key i + 1. When those
// two keys share one time the later key holds (there is no span to divide).
// No keys: no segment.
template <typename Key>
std::optional<Segment> FindSegment(const std::vector<Key>& keys, float t) {
  if (keys.empty()) return std::nullopt;
  const std::size_t last = keys.size() - 1;
  if (last == 0 || t < keys.front().time) return Segment{};
  if (t > keys.back().time) return Segment{last};
  std::size_t i = 0;
  while (i + 1 < last && !(t <= keys[i + 1].time)) ++i;
  const float span = keys[i + 1].time - keys[i].time;
  if (span == 0.0f) return Segment{i + 1};
  const float u = (t - keys[i].time) / span;
  return Segment{i, true, Ease(u, keys[i].easeFrom, keys[i].easeTo)};
}

// Weights of a key's two chords for its tangents: the first and the last key
// use 0.5 for both; an inner key splits by the lengths of its two segments.
struct ChordWeights {
  float outgoing;  // F: (t[i+1] - t[i]) / (t[i+1] - t[i-1])
  float incoming;  // G: (t[i] - t[i-1]) / (t[i+1] - t[i-1])
};

template <typename Key>
ChordWeights ChordWeightsAt(const std::vector<Key>& keys, std::size_t i) {
  if (i == 0 || i + 1 == keys.size()) return {0.5f, 0.5f};
  const float span = keys[i + 1].time - keys[i - 1].time;
  return {(keys[i + 1].time - keys[i].time) / span,
          (keys[i].time - keys[i - 1].time) / span};
}

// The outgoing and incoming chord of key i of n (n >= 2): the first key has
// no incoming chord and uses its outgoing one for both, the last key the
// other way round.
template <typename Value, typename Outgoing, typename Incoming>
std::pair<Value, Value> ChordsAt(std::size_t i, std::size_t n,
                                 Outgoing outgoing, Incoming incoming) {
  if (i == 0) {
    const Value out = outgoing(i);
    return {out, out};
  }
  if (i + 1 == n) {
    const Value in = incoming(i);
    return {in, in};
  }
  return {outgoing(i), incoming(i)};
}

template <typename Value>
struct Tangents {
  Value out;
  Value in;
};

// Kochanek-Bartels tangents of one key from its chords:
//   out = F [(1-T)(1-C)(1-B) outChord + (1-T)(1+C)(1+B) inChord]
//   in  = G [(1-T)(1-C)(1+B) outChord + (1-T)(1+C)(1-B) inChord]
// The incoming tangent pairs its weights with the chords the other way round
// from the textbook form (the two agree when C = B = 0); the scenes' motion
// was authored with this pairing.
template <typename Key, typename Value>
Tangents<Value> KeyTangents(const Key& key, ChordWeights weights,
                            const Value& outChord, const Value& inChord) {
  const float tension = 1.0f - key.tension;
  const float lessC = 1.0f - key.continuity, moreC = 1.0f + key.continuity;
  const float lessB = 1.0f - key.bias, moreB = 1.0f + key.bias;
  return {(outChord * (tension * lessC * lessB) +
           inChord * (tension * moreC * moreB)) *
              weights.outgoing,
          (outChord * (tension * lessC * moreB) +
           inChord * (tension * moreC * lessB)) *
              weights.incoming};
}

// Fills outTangent and inTangent of every key from the values; a track with
// fewer than two keys needs none.
template <typename Key>
void PrepareTangents(std::vector<Key>& keys) {
  using Value = decltype(Key::value);
  const std::size_t n = keys.size();
  if (n < 2) return;
  const auto outgoing = [&](std::size_t i) {
    return keys[i + 1].value - keys[i].value;
  };
  const auto incoming = [&](std::size_t i) {
    return keys[i].value - keys[i - 1].value;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const auto [outChord, inChord] = ChordsAt<Value>(i, n, outgoing, incoming);
    const Tangents<Value> tangents =
        KeyTangents(keys[i], ChordWeightsAt(keys, i), outChord, inChord);
    keys[i].outTangent = tangents.out;
    keys[i].inTangent = tangents.in;
  }
}

// The value of a spline track at time t: a cubic Hermite segment between two
// keys, or the value of the key that holds. No keys: no value.
template <typename Key>
std::optional<decltype(Key::value)> SplineValue(const std::vector<Key>& keys,
                                                float t) {
  const std::optional<Segment> segment = FindSegment(keys, t);
  if (!segment) return std::nullopt;
  const Key& from = keys[segment->index];
  if (!segment->between) return from.value;
  const Key& to = keys[segment->index + 1];
  const float s = segment->s;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h2 = -2.0f * s3 + 3.0f * s2;
  const float h3 = s3 - 2.0f * s2 + s;
  const float h4 = s3 - s2;
  return from.value * h1 + to.value * h2 + from.outTangent * h3 +
         to.inTangent * h4;
}
