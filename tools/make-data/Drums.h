// Percussion voices, rendered as one-shots at full level. Noise comes from
// the seed, so every hit is repeatable.
#pragma once

#include <cstdint>

#include "make-data/Sound.h"

namespace make_data {

// Sine body falling from about 170 Hz to 48 Hz, with a click; `decay` is
// the body's time constant in seconds (0.2 a tight kick, 1+ a long boom).
Sound KickSound(float decay);
Sound SnareSound(std::uint32_t seed);
// Three quick bursts of band-passed noise and a short tail.
Sound ClapSound(std::uint32_t seed);
// Metallic noise; `open` lets it ring.
Sound HiHatSound(bool open, std::uint32_t seed);
// A wide cymbal wash, different noise on each side.
Sound CrashSound(std::uint32_t seed);
// Noise swept up through a band-pass and swelling over `frames`, ending
// abruptly there, which leads into a section's first beat.
Sound RiserSound(long frames, std::uint32_t seed);

}  // namespace make_data
