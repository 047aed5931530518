// The player's overlay as a picture: its lines in a small font of the
// player's own (capitals, digits and ": / % .") on a dark box, and a
// progress bar under them when it has one; shown at the top left of the
// window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/PlayerOverlay.h"
#include "platform/d3d/Presentation.h"

// What the lines and the bar look like (the opacity is applied when the
// picture is shown).
platform::RgbaPicture DrawOverlayPicture(const std::vector<std::string>& lines,
                                         std::optional<float> progress);

// The overlay as the presentation shows it: its picture, 16 picture pixels
// from the window's top-left corner, each picture pixel one more window
// pixel wide for every 500 rows of the window.
platform::ScreenOverlay ScreenOverlayOf(const PlayerOverlay& overlay);
