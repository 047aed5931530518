// What the host says on stderr about the frames a backend made: when they
// have fewer samples than --msaa asked, and with --verbose how each is drawn.
#pragma once

#include <string>

#include "platform/d3d/Presentation.h"

// The lines, each ending in a newline; empty when there is nothing to say.
std::string FrameMessages(const platform::FrameReport& frame, bool verbose);
