// The program's start, main loop and teardown.
#pragma once

#include "host/CommandLine.h"
#include "platform/win/Win.h"

// Answers the messages the show cares about (the window's end, the cursor
// and Escape); everything else goes to the default procedure.
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The next message of the window system's queue for any window, as the
// loop takes it (PeekMessageA).
BOOL TakeQueuedMessage(MSG* message, UINT remove);

// The style of the show's window: a popup covering the display, or a
// captioned window with a close box.
DWORD ShowWindowStyle(bool fullscreen);

struct Host;

// Registers the window class and opens the show's window, full screen or not
// as the host says (the window may be null when the display cannot be
// opened; the window layer has said why). False when the class cannot be
// registered.
bool OpenShowWindow(Host& host);

// Registers the window class, opens the window (full screen or not, as the
// host says) and sets up the display. 0 on success, otherwise the exit code
// of the failure: -1 when the class cannot be registered, 1 when the display
// cannot be set up (its message has been shown).
int OpenShow(Host& host);

class CaptureSession;

// Asks "Fullscreen?" (unless the options answer it), opens the window, sets
// up the display and the music, runs the message loop until the quit message
// and tears everything down. 0 after a normal end, -1 when the window class
// cannot be registered, 1 when the display cannot be set up, a frame cannot
// be written or the capture fails.
int WinMain(const CommandLine& options);
// The same with a capture session of the caller's (or none): the music then
// goes into the capture instead of the sound device, and the show ends once
// the session has its frames.
int WinMain(const CommandLine& options, CaptureSession* session);
