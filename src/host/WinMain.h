// The program's start, main loop and teardown.
#pragma once

#include "host/CommandLine.h"
#include "platform/win/Win.h"

// Answers the three messages the show cares about; everything else goes to
// the default procedure.
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct Host;

// Registers the window class, opens the window (full screen or not, as the
// host says) and sets up the display. 0 on success, otherwise the exit code
// of the failure: -1 when the class cannot be registered, 1 when the display
// cannot be set up (its message has been shown).
int OpenShow(Host& host);

// Asks "Fullscreen?" (unless the options answer it), opens the window, sets
// up the display and the music, runs the message loop until the quit message
// and tears everything down. 0 after a normal end, -1 when the window class
// cannot be registered, 1 when the display cannot be set up or a frame
// cannot be written.
int WinMain(const CommandLine& options);
