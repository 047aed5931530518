// The window-system backend on SDL: its windows, its input in the window
// layer's terms, the wait for it, message boxes, the display and the music.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <thread>

#include "platform/sdl/SdlKeyEvent.h"
#include "platform/sdl/SdlMusic.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {
namespace {

// The event an SDL event stands for, if any.
std::optional<WindowEvent> EventOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return SdlKeyEvent(WindowOfId(event.key.windowID), event.key);
    case SDL_MOUSEMOTION:
      return WindowEvent::Pointer(WindowOfId(event.motion.windowID));
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        return WindowEvent::Close(WindowOfId(event.window.windowID));
      }
      if (event.window.event == SDL_WINDOWEVENT_ENTER) {
        return WindowEvent::Pointer(WindowOfId(event.window.windowID));
      }
      return std::nullopt;
    case SDL_QUIT:  // an interrupt from the terminal, say
      return WindowEvent::Close();
    default:
      return std::nullopt;
  }
}

class SdlBackend final : public WindowBackend {
 public:
  bool DisplayAvailable() override {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  }

  std::unique_ptr<NativeWindow> OpenWindow(
      HWND handle, const WindowRequest& request) override {
    return SdlWindow::Open(handle, request);
  }

  void PumpEvents(std::vector<WindowEvent>& events) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT,
                          SDL_LASTEVENT) > 0) {
      if (auto taken = EventOf(event)) events.push_back(*taken);
    }
  }

  void WaitForEvents(std::chrono::milliseconds most) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      std::this_thread::sleep_for(most);
      return;
    }
    SDL_WaitEventTimeout(nullptr, static_cast<int>(most.count()));
  }

  void ShowCursor(bool shown) override {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
      SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }
  }

  // 0 when the box cannot be shown (no usable display, no fonts for it).
  int Ask(const char* text, const char* caption) override {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
    };
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION, nullptr, caption, text,
        SDL_arraysize(buttons),     buttons, nullptr};
    int answer = IDNO;
    if (SDL_ShowMessageBox(&box, &answer) != 0) return 0;
    return answer == IDYES ? IDYES : IDNO;
  }

  void Tell(const char* caption, const char* text) override {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
  }

  bool DesktopDisplayMode(DisplayMode& mode) override {
    SDL_DisplayMode desktop{};
    if (!InitVideo() || SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
      return false;
    }
    mode = DisplayMode{static_cast<unsigned>(desktop.w),
                       static_cast<unsigned>(desktop.h),
                       static_cast<unsigned>(desktop.refresh_rate)};
    return true;
  }

  MusicOutput& music() override { return music_; }

  // The native window has no controls of its own: its keys are the player's.
  void ShowPlayerState(const PlayerState&, const ShowOutline&) override {}

 private:
  SdlMusic music_;
};

}  // namespace

WindowBackend& TheWindowBackend() {
  static SdlBackend backend;
  return backend;
}

}  // namespace platform
