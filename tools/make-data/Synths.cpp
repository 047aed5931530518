// Pitched voice synthesis.
#include "make-data/Synths.h"

#include <cmath>

namespace make_data {
namespace {

// The loops test i % kRetune, which holds at i = 0, so each filter is tuned before its first
// sample passes through.
constexpr long kRetune = 16;  // samples between filter updates

long Frames(double seconds) { return SecondsToFrames(seconds); }

}  // namespace

void Bass(Channel& out, const Note& note, const Ducking& ducking) {
  const Adsr amp{0.004f, 0.3f, 0.75f, 0.025f};
  const float frequency = NoteFrequency(note.pitch);
  const long start = Frames(note.time);
  // Rendering runs past the key's release by the envelope's tail; stopping at note.length would
  // cut the release short.
  const long length = Frames(note.length + amp.Tail());
  Envelope level(amp, static_cast<float>(note.length));
  Saw saw;
  Phase sine;
  Svf filter;
  for (long i = 0; i < length; ++i) {
    if (i % kRetune == 0) {
      const float t = static_cast<float>(i) / kSampleRate;
      // At velocity 1 the cutoff starts at 1670 and has fallen to about 722 after 0.09 s; softer
      // notes open it less.
      filter.Tune(170.0f + 1500.0f * note.velocity * std::exp(-t / 0.09f),
                  0.35f);
    }
    const float source =
        0.55f * saw.Next(frequency) + 0.7f * Sine(sine.Advance(frequency));
    const float shaped = filter.Process(source).low;
    // Clipping comes before the envelope, so the drive stays the same while the note fades.
    out.Add(start + i, SoftClip(1.3f * shaped) * level.Next() * note.velocity *
                           ducking.at(start + i));
  }
}

void Pad(Channel& out, const Note& note, float brightness,
         const Ducking& ducking) {
  const Adsr amp{0.9f, 1.2f, 0.8f, 0.55f};
  const float frequency = NoteFrequency(note.pitch);
  const long start = Frames(note.time);
  const long length = Frames(note.length + amp.Tail());
  // Detuned pairs, mirrored between the sides, about 7 cents apart.
  Saw leftA(0.1f), leftB(0.6f), rightA(0.35f), rightB(0.85f);
  Svf leftFilter, rightFilter;
  Envelope envelope(amp, static_cast<float>(note.length));
  for (long i = 0; i < length; ++i) {
    if (i % kRetune == 0) {
      // Song time, not note time, drives the breathing, so notes that overlap swell together.
      const float absolute =
          static_cast<float>(i) / kSampleRate + static_cast<float>(note.time);
      const float breath = 1.0f + 0.25f * std::sin(kTwoPi * 0.11f * absolute);
      // Squaring brightness keeps the lower half dark: 0.5 gives 1150 and 1 gives 3550, before
      // breath scales it by 0.75 to 1.25.
      const float cutoff =
          (350.0f + 3200.0f * brightness * brightness) * breath;
      leftFilter.Tune(cutoff, 0.25f);
      rightFilter.Tune(cutoff * 1.04f, 0.25f);
    }
    const float left =
        leftA.Next(frequency * 0.996f) + leftB.Next(frequency * 1.002f);
    const float right =
        rightA.Next(frequency * 1.004f) + rightB.Next(frequency * 0.998f);
    // The envelope advances once per frame and both sides share the value; a second Next() would
    // run it at double speed.
    const float level = envelope.Next() * note.velocity * ducking.at(start + i);
    out.Add(start + i, leftFilter.Process(left).low * level,
            rightFilter.Process(right).low * level);
  }
}

Sound PluckSound(float pitch, bool bell) {
  const float frequency = NoteFrequency(pitch);
  const float ratio = bell ? 3.5f : 2.0f;
  const float decay = bell ? 1.1f : 0.28f;
  const long attack = Frames(0.002);
  // The right side stays empty, which marks the sound as mono for Play; the buffer lasts 5.5 s for
  // a bell, 1.4 s otherwise.
  Sound sound{std::vector<float>(Frames(decay * 5.0f)), {}};
  Phase carrier, modulator;
  Decay brightness(decay * 0.5f), level(decay);
  const float depth = (bell ? 2.2f : 1.6f) / kTwoPi;  // index, in cycles
  for (long i = 0; i < static_cast<long>(sound.left.size()); ++i) {
    const float modulation =
        depth * brightness.Next() * Sine(modulator.Advance(frequency * ratio));
    const float tone = Sine(carrier.Advance(frequency) + modulation);
    // A 2 ms ramp from zero keeps the start from clicking.
    const float onset = i < attack ? static_cast<float>(i) / attack : 1.0f;
    sound.left[i] = tone * onset * level.Next();
  }
  return sound;
}

void Lead(Channel& out, const Note& note) {
  const Adsr amp{0.012f, 0.35f, 0.7f, 0.12f};
  const long start = Frames(note.time);
  const long length = Frames(note.length + amp.Tail());
  Envelope envelope(amp, static_cast<float>(note.length));
  Saw a(0.0f), b(0.5f);
  Svf filter;
  for (long i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Vibrato waits 0.25 s, then grows to its full 0.18 semitone by 0.55 s; at 0.4 s the middle
    // factor is 0.5.
    const float vibrato = 0.18f *
                          std::fmin(1.0f, std::fmax(0.0f, t - 0.25f) / 0.3f) *
                          std::sin(kTwoPi * 5.2f * t);
    const float frequency = NoteFrequency(note.pitch + vibrato);
    if (i % kRetune == 0) {
      filter.Tune(900.0f + 2600.0f * std::exp(-t / 0.25f), 0.3f);
    }
    const float source =
        a.Next(frequency * 0.997f) + b.Next(frequency * 1.003f);
    out.Add(start + i,
            filter.Process(source).low * envelope.Next() * note.velocity);
  }
}

}  // namespace make_data
