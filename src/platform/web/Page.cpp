// The calls into the page (web/page.js), as JavaScript inside the module.
#include "platform/web/Page.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_ASYNC_JS(int, AskPage, (const char* text), {
  return (await Module.page.ask(UTF8ToString(text))) ? 1 : 0;
});

// Pointers reach the script as plain numbers, addresses in the module's memory. UTF8ToString makes
// a script string of each one, so the caller's buffer need not outlive the call.
EM_JS(void, TellPage, (const char* caption, const char* text), {
  Module.page.tell(UTF8ToString(caption), UTF8ToString(text));
});

// Flags cross as int, 0 or 1; comparing with 0 gives the page a real boolean.
EM_JS(void, OpenPageWindow, (const char* title, int fullScreen), {
  Module.page.openWindow(UTF8ToString(title), fullScreen !== 0);
});

EM_JS(void, SetPageFullScreen, (int fullScreen), {
  Module.page.setFullScreen(fullScreen !== 0);
});

EM_JS(int, ShowPageWindow, (int shown), {
  return Module.page.showWindow(shown !== 0) ? 1 : 0;
});

EM_JS(void, SetPageTitle, (const char* title), {
  Module.page.setTitle(UTF8ToString(title));
});

EM_JS(void, ShowPageCursor, (int shown), {
  Module.page.showCursor(shown !== 0);
});

// The kind of the next input record (0: none; -1: one that names no kind
// as a whole number); for a key its name into `key`, Alt in bit 0 of
// `flags` and a repeat in bit 1; its number into `value` (NaN when it has
// none).
EM_JS(int, TakePageInput, (char* key, int keySize, int* flags, double* value), {
  const input = Module.page.takeInput();
  if (!input) return 0;
  if (typeof input.key === 'string') stringToUTF8(input.key, key, keySize);
  HEAP32[flags >> 2] = (input.alt ? 1 : 0) | (input.repeat ? 2 : 0);
  HEAPF64[value >> 3] = typeof input.value === 'number' ? input.value : NaN;
  return Number.isInteger(input.kind) && input.kind > 0 ? input.kind : -1;
});

EM_JS(void, ShowPagePlayerState,
      (unsigned clock, int paused, unsigned volume, int muted,
       const unsigned* stepStarts, size_t steps, unsigned end), {
  Module.page.playerState({
    clock: clock,
    paused: paused !== 0,
    volume: volume,
    muted: muted !== 0,
    stepStarts: Array.from(HEAPU32.subarray(stepStarts >> 2,
                                            (stepStarts >> 2) + steps)),
    end: end,
  });
});

// The async form suspends the C++ stack until the promise settles, so callers see an ordinary
// blocking call. Browser callbacks can run meanwhile and may change C++ state before it returns.
EM_ASYNC_JS(void, YieldToPage, (int vsync), {
  await Module.page.yield(vsync !== 0);
});

EM_ASYNC_JS(void, WaitForPageInput, (unsigned most), {
  await Module.page.waitForInput(most);
});

// Both pointers must be valid and aligned to 4 bytes, since the shift drops the low two bits of
// the address.
EM_JS(void, PageScreenSize, (unsigned* width, unsigned* height), {
  const size = Module.page.screenSize();
  HEAPU32[width >> 2] = size[0];
  HEAPU32[height >> 2] = size[1];
});

EM_ASYNC_JS(void, AwaitPageData, (), {
  await Module.page.awaitData();
});

EM_JS(void, StreamPageMusic, (const char* name), {
  Module.page.streamMusic(UTF8ToString(name));
});

// The answer has to be there at once: this is not the async form, and a promise would be truthy
// and so count as success.
EM_JS(int, PlayPageMusic, (int loop), {
  return Module.page.playMusic(loop !== 0) ? 1 : 0;
});

EM_JS(void, StopPageMusic, (), {
  Module.page.stopMusic();
});

EM_JS(int, PausePageMusic, (), {
  return Module.page.pauseMusic() ? 1 : 0;
});

EM_JS(int, ResumePageMusic, (int restart), {
  return Module.page.resumeMusic(restart !== 0) ? 1 : 0;
});

// Script numbers are doubles, so the length comes through unconverted, including the -1 for one
// not yet known.
EM_JS(double, PageMusicLength, (), {
  return Module.page.musicLength();
});

EM_JS(double, PageMusicPosition, (), {
  return Module.page.musicPosition();
});

EM_JS(int, SeekPageMusic, (double seconds), {
  return Module.page.seekMusic(seconds) ? 1 : 0;
});

EM_JS(void, SetPageVolume, (float volume), {
  Module.page.setVolume(volume);
});
// clang-format on

}  // namespace

namespace platform::page {

bool Ask(const char* text) { return AskPage(text) != 0; }

void Tell(const char* caption, const char* text) { TellPage(caption, text); }

void OpenWindow(const char* title, bool fullScreen) {
  OpenPageWindow(title, fullScreen ? 1 : 0);
}

void SetFullScreen(bool fullScreen) { SetPageFullScreen(fullScreen ? 1 : 0); }

bool ShowWindow(bool shown) { return ShowPageWindow(shown ? 1 : 0) != 0; }

void SetTitle(const char* title) { SetPageTitle(title); }

void ShowCursor(bool shown) { ShowPageCursor(shown ? 1 : 0); }

Input TakeInput() {
  // Longer than every name a key message is given for; a longer name cut
  // short matches none of them.
  char key[32] = "";
  // These starting values matter: without a record the script returns before it writes to either.
  int flags = 0;
  double value = 0;
  // An Alt key that repeats gives flags 3, so both tests below hold. A record without a key name
  // leaves the buffer an empty string.
  const int kind = TakePageInput(key, sizeof key, &flags, &value);
  // A kind of -1 is passed on as it is, so a loop that runs until kind 0 goes past a malformed
  // record and still reaches those queued behind it.
  return Input{kind, key, (flags & 1) != 0, (flags & 2) != 0, value};
}

void ShowPlayerState(const PlayerState& state, const ShowOutline& outline) {
  // The vector is lent for the length of this call only; with no steps the page gets an empty
  // list.
  ShowPagePlayerState(state.clock, state.paused ? 1 : 0, state.volume,
                      state.muted ? 1 : 0, outline.stepStarts.data(),
                      outline.stepStarts.size(), outline.end);
}

void Yield(bool vsync) { YieldToPage(vsync ? 1 : 0); }

void WaitForInput(unsigned most) { WaitForPageInput(most); }

// The references are written through their addresses, so both hold the page's numbers on return.
void ScreenSize(unsigned& width, unsigned& height) {
  PageScreenSize(&width, &height);
}

void AwaitData() { AwaitPageData(); }

void StreamMusic(const char* name) { StreamPageMusic(name); }

bool PlayMusic(bool loop) { return PlayPageMusic(loop ? 1 : 0) != 0; }

void StopMusic() { StopPageMusic(); }

bool PauseMusic() { return PausePageMusic() != 0; }

bool ResumeMusic(bool restart) { return ResumePageMusic(restart ? 1 : 0) != 0; }

double MusicLength() { return PageMusicLength(); }

double MusicPosition() { return PageMusicPosition(); }

bool SeekMusic(double seconds) { return SeekPageMusic(seconds) != 0; }

// The range is not checked here; BASS_SetVolume refuses values outside 0 to 1 before they come
// this way.
void SetVolume(float volume) { SetPageVolume(volume); }

}  // namespace platform::page
