// The piece as data. Sections follow the show: a quiet opening that swells
// into the white flash at 15 s, the beat at 20 s (zoom echo), a new
// groove at 37 s (metaballs), then changes of feel with the scenes, a
// slow interlude in the tunnel, a climax a tone higher from 308.5 s and a
// closing chord under the end picture.
#include "make-data/Score.h"

namespace make_data {
namespace {

// Progression numbers.
constexpr int kNightfall = 0;  // Am F C G
// These numbers are the positions of the entries in Progressions(), where entry 1 holds kDm, kEm,
// kF and kE7. Inserting or reordering entries there means renumbering here, or sections will name
// the wrong chords.
constexpr int kMinaret = 1;    // Dm Em F E7
constexpr int kAscent = 2;     // F G Em Am
// Uses the same kF, kEm and kDm as the other progressions, since their fourth interval is already
// the seventh. Only the C chord needs a constant of its own.
constexpr int kDrift = 3;      // Fmaj7 Em7 Dm7 Cmaj7
// A single chord. Its section at 369 s gives it 6 bars of 2 s, which is 12 s and so outlasts the
// 11 s left before the piece ends at 380 s.
constexpr int kHome = 4;       // Am(add9) held

// Root 9 is A, and the intervals give A, C, E and B. The last is 14 rather than 2, which puts the
// added ninth above the octave instead of next to the root.
constexpr Chord kAm{9, {0, 3, 7, 14}};
// Interval 11 adds the major seventh: 5 + 11 = 16, which is E.
constexpr Chord kF{5, {0, 4, 7, 11}};
// Like kG and kAm, this takes the ninth as its fourth voice: C, E, G and D.
constexpr Chord kC{0, {0, 4, 7, 14}};
constexpr Chord kG{7, {0, 4, 7, 14}};
// Interval 10 is the minor seventh: 2 + 10 = 12, which is C again.
constexpr Chord kDm{2, {0, 3, 7, 10}};
constexpr Chord kEm{4, {0, 3, 7, 10}};
// Differs from kEm only in the third, 4 instead of 3. That turns G into G sharp, the leading note
// to A, and the melody over this chord starts on the same note, pitch 80.
constexpr Chord kE7{4, {0, 4, 7, 10}};
// Differs from kC only in its fourth voice, B (11) in place of D (14).
constexpr Chord kCmaj7{0, {0, 4, 7, 11}};

using K = KickPattern;
using S = SnarePattern;
using H = HatPattern;
using B = BassPattern;
using A = ArpPattern;

}  // namespace

// Each melody that is not empty fills 64 steps without gaps or overlaps, as step plus length gives
// the next step. That equals four chords of one 16-step bar, so the notes fit their chords only at
// one bar per chord, which holds for each section that sets `lead`. The last two entries have no
// melody, and the sections that use them leave `lead` false.
const std::vector<Progression>& Progressions() {
  static const std::vector<Progression> progressions = {
      {{kAm, kF, kC, kG},
       {{0, 6, 76},
        {6, 2, 74},
        {8, 4, 72},
        {12, 4, 76},
        {16, 6, 81},
        {22, 2, 79},
        {24, 4, 77},
        {28, 4, 76},
        {32, 6, 79},
        {38, 2, 76},
        {40, 4, 72},
        {44, 4, 74},
        {48, 6, 71},
        {54, 2, 74},
        {56, 8, 79}}},
      {{kDm, kEm, kF, kE7},
       {{0, 4, 77},
        {4, 2, 76},
        {6, 2, 74},
        {8, 8, 69},
        {16, 4, 79},
        {20, 2, 77},
        {22, 2, 76},
        {24, 8, 71},
        {32, 4, 81},
        {36, 2, 79},
        {38, 2, 77},
        {40, 4, 72},
        {44, 4, 77},
        {48, 6, 80},
        {54, 2, 76},
        {56, 8, 74}}},
      {{kF, kG, kEm, kAm},
       {{0, 4, 81},
        {4, 4, 79},
        {8, 4, 77},
        {12, 4, 72},
        {16, 4, 74},
        {20, 4, 79},
        {24, 8, 83},
        {32, 4, 83},
        {36, 2, 81},
        {38, 2, 79},
        {40, 8, 76},
        {48, 4, 76},
        {52, 4, 72},
        {56, 8, 69}}},
      {{kF, kEm, kDm, kCmaj7}, {}},
      {{kAm}, {}},
  };
  return progressions;
}

// Rows fill Section by position, so a new field there shifts the columns here. Starts must rise
// and stay on multiples of 0.5 s, one beat. A section need not hold whole bars: the one from 20 s
// to 37 s lasts 17 s, or 8.5 bars, and the next begins a new bar regardless. The 15.0 row matches
// kFlashSeconds in Score.h, so the two must move together. Only the 308.5 row transposes, by 2
// semitones. The 155.0 row has pad level 0, so its brightness values are 0 too.
const std::vector<Section>& Sections() {
  // clang-format off
  static const std::vector<Section> sections = {
  // start  progression barsPerChord transpose kick snare hats bass arp lead pad brightness impact riser fill
    {0.0,   kNightfall, 2, 0, K::kNone, S::kNone, H::kNone, B::kNone, A::kNone, false, 0.9f, 0.05f, 0.5f, false, true, false},
    {15.0,  kNightfall, 2, 0, K::kNone, S::kNone, H::kNone, B::kHeld, A::kEighths, false, 0.9f, 0.6f, 0.7f, true, true, false},
    {20.0,  kNightfall, 1, 0, K::kFourToFloor, S::kNone, H::kOffbeat, B::kOffbeat, A::kNone, false, 0.7f, 0.4f, 0.65f, true, true, false},
    {37.0,  kAscent, 1, 0, K::kFourToFloor, S::kBackbeat, H::kSixteenths, B::kRolling, A::kSixteenths, false, 0.5f, 0.5f, 0.7f, true, false, true},
    {65.0,  kMinaret, 1, 0, K::kHalfTime, S::kHalfTime, H::kEighths, B::kHeld, A::kEighths, true, 0.8f, 0.6f, 0.6f, true, false, true},
    {93.0,  kNightfall, 1, 0, K::kFourToFloor, S::kBackbeat, H::kSixteenths, B::kRolling, A::kSixteenths, false, 0.5f, 0.7f, 0.7f, true, false, false},
    {105.0, kDrift, 2, 0, K::kNone, S::kNone, H::kNone, B::kNone, A::kEighths, false, 0.9f, 0.4f, 0.6f, false, true, false},
    {114.0, kNightfall, 1, 0, K::kFourToFloor, S::kNone, H::kOffbeat, B::kOffbeat, A::kNone, false, 0.7f, 0.4f, 0.8f, true, false, true},
    {130.0, kNightfall, 1, 0, K::kFourToFloor, S::kBackbeat, H::kSixteenths, B::kRolling, A::kSixteenths, true, 0.5f, 0.7f, 0.7f, true, false, false},
    {140.0, kAscent, 1, 0, K::kFourToFloor, S::kBackbeat, H::kSixteenths, B::kRolling, A::kEighths, true, 0.6f, 0.6f, 0.6f, false, false, true},
    {155.0, kAscent, 1, 0, K::kBroken, S::kNone, H::kSixteenths, B::kOffbeat, A::kNone, false, 0.0f, 0.0f, 0.0f, true, true, false},
    {161.0, kNightfall, 1, 0, K::kFourToFloor, S::kBackbeat, H::kSixteenths, B::kRolling, A::kSixteenths, true, 0.6f, 0.8f, 0.8f, true, false, true},
    {188.0, kDrift, 2, 0, K::kHalfTime, S::kNone, H::kNone, B::kHeld, A::kEighths, false, 1.0f, 0.3f, 0.6f, true, true, false},
    {204.0, kAscent, 1, 0, K::kFourToFloor, S::kNone, H::kOffbeat, B::kOffbeat, A::kSixteenths, false, 0.6f, 0.5f, 0.6f, true, false, false},
    {224.0, kAscent, 1, 0, K::kFourToFloor, S::kBackbeat, H::kSixteenths, B::kRolling, A::kSixteenths, false, 0.5f, 0.6f, 0.7f, false, false, true},
    {234.0, kMinaret, 1, 0, K::kFourToFloor, S::kBackbeat, H::kSixteenths, B::kRolling, A::kEighths, true, 0.6f, 0.6f, 0.7f, true, false, true},
    {264.0, kDrift, 2, 0, K::kHalfTime, S::kHalfTime, H::kEighths, B::kHeld, A::kEighths, false, 0.9f, 0.5f, 0.6f, true, false, false},
    {286.0, kNightfall, 1, 0, K::kFourToFloor, S::kNone, H::kSixteenths, B::kOffbeat, A::kSixteenths, false, 0.6f, 0.4f, 0.8f, false, true, true},
    {297.0, kAscent, 1, 0, K::kFourToFloor, S::kBackbeat, H::kSixteenths, B::kRolling, A::kSixteenths, false, 0.6f, 0.6f, 0.8f, true, true, true},
    {308.5, kNightfall, 1, 2, K::kFourToFloor, S::kBackbeat, H::kSixteenths, B::kRolling, A::kSixteenths, true, 0.7f, 0.8f, 0.9f, true, false, true},
    {354.0, kDrift, 2, 0, K::kHalfTime, S::kNone, H::kOffbeat, B::kHeld, A::kEighths, false, 0.8f, 0.6f, 0.4f, true, false, false},
    {369.0, kHome, 6, 0, K::kNone, S::kNone, H::kNone, B::kHeld, A::kNone, false, 0.9f, 0.5f, 0.3f, true, false, false},
  };
  // clang-format on
  return sections;
}

// Times are seconds from the start of the piece, not steps, and the last bell comes 1.5 s before
// the flash. The pitches climb through the A minor chord: E, A, C, E, A.
const std::vector<Bell>& OpeningBells() {
  static const std::vector<Bell> bells = {
      {7.5, 76}, {10.5, 81}, {11.5, 84}, {12.5, 88}, {13.5, 93}};
  return bells;
}

}  // namespace make_data
