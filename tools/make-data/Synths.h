// Pitched voices. Each renders one note into a channel; pitches are note
// numbers (69 = A4), times in seconds.
#pragma once

#include "make-data/Ducking.h"
#include "make-data/Mixer.h"
#include "make-data/Sound.h"

namespace make_data {

struct Note {
  double time;
  double length;  // how long the key is held
  float pitch;
  float velocity;  // 0..1
};

// Saw and sine through a resonant low-pass that snaps open on the attack.
void Bass(Channel& out, const Note& note, const Ducking& ducking);
// Four detuned saws spread left and right through a slowly breathing
// low-pass; `brightness` 0..1 opens the filter.
void Pad(Channel& out, const Note& note, float brightness,
         const Ducking& ducking);
// A two-operator FM pluck at full level; `bell` gives a longer, more
// metallic ring.
Sound PluckSound(float pitch, bool bell);
// A singing saw lead with delayed vibrato.
void Lead(Channel& out, const Note& note);

}  // namespace make_data
