// The message loop on SDL's input. Keys that give key messages
// (SdlKeyMessage.h) and closes join the queue (platform/win/MessageQueue.h:
// a posted quit first, then input in the order it happened). Pointer
// movement is not queued: it sends WM_SETCURSOR straight to the window, at
// most once per take however far the pointer moved, so no amount of motion
// can hold back a key, the close box or the quit message.
#include <SDL2/SDL.h>

#include <optional>

#include "platform/sdl/SdlKeyMessage.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Win.h"

namespace {

platform::MessageQueue& TheQueue() {
  static platform::MessageQueue queue;
  return queue;
}

HWND WindowOfEvent(Uint32 windowId) {
  SDL_Window* sdl = SDL_GetWindowFromID(windowId);
  if (sdl) return static_cast<HWND>(SDL_GetWindowData(sdl, "window"));
  // The show has one window; events without a known window go to it.
  return platform::FirstWindow();
}

// The queued message an input event stands for, if any.
std::optional<MSG> Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return platform::SdlKeyMessage(WindowOfEvent(event.key.windowID),
                                     event.key);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        return MSG{WindowOfEvent(event.window.windowID), WM_CLOSE, 0, 0};
      }
      return std::nullopt;
    case SDL_QUIT:  // an interrupt from the terminal, say
      return MSG{platform::FirstWindow(), WM_CLOSE, 0, 0};
    default:
      return std::nullopt;
  }
}

// The window the pointer moved over or entered; null for other events.
HWND PointerWindow(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION)
    return WindowOfEvent(event.motion.windowID);
  if (event.type == SDL_WINDOWEVENT &&
      event.window.event == SDL_WINDOWEVENT_ENTER) {
    return WindowOfEvent(event.window.windowID);
  }
  return nullptr;
}

LRESULT Send(const MSG& message) { return DispatchMessageA(&message); }

// Takes every event the window system has ready: keys and closes join the
// input queue; pointer movement sends one WM_SETCURSOR for the lot.
void PumpInput() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_PumpEvents();
  HWND pointerOver = nullptr;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT,
                        SDL_LASTEVENT) > 0) {
    if (HWND window = PointerWindow(event)) {
      pointerOver = window;
    } else if (auto message = Translate(event)) {
      TheQueue().PushInput(*message);
    }
  }
  if (pointerOver) Send(MSG{pointerOver, WM_SETCURSOR, 0, 0});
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

// Closing destroys the window once: it disappears from the screen and its
// procedure receives WM_DESTROY at once.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE && window && !window->destroyed) {
    window->destroyed = true;
    SDL_HideWindow(window->sdl);
    if (window->procedure) window->procedure(window, WM_DESTROY, 0, 0);
  }
  return 0;
}

void PostQuitMessage(int exitCode) { TheQueue().PostQuit(exitCode); }
