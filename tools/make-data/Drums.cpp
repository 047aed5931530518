// Percussion synthesis.
#include "make-data/Drums.h"

#include <cmath>

#include "make-data/Random.h"

namespace makedata {
namespace {

// Six square waves at inharmonic ratios: the ringing metal of hats and
// cymbals.
class Metal {
 public:
  float next() {
    static constexpr float kFrequencies[] = {410.6f,  608.8f,  739.2f,
                                             1045.4f, 1080.0f, 1600.0f};
    float sum = 0.0f;
    for (int i = 0; i < 6; ++i) {
      sum += phases_[i].advance(kFrequencies[i]) < 0.5f ? 1.0f : -1.0f;
    }
    return sum / 6.0f;
  }

 private:
  Phase phases_[6] = {Phase(0.0f),  Phase(0.31f), Phase(0.57f),
                      Phase(0.13f), Phase(0.77f), Phase(0.49f)};
};

float Seconds(long i) { return static_cast<float>(i) / kSampleRate; }

Sound Mono(float seconds) {
  return {std::vector<float>(SecondsToFrames(seconds)), {}};
}

}  // namespace

Sound KickSound(float decay) {
  Sound sound = Mono(decay * 5.0f + 0.05f);
  Random noise(0x6b1c);
  Phase body;
  Decay sweep(0.03f), clickLevel(0.003f), bodyLevel(decay);
  for (std::size_t i = 0; i < sound.left.size(); ++i) {
    const float frequency = 48.0f + 122.0f * sweep.next();
    const float attack =
        std::fmin(1.0f, Seconds(static_cast<long>(i)) / 0.0015f);
    const float sine = Sine(body.advance(frequency));
    const float click = 0.35f * noise.bipolar() * clickLevel.next();
    sound.left[i] = SoftClip(1.5f * (sine * attack * bodyLevel.next() + click));
  }
  return sound;
}

Sound SnareSound(std::uint32_t seed) {
  Sound sound = Mono(0.45f);
  Random noise(seed);
  Svf filter;
  filter.tune(1800.0f, 0.2f);
  Phase low, high;
  Decay toneLevel(0.05f), hissLevel(0.11f);
  for (float& sample : sound.left) {
    const float tone =
        (0.6f * Sine(low.advance(185.0f)) + 0.3f * Sine(high.advance(332.0f))) *
        toneLevel.next();
    const float hiss = filter.process(noise.bipolar()).high * hissLevel.next();
    sample = 0.7f * tone + 0.8f * hiss;
  }
  return sound;
}

Sound ClapSound(std::uint32_t seed) {
  Sound sound = Mono(0.5f);
  Random noise(seed);
  Svf filter;
  filter.tune(1250.0f, 0.45f);
  for (std::size_t i = 0; i < sound.left.size(); ++i) {
    const float t = Seconds(static_cast<long>(i));
    float envelope =
        t >= 0.032f ? 0.8f * std::exp(-(t - 0.032f) / 0.13f) : 0.0f;
    for (const float burst : {0.0f, 0.011f, 0.022f}) {
      if (t >= burst)
        envelope = std::fmax(envelope, std::exp(-(t - burst) / 0.006f));
    }
    sound.left[i] = 2.2f * envelope * filter.process(noise.bipolar()).band;
  }
  return sound;
}

Sound HiHatSound(bool open, std::uint32_t seed) {
  const float decay = open ? 0.22f : 0.035f;
  Sound sound = Mono(decay * 6.0f);
  Random noise(seed);
  Metal metal;
  Svf band, high;
  band.tune(10000.0f, 0.3f);
  high.tune(7000.0f, 0.1f);
  Decay level(decay);
  for (float& sample : sound.left) {
    const float source = 0.6f * noise.bipolar() + 0.5f * metal.next();
    sample = 1.6f * high.process(band.process(source).band).high * level.next();
  }
  return sound;
}

Sound CrashSound(std::uint32_t seed) {
  Sound sound = Mono(4.0f);
  sound.right.resize(sound.left.size());
  Random noise(seed);
  Metal metal;
  Svf leftFilter, rightFilter;
  leftFilter.tune(5200.0f, 0.1f);
  rightFilter.tune(5200.0f, 0.1f);
  Decay hit(0.25f), wash(1.3f);
  for (std::size_t i = 0; i < sound.left.size(); ++i) {
    const float envelope =
        std::fmin(1.0f, Seconds(static_cast<long>(i)) / 0.002f) *
        (0.6f * hit.next() + 0.4f * wash.next());
    const float ring = 0.3f * metal.next();
    sound.left[i] = envelope * leftFilter.process(noise.bipolar() + ring).high;
    sound.right[i] =
        envelope * rightFilter.process(noise.bipolar() + ring).high;
  }
  return sound;
}

Sound RiserSound(long frames, std::uint32_t seed) {
  Sound sound{std::vector<float>(frames), std::vector<float>(frames)};
  Random noise(seed);
  Svf leftFilter, rightFilter;
  constexpr long kRetune = 32;  // samples between filter updates
  for (long i = 0; i < frames; ++i) {
    const float progress = static_cast<float>(i) / static_cast<float>(frames);
    if (i % kRetune == 0) {
      const float cutoff = 250.0f * std::pow(36.0f, progress);
      leftFilter.tune(cutoff, 0.55f);
      rightFilter.tune(cutoff * 1.07f, 0.55f);
    }
    const float level = progress * progress;
    sound.left[i] = level * leftFilter.process(noise.bipolar()).band;
    sound.right[i] = level * rightFilter.process(noise.bipolar()).band;
  }
  return sound;
}

}  // namespace makedata
