// Percussion synthesis.
#include "make-data/Drums.h"

#include <cmath>

#include "make-data/Random.h"

namespace make_data {
namespace {

// Six square waves at inharmonic ratios: the ringing metal of hats and
// cymbals.
class Metal {
 public:
  // Each wave adds +1 in the first half of its cycle and -1 in the second, so the mean stays
  // within -1..1. Call it once per sample, as every call moves all six phases on.
  float Next() {
    static constexpr float kFrequencies[] = {410.6f,  608.8f,  739.2f,
                                             1045.4f, 1080.0f, 1600.0f};
    float sum = 0.0f;
    for (int i = 0; i < 6; ++i) {
      sum += phases_[i].Advance(kFrequencies[i]) < 0.5f ? 1.0f : -1.0f;
    }
    return sum / 6.0f;
  }

 private:
  // Staggered starts keep the waves from lining up at the onset: the first sample has four waves
  // high and two low, giving 1/3, where equal phases would give a full 1.
  Phase phases_[6] = {Phase(0.0f),  Phase(0.31f), Phase(0.57f),
                      Phase(0.13f), Phase(0.77f), Phase(0.49f)};
};

float Seconds(long i) { return static_cast<float>(i) / kSampleRate; }

// The right channel stays empty; CrashSound, which needs two sides, sizes it itself.
Sound Mono(float seconds) {
  return {std::vector<float>(SecondsToFrames(seconds)), {}};
}

}  // namespace

Sound KickSound(float decay) {
  // Five time constants and a little more: a decay of 0.2 gives 1.05 s, by which point the body
  // has fallen to about 0.5%, so the cut is not heard as a click.
  Sound sound = Mono(decay * 5.0f + 0.05f);
  Random noise(0x6b1c);
  Phase body;
  Decay sweep(0.03f), clickLevel(0.003f), bodyLevel(decay);
  for (std::size_t i = 0; i < sound.left.size(); ++i) {
    const float frequency = 48.0f + 122.0f * sweep.Next();
    // A 1.5 ms ramp on the body alone; the click is left out of it to keep its sharp start.
    const float attack =
        std::fmin(1.0f, Seconds(static_cast<long>(i)) / 0.0015f);
    const float sine = Sine(body.Advance(frequency));
    const float click = 0.35f * noise.Bipolar() * clickLevel.Next();
    // The gain of 1.5 pushes the body into the curve of SoftClip: a full sine peak of 1 comes out
    // at about 0.93, fattened but never beyond 1.
    sound.left[i] = SoftClip(1.5f * (sine * attack * bodyLevel.Next() + click));
  }
  return sound;
}

Sound SnareSound(std::uint32_t seed) {
  Sound sound = Mono(0.45f);
  Random noise(seed);
  Svf filter;
  filter.Tune(1800.0f, 0.2f);
  Phase low, high;
  Decay toneLevel(0.05f), hissLevel(0.11f);
  for (float& sample : sound.left) {
    const float tone =
        (0.6f * Sine(low.Advance(185.0f)) + 0.3f * Sine(high.Advance(332.0f))) *
        toneLevel.Next();
    const float hiss = filter.Process(noise.Bipolar()).high * hissLevel.Next();
    sample = 0.7f * tone + 0.8f * hiss;
  }
  return sound;
}

Sound ClapSound(std::uint32_t seed) {
  Sound sound = Mono(0.5f);
  Random noise(seed);
  Svf filter;
  filter.Tune(1250.0f, 0.45f);
  for (std::size_t i = 0; i < sound.left.size(); ++i) {
    const float t = Seconds(static_cast<long>(i));
    float envelope =
        t >= 0.032f ? 0.8f * std::exp(-(t - 0.032f) / 0.13f) : 0.0f;
    // The loudest burst wins instead of their sum, so overlaps do not pile up. At 11 ms the first
    // burst is down to 0.16 and the second restarts the envelope at 1; at 32 ms the tail takes
    // over at 0.8.
    for (const float burst : {0.0f, 0.011f, 0.022f}) {
      if (t >= burst)
        envelope = std::fmax(envelope, std::exp(-(t - burst) / 0.006f));
    }
    sound.left[i] = 2.2f * envelope * filter.Process(noise.Bipolar()).band;
  }
  return sound;
}

Sound HiHatSound(bool open, std::uint32_t seed) {
  const float decay = open ? 0.22f : 0.035f;
  // Six time constants, so 1.32 s when open and 0.21 s when closed, ending at about 0.25% of the
  // level.
  Sound sound = Mono(decay * 6.0f);
  Random noise(seed);
  Metal metal;
  Svf band, high;
  band.Tune(10000.0f, 0.3f);
  high.Tune(7000.0f, 0.1f);
  Decay level(decay);
  for (float& sample : sound.left) {
    const float source = 0.6f * noise.Bipolar() + 0.5f * metal.Next();
    sample = 1.6f * high.Process(band.Process(source).band).high * level.Next();
  }
  return sound;
}

Sound CrashSound(std::uint32_t seed) {
  Sound sound = Mono(4.0f);
  sound.right.resize(sound.left.size());
  Random noise(seed);
  Metal metal;
  Svf leftFilter, rightFilter;
  leftFilter.Tune(5200.0f, 0.1f);
  rightFilter.Tune(5200.0f, 0.1f);
  Decay hit(0.25f), wash(1.3f);
  for (std::size_t i = 0; i < sound.left.size(); ++i) {
    const float envelope =
        std::fmin(1.0f, Seconds(static_cast<long>(i)) / 0.002f) *
        (0.6f * hit.Next() + 0.4f * wash.Next());
    // Drawn once and shared by both sides, which puts the metal in the centre while the noise
    // differs left and right. A second call per sample would also raise its pitch by an octave.
    const float ring = 0.3f * metal.Next();
    sound.left[i] = envelope * leftFilter.Process(noise.Bipolar() + ring).high;
    sound.right[i] =
        envelope * rightFilter.Process(noise.Bipolar() + ring).high;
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
    // Retuning costs a pow and two tangents, hence only every 32nd sample; frame 0 qualifies, so
    // the filters are tuned before their first use. The cutoff rises by equal ratios: 250 Hz at
    // the start, 1500 Hz halfway, close to 9000 Hz at the end.
    if (i % kRetune == 0) {
      const float cutoff = 250.0f * std::pow(36.0f, progress);
      leftFilter.Tune(cutoff, 0.55f);
      rightFilter.Tune(cutoff * 1.07f, 0.55f);
    }
    const float level = progress * progress;
    sound.left[i] = level * leftFilter.Process(noise.Bipolar()).band;
    sound.right[i] = level * rightFilter.Process(noise.Bipolar()).band;
  }
  return sound;
}

}  // namespace make_data
