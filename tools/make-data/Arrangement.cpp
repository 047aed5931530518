// From sections to notes. A section is laid out in sixteenth-note steps
// from its own start; its chords follow one another every barsPerChord
// bars and its patterns decide, step by step, which voices sound.
#include "make-data/Arrangement.h"

#include <algorithm>
#include <cstdint>

#include "make-data/Drums.h"
#include "make-data/Ducking.h"
#include "make-data/Random.h"
#include "make-data/Score.h"
#include "make-data/Synths.h"

namespace make_data {
namespace {

// The voices' places in the mix: gain, pan, echo send, room send.
struct Band {
  explicit Band(MixBuffers& mix)
      : kick(mix, 0.55f, 0.0f, 0.0f, 0.03f),
        snare(mix, 0.42f, 0.0f, 0.0f, 0.25f),
        clap(mix, 0.45f, 0.05f, 0.0f, 0.3f),
        hats(mix, 0.3f, 0.25f, 0.0f, 0.08f),
        crash(mix, 0.3f, 0.0f, 0.0f, 0.25f),
        riser(mix, 0.45f, 0.0f, 0.1f, 0.3f),
        bass(mix, 0.36f, 0.0f, 0.0f, 0.0f),
        pad(mix, 0.13f, 0.0f, 0.0f, 0.35f),
        arp(mix, 0.2f, -0.3f, 0.35f, 0.2f),
        bell(mix, 0.22f, 0.2f, 0.4f, 0.45f),
        lead(mix, 0.17f, 0.1f, 0.3f, 0.25f) {}

  // Members are built in this order, whatever the order of the initialiser list, so keep the two
  // alike.
  Channel kick, snare, clap, hats, crash, riser, bass, pad, arp, bell, lead;
};

// One-shots are rendered once per variant: hits differ in level and in
// which of a few noise variants they use.
class Kit {
 public:
  // The decay is keyed in thousandths: 0.2 becomes 200 and 1.1 becomes 1100. Decays that agree to
  // that precision share one key and so one sound.
  const Sound& Kick(float decay) {
    return cache_.Get(Key(0, static_cast<std::uint32_t>(decay * 1000.0f)),
                      [=] { return KickSound(decay); });
  }
  // Any 32-bit number will do as the variant. It is reduced both in the key and in the rendering,
  // so 5 and 9 both mean variant 1 and equal keys stand for equal sounds.
  const Sound& Snare(std::uint32_t variant) {
    return cache_.Get(Key(1, variant % kVariants),
                      [=] { return SnareSound(variant % kVariants); });
  }
  const Sound& Clap(std::uint32_t variant) {
    return cache_.Get(Key(2, variant % kVariants),
                      [=] { return ClapSound(variant % kVariants); });
  }
  const Sound& Hat(bool open, std::uint32_t variant) {
    return cache_.Get(Key(open ? 4 : 3, variant % kVariants),
                      [=] { return HiHatSound(open, variant % kVariants); });
  }
  // The key drops any fraction of the pitch, so pitches must be whole semitones to get sounds of
  // their own. Bells and arpeggio plucks of one pitch stay apart by their kind.
  const Sound& Pluck(float pitch, bool bell) {
    return cache_.Get(Key(bell ? 6 : 5, static_cast<std::uint32_t>(pitch)),
                      [=] { return PluckSound(pitch, bell); });
  }

 private:
  static constexpr std::uint32_t kVariants = 4;
  // The kind fills the upper half and the value the lower, so no two kinds can collide. The cast
  // must come before the shift, since shifting a 32-bit number by 32 is undefined.
  static std::uint64_t Key(std::uint32_t kind, std::uint32_t value) {
    return static_cast<std::uint64_t>(kind) << 32 | value;
  }
  SoundCache cache_;
};

// A section placed in time.
struct Span {
  // Held by reference, so the section must outlive the span.
  const Section& section;
  double start;
  double end;
  int steps;

  // Multiplied out from the start rather than summed step by step, so rounding errors do not build
  // up over a long section.
  double Time(int step) const { return start + step * kStepSeconds; }
  int ChordSteps() const { return section.barsPerChord * kStepsPerBar; }
  // Steps count from the section's start and the progression repeats until its end. With four
  // chords of 32 steps, step 130 gives 130 / 32 = 4 and 4 % 4 = 0, the first chord again. The
  // progression needs at least one chord and barsPerChord must not be zero.
  const Chord& ChordAt(int step) const {
    const std::vector<Chord>& chords =
        Progressions()[section.progression].chords;
    return chords[(step / ChordSteps()) % chords.size()];
  }
};

// A section has no length of its own: it lasts until the next one starts, the last until the end
// of the piece. The sections must therefore stand in order of time.
std::vector<Span> Layout() {
  const std::vector<Section>& sections = Sections();
  std::vector<Span> spans;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const double end =
        i + 1 < sections.size() ? sections[i + 1].start : kPieceSeconds;
    // The half rounds to the nearest step. A quotient of 127.9999 from inexact division would
    // otherwise truncate to 127 and lose the last step.
    const int steps =
        static_cast<int>((end - sections[i].start) / kStepSeconds + 0.5);
    spans.push_back({sections[i], sections[i].start, end, steps});
  }
  return spans;
}

// A little variation of loudness, the same on every run.
float Humanise(double time, std::uint32_t voice) {
  // Whole milliseconds are hashed, so tiny differences in the time seldom matter. The voice number
  // gives voices that sound together different levels, so a new voice should bring a number of its
  // own.
  const auto tick = static_cast<std::uint32_t>(time * 1000.0 + 0.5);
  return 0.9f + 0.1f * UnitFloat(Hash(tick, voice));
}

std::uint32_t Seed(double time) {
  return Hash(static_cast<std::uint32_t>(time * 1000.0 + 0.5));
}

// The chord's tones in the middle register (root from E3 up to D#4).
std::array<float, 4> Voicing(const Chord& chord, int transpose) {
  // Adding 12 keeps the left side of % from going negative. Root 4 gives 52 and root 3 gives 52 +
  // 11 = 63. The transposition comes after the wrap, so it shifts the whole register instead of
  // being folded back.
  const int root = 52 + (chord.root - 4 + 12) % 12 + transpose;
  std::array<float, 4> notes;
  for (int i = 0; i < 4; ++i) {
    notes[i] = static_cast<float>(root + chord.intervals[i]);
  }
  return notes;
}

// The chord's root in the bass register (A1 up to G#2).
float BassRoot(const Chord& chord, int transpose) {
  // Root 9 gives 33 and root 8 gives 44. Unlike Voicing, a transposition past the top is folded
  // down an octave: root 8 raised by 2 is 46, played as 34. One that goes below 33 is left there.
  int root = 33 + (chord.root - 9 + 12) % 12 + transpose;
  if (root > 44) root -= 12;
  return static_cast<float>(root);
}

bool KickAt(KickPattern pattern, int step) {
  const int position = step % kStepsPerBar;
  switch (pattern) {
    case KickPattern::kFourToFloor:
      return position % 4 == 0;
    case KickPattern::kHalfTime:
      return position == 0 || position == 10;
    case KickPattern::kBroken:
      // The extra kick falls only in every second bar, counted from the start of the section.
      return position == 0 || position == 6 || position == 10 ||
             (position == 14 && (step / kStepsPerBar) % 2 == 1);
    case KickPattern::kNone:
      return false;
  }
  return false;
}

bool SnareAt(SnarePattern pattern, int step) {
  const int position = step % kStepsPerBar;
  switch (pattern) {
    case SnarePattern::kBackbeat:
      return position == 4 || position == 12;
    case SnarePattern::kHalfTime:
      return position == 8;
    case SnarePattern::kNone:
      return false;
  }
  return false;
}

// Plays the sections into the mix: first every section's drums, which
// set the ducking, then the voices that duck under the kicks.
class Performance {
 public:
  explicit Performance(MixBuffers& mix) : band_(mix), ducking_(mix.frames()) {}

  void Perform(const std::vector<Span>& spans) {
    for (const Span& span : spans) PlayDrums(span);
    for (const Span& span : spans) {
      PlayChords(span);
      PlayBassSteps(span);
      PlayArpeggio(span);
      PlayMelody(span);
    }
    // The bells carry times in the piece, not steps in a section, and sound at one fixed level.
    for (const Bell& bell : OpeningBells()) {
      Play(band_.bell, SecondsToFrames(bell.time),
           kit_.Pluck(static_cast<float>(bell.pitch), true), 0.9f);
    }
  }

 private:
  void PlayHats(const Span& span, int step) {
    const double t = span.Time(step);
    const long frame = SecondsToFrames(t);
    const float human = Humanise(t, 3);
    switch (span.section.hats) {
      case HatPattern::kEighths:
        if (step % 2 == 0) {
          // The eighths between the beats are louder than those on them.
          Play(band_.hats, frame, kit_.Hat(false, Seed(t)),
               (step % 4 == 0 ? 0.45f : 0.7f) * human);
        }
        break;
      case HatPattern::kOffbeat:
        if (step % 4 == 2)
          Play(band_.hats, frame, kit_.Hat(true, Seed(t)), 0.6f * human);
        break;
      case HatPattern::kSixteenths: {
        static constexpr float kAccents[] = {0.55f, 0.3f, 0.8f, 0.35f};
        Play(band_.hats, frame, kit_.Hat(false, Seed(t)),
             kAccents[step % 4] * human);
        break;
      }
      case HatPattern::kNone:
        break;
    }
  }

  void PlayDrums(const Span& span) {
    const Section& s = span.section;
    // The fill takes the last eight steps. In a shorter section this is negative: with 4 steps it
    // is -4, so the fill covers the whole section and starts halfway up its rise.
    const int fillFrom = span.steps - 8;
    for (int step = 0; step < span.steps; ++step) {
      const double t = span.Time(step);
      const long frame = SecondsToFrames(t);
      if (KickAt(s.kick, step)) {
        Play(band_.kick, frame, kit_.Kick(0.2f), 0.95f * Humanise(t, 1));
        // The dip starts on the kick's own frame; the pads and basses played later read it from
        // ducking_.
        ducking_.Dip(frame, 0.45f, 0.09f);
      }
      if (SnareAt(s.snare, step)) {
        Play(band_.snare, frame, kit_.Snare(Seed(t)), 0.85f * Humanise(t, 2));
        Play(band_.clap, frame, kit_.Clap(Seed(t)), 0.8f * Humanise(t, 4));
      }
      if (s.fill && step >= fillFrom) {
        // Runs from 0 to 7/8, so the level climbs from 0.25 to 0.775.
        const float rise = static_cast<float>(step - fillFrom) / 8.0f;
        // The added 1 always selects another of the four variants than the backbeat uses, so a
        // fill stroke on the same step does not double the same sound.
        Play(band_.snare, frame, kit_.Snare(Seed(t) + 1), 0.25f + 0.6f * rise);
      }
      PlayHats(span, step);
    }
    if (s.impact) {
      const long frame = SecondsToFrames(span.start);
      Play(band_.crash, frame, CrashSound(Seed(span.start)), 1.0f);
      if (s.kick == KickPattern::kNone) {  // no beat to land on: a long boom
        Play(band_.kick, frame, kit_.Kick(1.1f), 1.0f);
        ducking_.Dip(frame, 0.6f, 0.4f);
      }
    }
    if (s.riser) {
      // The riser is placed to finish exactly at the section's end. In a section of 2.5 seconds it
      // is cut to 2.5, which keeps it from starting in the section before.
      const double length = std::min(4.0, span.end - span.start);
      Play(band_.riser, SecondsToFrames(span.end - length),
           RiserSound(SecondsToFrames(length), Seed(span.end)), 1.0f);
    }
  }

  void PlayChords(const Span& span) {
    const Section& s = span.section;
    for (int step = 0; step < span.steps; step += span.ChordSteps()) {
      const double t = span.Time(step);
      // The last chord is cut off at the section's end if its bars do not fit.
      const double length =
          std::min(span.ChordSteps() * kStepSeconds, span.end - t);
      const Chord& chord = span.ChordAt(step);
      if (s.pad > 0.0f) {
        // Brightness is fixed for each chord at its first step. With four equal chords progress is
        // 0, 0.25, 0.5 and 0.75, so brightnessTo is approached but not reached.
        const float progress =
            static_cast<float>(step) / static_cast<float>(span.steps);
        const float brightness =
            s.brightnessFrom + (s.brightnessTo - s.brightnessFrom) * progress;
        for (const float pitch : Voicing(chord, s.transpose)) {
          Pad(band_.pad, {t, length, pitch, s.pad}, brightness, ducking_);
        }
      }
      if (s.bass == BassPattern::kHeld) {
        // The note stops a tenth of a second early to leave a gap before the next root.
        Bass(band_.bass, {t, length - 0.1, BassRoot(chord, s.transpose), 0.8f},
             ducking_);
      }
    }
  }

  void PlayBassSteps(const Span& span) {
    const Section& s = span.section;
    for (int step = 0; step < span.steps; ++step) {
      const double t = span.Time(step);
      const float root = BassRoot(span.ChordAt(step), s.transpose);
      if (s.bass == BassPattern::kOffbeat && step % 4 == 2) {
        Bass(band_.bass, {t, 0.2, root, 0.9f * Humanise(t, 5)}, ducking_);
      } else if (s.bass == BassPattern::kRolling && step % 4 != 0) {
        // One note in every eight steps jumps up an octave.
        const float pitch = step % 8 == 6 ? root + 12.0f : root;
        const float accent = step % 4 == 2 ? 0.95f : 0.7f;
        Bass(band_.bass, {t, 0.09, pitch, accent * Humanise(t, 5)}, ducking_);
      }
    }
  }

  void PlayArpeggio(const Span& span) {
    const Section& s = span.section;
    if (s.arp == ArpPattern::kNone) return;
    // Up and down again without repeating either end; 4 is not a chord tone but the lowest one an
    // octave higher.
    static constexpr int kOrder[] = {0, 1, 2, 3, 4, 3, 2, 1};
    const int every = s.arp == ArpPattern::kEighths ? 2 : 1;
    for (int step = 0; step < span.steps; step += every) {
      const double t = span.Time(step);
      const std::array<float, 4> tones =
          Voicing(span.ChordAt(step), s.transpose);
      // Counts notes, not steps, so eighths walk through the same figure at half the speed: step 6
      // is note 3. The figure runs on across chord changes.
      const int index = kOrder[(step / every) % 8];
      // All tones lie an octave above the pad's voicing. If that starts at 52, index 0 plays 64
      // and index 4 plays 76.
      const float pitch =
          (index == 4 ? tones[0] + 12.0f : tones[index]) + 12.0f;
      Play(band_.arp, SecondsToFrames(t), kit_.Pluck(pitch, false),
           0.8f * Humanise(t, 6));
    }
  }

  void PlayMelody(const Span& span) {
    const Section& s = span.section;
    if (!s.lead) return;
    const Progression& progression = Progressions()[s.progression];
    const int stretch = s.barsPerChord;
    // One pass through the progression. Note positions and lengths are stretched by the same
    // factor as the chords, so the melody stays with its harmony. A length of zero would keep the
    // loop below from ending.
    const int phrase =
        static_cast<int>(progression.chords.size()) * kStepsPerBar * stretch;
    for (int from = 0; from < span.steps; from += phrase) {
      for (const MelodyNote& note : progression.melody) {
        const int step = from + note.step * stretch;
        // Relies on the melody being sorted by step: the first note past the section's end stops
        // the phrase.
        if (step >= span.steps) break;
        const double t = span.Time(step);
        // The 0.02 seconds taken off part a note from the one that follows; the section's end cuts
        // it too.
        const double length =
            std::min(note.length * stretch * kStepSeconds - 0.02, span.end - t);
        Lead(band_.lead,
             {t, length, static_cast<float>(note.pitch + s.transpose), 0.85f});
      }
    }
  }

  Band band_;
  Kit kit_;
  Ducking ducking_;
};

}  // namespace

void PerformPiece(MixBuffers& mix) { Performance(mix).Perform(Layout()); }

}  // namespace make_data
