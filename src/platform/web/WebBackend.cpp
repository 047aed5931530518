// The window-system backend on the page the module runs in (Page.h): its
// canvas as the one window, its input, its start screen as the yes/no box,
// the screen and the browser's audio.
#include "platform/web/Page.h"
#include "platform/web/PageMusic.h"
#include "platform/web/PageWindow.h"
#include "platform/win/PageInput.h"

namespace platform {
namespace {

class WebBackend final : public WindowBackend {
 public:
  // The page is the display.
  bool DisplayAvailable() override { return true; }

  // The show opens its window before it reads its data: the data the page
  // fetches while the question is asked must be there first.
  std::unique_ptr<NativeWindow> OpenWindow(
      HWND, const WindowRequest& request) override {
    page::AwaitData();
    return std::make_unique<PageWindow>(request);
  }

  void PumpEvents(std::vector<WindowEvent>& events) override {
    for (auto input = page::TakeInput(); input.kind != 0;
         input = page::TakeInput()) {
      if (auto event = PageInputEvent(PageInputRecord{
              input.kind, input.key, input.alt, input.repeat, input.value})) {
        events.push_back(*event);
      }
    }
  }

  // The browser runs its event loop meanwhile; input that comes ends the
  // wait and is taken at the next pump.
  void WaitForEvents(std::chrono::milliseconds most) override {
    page::WaitForInput(static_cast<unsigned>(most.count()));
  }

  void ShowCursor(bool shown) override { page::ShowCursor(shown); }

  int Ask(const char* text, const char*) override {
    return page::Ask(text) ? IDYES : IDNO;
  }

  void Tell(const char* caption, const char* text) override {
    page::Tell(caption, text);
  }

  bool DesktopDisplayMode(DisplayMode& mode) override {
    mode = DisplayMode{0, 0, 0};
    page::ScreenSize(mode.width, mode.height);
    return true;
  }

  MusicOutput& music() override { return music_; }

  // The page's control bar shows it.
  void ShowPlayerState(const PlayerState& state,
                       const ShowOutline& outline) override {
    page::ShowPlayerState(state, outline);
  }

 private:
  PageMusic music_;
};

}  // namespace

WindowBackend& TheWindowBackend() {
  static WebBackend backend;
  return backend;
}

}  // namespace platform
