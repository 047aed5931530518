// What a window-system backend implements: the narrow table under the window
// layer. The classic calls (Win.h, Bass.h, GraphicsOutput.h), the window
// list, the message queue, the cursor state and the music's bookkeeping are
// written once above it (platform/win); a backend only opens native windows,
// pumps its events in the terms below, waits for them, asks the yes/no
// question, makes GL surfaces and plays the music. The program links one
// backend, which defines TheWindowBackend().
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/GraphicsOutput.h"
#include "platform/win/KeyTranslation.h"
#include "platform/win/PlayerControls.h"
#include "platform/win/Win.h"

namespace platform {

// Input as a backend reports it: a key pressed, a window asked to close, the
// pointer moving over a window, and what the backend's own controls ask of
// the player beyond keys (PlayerControls.h): a seek to a show clock, a
// volume. A null window is the first one.
struct WindowEvent {
  enum class Kind : unsigned char { kKey, kClose, kPointer, kSeek, kVolume };
  Kind kind = Kind::kKey;
  HWND window = nullptr;
  // kKey: the key in the key translation's terms, whether Alt was held and
  // whether the key was already down (an auto-repeat).
  Key key;
  bool alt = false;
  bool repeat = false;
  // kSeek: the show clock; kVolume: the percentage.
  std::uint32_t value = 0;

  static WindowEvent KeyPress(HWND window, Key key, bool alt, bool repeat) {
    return WindowEvent{Kind::kKey, window, key, alt, repeat, 0};
  }
  static WindowEvent Close(HWND window = nullptr) {
    return WindowEvent{Kind::kClose, window, Key{}, false, false, 0};
  }
  static WindowEvent Pointer(HWND window = nullptr) {
    return WindowEvent{Kind::kPointer, window, Key{}, false, false, 0};
  }
  static WindowEvent Seek(std::uint32_t clock) {
    return WindowEvent{Kind::kSeek, nullptr, Key{}, false, false, clock};
  }
  static WindowEvent Volume(std::uint32_t percent) {
    return WindowEvent{Kind::kVolume, nullptr, Key{}, false, false, percent};
  }
  bool operator==(const WindowEvent&) const = default;
};

// How a window is to be opened: CreateWindowExA's request.
struct WindowRequest {
  const char* title = "";
  bool fullScreen = false;  // covers the display (WS_POPUP)
  bool visible = false;     // shown at once (WS_VISIBLE)
  bool icon = false;        // the class names the show's icon
  // The outer corner and size of a captioned window.
  int x = 0, y = 0, width = 0, height = 0;
};

// A window of the backend's system.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;

  // Shows or hides it at once; whether it was shown before.
  virtual bool Show(bool shown) = 0;
  virtual void SetTitle(const char* title) = 0;
  // Covers the display, or is captioned again where it was before it did.
  virtual void SetFullScreen(bool fullScreen) = 0;
  // A GL context drawing to it (see CreateGlSurface).
  virtual std::unique_ptr<GlSurface> CreateGlSurface(bool vsync,
                                                     std::string& error) = 0;
};

// The one music stream and the output it plays on. Times are seconds.
class MusicOutput {
 public:
  virtual ~MusicOutput() = default;

  // Opens the output at the frequency; false when there is none.
  virtual bool Open(int frequency) = 0;
  // Closes it; the music has been unloaded.
  virtual void Close() = 0;
  // Makes the file at `path` the stream, replacing none (the caller unloads
  // first); false, with the reason, when it cannot be played.
  virtual bool Load(const std::string& path, std::string& error) = 0;
  virtual void Unload() = 0;
  // From the top, looped or once.
  virtual bool Play(bool loop) = 0;
  // Holds the music where it is; false when nothing plays.
  virtual bool Pause() = 0;
  // Goes on from where it was held, with `restart` from the top; a stream
  // never played, or ended, starts from the top as last played.
  virtual bool Resume(bool restart) = 0;
  // The stream's length and where it plays now; negative when unknown.
  virtual double Length() = 0;
  virtual double Position() = 0;
  // Moves the stream there, playing or paused; false when it cannot.
  virtual bool Seek(double seconds) = 0;
  // 0 (silent) to 1.
  virtual void SetVolume(float volume) = 0;
};

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // Whether a display is there to show windows on.
  virtual bool DisplayAvailable() = 0;
  // A native window for the handle (events name it by this handle); null,
  // with the reason on stderr, when none can be opened.
  virtual std::unique_ptr<NativeWindow> OpenWindow(
      HWND handle, const WindowRequest& request) = 0;
  // Appends every event the system has ready, oldest first.
  virtual void PumpEvents(std::vector<WindowEvent>& events) = 0;
  // Returns when an event is ready or `most` has passed, whichever is first,
  // giving the processor (and in a page the browser) away meanwhile.
  virtual void WaitForEvents(std::chrono::milliseconds most) = 0;
  virtual void ShowCursor(bool shown) = 0;
  // The yes/no question on a display: IDYES or IDNO, 0 when it cannot be
  // shown.
  virtual int Ask(const char* text, const char* caption) = 0;
  // Shows a message that needs no answer.
  virtual void Tell(const char* caption, const char* text) = 0;
  // See platform/win/GraphicsOutput.h.
  virtual bool DesktopDisplayMode(DisplayMode& mode) = 0;
  virtual MusicOutput& music() = 0;
  // The player's state for controls the backend draws over the window (see
  // PlayerControls.h); a backend without any ignores it.
  virtual void ShowPlayerState(const PlayerState& state,
                               const ShowOutline& outline) = 0;
};

// The backend the program is linked with.
WindowBackend& TheWindowBackend();

}  // namespace platform
