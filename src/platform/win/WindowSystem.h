// What the program asks of the window system beyond the classic calls:
// whether there is a display at all, and a wait that any input ends.
#pragma once

#include <chrono>

namespace platform {

// Whether a display is there to show windows on (a desktop's, a page's).
bool DisplayAvailable();

// Gives the processor away until input is waiting or `most` has passed,
// whichever is first: a key ends the wait at once. In a page the browser
// has its turn meanwhile.
void WaitForInput(std::chrono::milliseconds most);

}  // namespace platform
