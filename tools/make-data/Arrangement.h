// Performs the score: every section's drums, bass, pads, arpeggios and
// melody, played into the mix.
#pragma once

#include "make-data/Mixer.h"

namespace make_data {

// The mix must be as long as the piece.
void PerformPiece(MixBuffers& mix);

}  // namespace make_data
