// The message loop on the page's input. Keys that give key messages
// (platform/win/KeyTranslation.h) and the page going away join the queue
// (platform/win/MessageQueue.h); pointer movement is not queued: it sends
// WM_SETCURSOR straight to the window, at most once per take, so no amount
// of motion can hold back a key or the quit message.
#include "platform/web/Page.h"
#include "platform/web/PageWindow.h"
#include "platform/win/KeyTranslation.h"
#include "platform/win/MessageQueue.h"

namespace {

platform::MessageQueue& TheQueue() {
  static platform::MessageQueue queue;
  return queue;
}

// Takes every input the page has seen: keys and closes join the queue;
// pointer movement sends one WM_SETCURSOR for the lot.
void PumpInput() {
  const HWND window = platform::FirstWindow();
  bool pointerMoved = false;
  for (auto input = platform::page::TakeInput();
       input.kind != platform::page::Input::kNone;
       input = platform::page::TakeInput()) {
    switch (input.kind) {
      case platform::page::Input::kKey:
        if (auto message =
                platform::KeyMessage(window, platform::KeyOfDomName(input.key),
                                     input.alt, input.repeat)) {
          TheQueue().PushInput(*message);
        }
        break;
      case platform::page::Input::kClose:
        TheQueue().PushInput(MSG{window, WM_CLOSE, 0, 0});
        break;
      default:
        pointerMoved = true;
        break;
    }
  }
  if (pointerMoved && window) {
    const MSG cursor{window, WM_SETCURSOR, 0, 0};
    DispatchMessageA(&cursor);
  }
}

}  // namespace

BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT remove) {
  PumpInput();
  return TheQueue().Peek(message, remove);
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* message) {
  if (!message || !message->hwnd || !message->hwnd->procedure) return 0;
  return message->hwnd->procedure(message->hwnd, message->message,
                                  message->wParam, message->lParam);
}

// Closing destroys the window once: the canvas goes and the procedure
// receives WM_DESTROY at once.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE && window && !window->destroyed) {
    window->destroyed = true;
    platform::page::ShowWindow(false);
    if (window->procedure) window->procedure(window, WM_DESTROY, 0, 0);
  }
  return 0;
}

void PostQuitMessage(int exitCode) { TheQueue().PostQuit(exitCode); }
