// The message queue: posted messages first, then window-system input turned
// into messages, then the quit message once PostQuitMessage was called.
#include <SDL2/SDL.h>

#include <deque>
#include <optional>

#include "platform/win/PlatformWindow.h"
#include "platform/win/Win.h"

namespace {

struct Queue {
  std::deque<MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

HWND WindowOfEvent(Uint32 windowId) {
  SDL_Window* sdl = SDL_GetWindowFromID(windowId);
  if (sdl) return static_cast<HWND>(SDL_GetWindowData(sdl, "window"));
  // The show has one window; events without a known window go to it.
  return platform::FirstWindow();
}

WPARAM VirtualKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_HOME:
      return VK_HOME;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_RIGHT:
      return VK_RIGHT;
    default:
      break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  // Keys without a character (arrows, function keys) have codes made from
  // their scan codes, whose low byte would alias a letter.
  if (key & SDLK_SCANCODE_MASK) return 0;
  return static_cast<WPARAM>(key & 0xFF);
}

// The message an input event stands for, if any.
std::optional<MSG> Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return MSG{WindowOfEvent(event.key.windowID), WM_KEYDOWN,
                 VirtualKey(event.key.keysym.sym), 0};
    case SDL_MOUSEMOTION:
      return MSG{WindowOfEvent(event.motion.windowID), WM_SETCURSOR, 0, 0};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        return MSG{WindowOfEvent(event.window.windowID), WM_CLOSE, 0, 0};
      }
      if (event.window.event == SDL_WINDOWEVENT_ENTER) {
        return MSG{WindowOfEvent(event.window.windowID), WM_SETCURSOR, 0, 0};
      }
      return std::nullopt;
    case SDL_QUIT:  // an interrupt from the terminal, say
      return MSG{platform::FirstWindow(), WM_CLOSE, 0, 0};
    default:
      return std::nullopt;
  }
}

std::optional<MSG> NextInput() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return std::nullopt;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (auto message = Translate(event)) return message;
  }
  return std::nullopt;
}

std::optional<MSG> TakeMessage() {
  Queue& queue = TheQueue();
  if (!queue.posted.empty()) {
    MSG message = queue.posted.front();
    queue.posted.pop_front();
    return message;
  }
  if (auto input = NextInput()) return input;
  if (queue.quitPosted) {
    queue.quitPosted = false;
    return MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0};
  }
  return std::nullopt;
}

}  // namespace

BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT remove) {
  auto taken = TakeMessage();
  if (!taken) return FALSE;
  if (!(remove & PM_REMOVE)) TheQueue().posted.push_front(*taken);
  if (message) *message = *taken;
  return TRUE;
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

void PostQuitMessage(int exitCode) {
  TheQueue().quitPosted = true;
  TheQueue().quitCode = exitCode;
}
