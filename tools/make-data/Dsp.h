// Building blocks of the synthesiser: sample clock, pitch, oscillators,
// filters and envelopes. Everything is per sample and allocation-free.
#pragma once

#include <cmath>
#include <numbers>

namespace make_data {

inline constexpr int kSampleRate = 44100;
inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Equal temperament with A4 (note 69) at 440 Hz.
inline float NoteFrequency(float note) {
  return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

inline long SecondsToFrames(double seconds) {
  return std::lround(seconds * kSampleRate);
}

// Naive phase accumulator in cycles, 0..1.
class Phase {
 public:
  explicit Phase(float start = 0.0f) : phase_(start) {}
  // Advances by one sample at the given frequency; returns the phase
  // before the step.
  float Advance(float frequency) {
    const float now = phase_;
    phase_ += frequency / kSampleRate;
    phase_ -= std::floor(phase_);
    return now;
  }

 private:
  float phase_;
};

// Sawtooth with the polynomial band-limited step at its reset, which keeps
// aliasing low enough for bass and pads.
class Saw {
 public:
  explicit Saw(float startPhase = 0.0f) : phase_(startPhase) {}
  float Next(float frequency) {
    const float dt = frequency / kSampleRate;
    float value = 2.0f * phase_ - 1.0f;
    if (phase_ < dt) {
      const float t = phase_ / dt;
      value -= t + t - t * t - 1.0f;
    } else if (phase_ > 1.0f - dt) {
      const float t = (phase_ - 1.0f) / dt;
      value -= t * t + t + t + 1.0f;
    }
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return value;
  }

 private:
  float phase_;
};

// Two-pole state-variable filter in its trapezoidal (zero-delay feedback)
// form: stable for any cutoff below Nyquist and any damping > 0.
class Svf {
 public:
  struct Output {
    float low;
    float band;
    float high;
  };

  // resonance 0..1 (1 rings indefinitely).
  void Tune(float cutoff, float resonance) {
    const float limited = std::fmin(cutoff, kSampleRate * 0.45f);
    g_ = std::tan(std::numbers::pi_v<float> * limited / kSampleRate);
    k_ = 2.0f - 2.0f * resonance;
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  }
  Output Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + g_ * a1_ * v3;
    const float v2 = ic2_ + g_ * v1;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
  }

 private:
  float g_ = 0.0f;
  float k_ = 2.0f;
  float a1_ = 1.0f;
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
};

// One-pole low-pass smoother.
class OnePole {
 public:
  void Tune(float cutoff) {
    coefficient_ = 1.0f - std::exp(-kTwoPi * cutoff / kSampleRate);
  }
  float Process(float x) { return state_ += (x - state_) * coefficient_; }

 private:
  float coefficient_ = 1.0f;
  float state_ = 0.0f;
};

// Levels below this are inaudible; they are set to 0 before they become
// subnormal floats, which are many times slower to compute with.
inline constexpr float kSilence = 1e-9f;

// Exponential fall from 1 with the given time constant (seconds), one
// multiplication a sample.
class Decay {
 public:
  explicit Decay(float timeConstant)
      : factor_(std::exp(-1.0f / (timeConstant * kSampleRate))) {}
  // The level now; then one sample further.
  float Next() {
    const float now = level_;
    level_ = level_ > kSilence ? level_ * factor_ : 0.0f;
    return now;
  }

 private:
  float factor_;
  float level_ = 1.0f;
};

// Attack-decay-sustain-release shape: linear attack, exponential decay
// towards the sustain level and exponential release.
struct Adsr {
  float attack;   // seconds
  float decay;    // time constant
  float sustain;  // 0..1
  float release;  // time constant

  // How long after the release the level is negligible (-43 dB).
  float Tail() const { return 5.0f * release; }
};

// One note's run through an Adsr, the key held for `held` seconds.
class Envelope {
 public:
  Envelope(const Adsr& shape, float held)
      : shape_(shape),
        attackStep_(1.0f / std::fmax(1.0f, shape.attack * kSampleRate)),
        decayFactor_(std::exp(-1.0f / (shape.decay * kSampleRate))),
        releaseFactor_(std::exp(-1.0f / (shape.release * kSampleRate))),
        heldFrames_(std::lround(held * kSampleRate)) {}

  // The level now; then one sample further.
  float Next() {
    const float now = level_;
    if (frame_++ >= heldFrames_) {
      level_ = level_ > kSilence ? level_ * releaseFactor_ : 0.0f;
    } else if (attacking_) {
      level_ += attackStep_;
      if (level_ >= 1.0f) {
        level_ = 1.0f;
        attacking_ = false;
      }
    } else {
      level_ = shape_.sustain + (level_ - shape_.sustain) * decayFactor_;
    }
    return now;
  }

 private:
  Adsr shape_;
  float attackStep_;
  float decayFactor_;
  float releaseFactor_;
  long heldFrames_;
  long frame_ = 0;
  float level_ = 0.0f;
  bool attacking_ = true;
};

// Gentle saturation: a rational approximation of tanh (within 2% of it),
// about linear below 0.5, reaching exactly +-1 at +-3 and flat beyond.
inline float SoftClip(float x) {
  const float c = std::fmax(-3.0f, std::fmin(3.0f, x));
  return c * (27.0f + c * c) / (27.0f + 9.0f * c * c);
}

// sin(2 pi cycles) from a folded odd polynomial; the error stays below
// 1e-5, far under audibility, at a fraction of the cost of std::sin.
inline float Sine(float cycles) {
  float x = cycles - std::floor(cycles + 0.5f);  // -0.5 .. 0.5
  if (x > 0.25f) x = 0.5f - x;
  if (x < -0.25f) x = -0.5f - x;
  const float a = kTwoPi * x;  // -pi/2 .. pi/2
  const float a2 = a * a;
  return a * (1.0f +
              a2 * (-1.0f / 6.0f +
                    a2 * (1.0f / 120.0f +
                          a2 * (-1.0f / 5040.0f + a2 * (1.0f / 362880.0f)))));
}

// Equal-power pan gains for pan -1 (left) .. 1 (right).
struct PanGains {
  float left;
  float right;
};
inline PanGains EqualPower(float pan) {
  const float angle = (pan + 1.0f) * std::numbers::pi_v<float> * 0.25f;
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace make_data
