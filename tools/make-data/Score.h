// The written music: tempo, chords, melodies and the sections of the piece.
// The piece is in A minor at 120 beats a minute, so every change of the
// show's picture (all on multiples of half a second) falls on a beat;
// each section starts its own bars at its first beat.
#pragma once

#include <array>
#include <vector>

namespace make_data {

inline constexpr double kStepSeconds = 0.125;  // a sixteenth note
inline constexpr int kStepsPerBar = 16;
inline constexpr double kPieceSeconds = 380.0;

struct Chord {
  int root;                      // pitch class, 0 = C
  std::array<int, 4> intervals;  // semitones above the root
};

struct MelodyNote {
  int step;    // sixteenths from the start of the phrase
  int length;  // sixteenths
  int pitch;   // note number
};

// Chords one bar each (before any stretching), and a melody over them.
struct Progression {
  std::vector<Chord> chords;
  std::vector<MelodyNote> melody;
};

enum class KickPattern { kNone, kFourToFloor, kHalfTime, kBroken };
enum class SnarePattern { kNone, kBackbeat, kHalfTime };
enum class HatPattern { kNone, kEighths, kOffbeat, kSixteenths };
enum class BassPattern { kNone, kHeld, kOffbeat, kRolling };
enum class ArpPattern { kNone, kEighths, kSixteenths };

struct Section {
  double start;  // seconds; the section lasts until the next one starts
  int progression;
  int barsPerChord;
  int transpose;  // semitones
  KickPattern kick;
  SnarePattern snare;
  HatPattern hats;
  BassPattern bass;
  ArpPattern arp;
  bool lead;
  float pad;             // pad level, 0 for none
  float brightnessFrom;  // pad filter over the section, 0..1
  float brightnessTo;
  bool impact;  // a crash (and a kick, or a boom) on the first beat
  bool riser;   // a noise sweep into the next section
  bool fill;    // a snare roll on the last two beats
};

const std::vector<Progression>& Progressions();
// In time order; the first starts at 0.
const std::vector<Section>& Sections();

// Where the melody's bells ring in the opening, as the logos appear.
struct Bell {
  double time;
  int pitch;
};
const std::vector<Bell>& OpeningBells();
// The white flash of the opening: the first big hit.
inline constexpr double kFlashSeconds = 15.0;
// The music fades out over the last seconds.
inline constexpr double kFadeOutSeconds = 8.0;

}  // namespace make_data
