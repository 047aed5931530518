// The music's signal chain: the voices into the mix, the echo and the room
// from their sends, the level raised to a comfortable loudness under the
// limiter, the fade at the end, and the encoder.
#include "make-data/Music.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "make-data/Arrangement.h"
#include "make-data/Echo.h"
#include "make-data/Limiter.h"
#include "make-data/Mixer.h"
#include "make-data/Mp3Writer.h"
#include "make-data/Room.h"
#include "make-data/Score.h"

namespace make_data {
namespace {

constexpr float kMasterGain = 1.4f;
constexpr float kCeiling = 0.89f;  // -1 dBFS, headroom for the encoder

// Cosine fade over the last seconds, reaching silence at the end.
void FadeOut(MixBuffers& mix) {
  const long length = SecondsToFrames(kFadeOutSeconds);
  const long from = mix.frames() - length;
  for (long i = std::max(0L, from); i < mix.frames(); ++i) {
    const float t = static_cast<float>(i - from) / static_cast<float>(length);
    const float gain = 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * t);
    mix.left[i] *= gain;
    mix.right[i] *= gain;
  }
}

}  // namespace

Status WriteMusic(const std::string& path) {
  MixBuffers mix(SecondsToFrames(kPieceSeconds));
  PerformPiece(mix);
  ApplyEcho(mix, {0.375f, 0.38f, 0.25f});
  ApplyRoom(mix, {2.4f, 0.02f, 0.3f});
  for (long i = 0; i < mix.frames(); ++i) {
    mix.left[i] *= kMasterGain;
    mix.right[i] *= kMasterGain;
  }
  Limit(mix.left, mix.right, kCeiling);
  FadeOut(mix);
  return WriteMp3(path, mix.left, mix.right, Mp3Settings{});
}

}  // namespace make_data
