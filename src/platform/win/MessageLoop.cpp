// The message loop over the backend's events. Keys that give key messages
// (KeyTranslation.h), closes and the controls' seeks and volumes
// (PlayerControls.h) join the queue (MessageQueue.h: a posted
// quit first, then input in the order it happened). Pointer movement is not
// queued: it sends WM_SETCURSOR straight to the window, at most once per
// take however far the pointer moved, so no amount of motion can hold back
// a key, the close box or the quit message.
#include <vector>

#include "platform/win/MessageQueue.h"
#include "platform/win/PlatformWindow.h"
#include "platform/win/WindowSystem.h"

namespace {

platform::MessageQueue& TheQueue() {
  static platform::MessageQueue queue;
  return queue;
}

// The queued message an event stands for, if any.
std::optional<MSG> QueuedMessage(const platform::WindowEvent& event,
                                 HWND window) {
  using Kind = platform::WindowEvent::Kind;
  switch (event.kind) {
    case Kind::kKey:
      return platform::KeyMessage(window, event.key, event.alt, event.repeat);
    case Kind::kClose:
      return MSG{window, WM_CLOSE, 0, 0};
    case Kind::kSeek:
      return MSG{window, platform::kSeekMessage, event.value, 0};
    case Kind::kVolume:
      return MSG{window, platform::kVolumeMessage, event.value, 0};
    case Kind::kPointer:
      break;
  }
  return std::nullopt;
}

// Takes every event the backend has ready: all but pointer movement join
// the input queue; that sends one WM_SETCURSOR for the lot.
void PumpInput() {
  static std::vector<platform::WindowEvent> events;
  events.clear();
  platform::TheWindowBackend().PumpEvents(events);
  HWND pointerOver = nullptr;
  for (const platform::WindowEvent& event : events) {
    const HWND window = event.window ? event.window : platform::FirstWindow();
    if (event.kind == platform::WindowEvent::Kind::kPointer) {
      if (window) pointerOver = window;
    } else if (auto message = QueuedMessage(event, window)) {
      TheQueue().PushInput(*message);
    }
  }
  if (pointerOver) {
    const MSG cursor{pointerOver, WM_SETCURSOR, 0, 0};
    DispatchMessageA(&cursor);
  }
}

}  // namespace

namespace platform {

void WaitForInput(std::chrono::milliseconds most) {
  if (TheQueue().Peek(nullptr, PM_NOREMOVE)) return;
  TheWindowBackend().WaitForEvents(most);
}

}  // namespace platform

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

// Closing destroys the window once: it disappears from the screen and its
// procedure receives WM_DESTROY at once.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE && window && !window->destroyed) {
    window->destroyed = true;
    window->native->Show(false);
    if (window->procedure) window->procedure(window, WM_DESTROY, 0, 0);
  }
  return 0;
}

void PostQuitMessage(int exitCode) { TheQueue().PostQuit(exitCode); }
