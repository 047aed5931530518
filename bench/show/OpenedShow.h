// The show opened once per benchmark program, as the program does at start
// (window, device, music, pre-loaded parts), and its first frame drawn.
#pragma once

#include "host/Host.h"

// The opened show's host; null when the show could not open.
Host* OpenedShowHost();

// Seconds from the start of the opening to the end of its first frame.
double SecondsToFirstFrame();
