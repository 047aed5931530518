// What the browser platform asks of the page it runs in (web/page.js hands
// these over as the module's `page`): the start screen, the canvas, input,
// the frame clock, sound and the control bar's state. The calls marked "waits"
// return only after the page has answered; the module yields to the browser
// meanwhile.
#pragma once

#include <string>

#include "platform/win/PlayerControls.h"

namespace platform::page {

// The start screen with the text and Yes and No buttons; true for Yes.
// The click is also what lets the page play sound. Waits.
bool Ask(const char* text);
// Shows a message that needs no answer.
void Tell(const char* caption, const char* text);

// Shows the canvas, over the whole screen or in the page.
void OpenWindow(const char* title, bool fullScreen);
// The canvas over the whole screen, or back in the page.
void SetFullScreen(bool fullScreen);
// Shows or hides the canvas; true when it was shown before.
bool ShowWindow(bool shown);
void SetTitle(const char* title);
void ShowCursor(bool shown);

// Input the page has seen since the last take, oldest first: a record of
// the kinds of platform/win/PageInput.h, 0 when there is none.
struct Input {
  int kind = 0;
  // For a key: its KeyboardEvent.key value, whether Alt was held, and
  // whether the key was already down (an auto-repeat).
  std::string key;
  bool alt = false;
  bool repeat = false;
  // For a seek or a volume: the number the page gave (NaN for none).
  double value = 0;
};
Input TakeInput();

// The player's state for the page's control bar.
void ShowPlayerState(const PlayerState& state, const ShowOutline& outline);

// Gives the browser its turn: shows what was drawn and handles events. With
// `vsync`, until the display's next frame, else only as long as that takes.
// Waits.
void Yield(bool vsync);
// Gives the browser its turn until input comes (TakeInput has some) or
// `most` milliseconds have passed, whichever is first. Waits.
void WaitForInput(unsigned most);

// The screen's size in pixels.
void ScreenSize(unsigned& width, unsigned& height);

// Waits until the show's data is in the module's file system: the page
// fetches it meanwhile, its progress shown, and offers a failed download
// again. Waits.
void AwaitData();

// The music: the sound file of that name beside the page, which the browser
// streams as it plays (this returns at once, before anything has arrived;
// a file that cannot be played leaves the show silent, which the page
// reports), then played from the top, looped or once, and stopped.
void StreamMusic(const char* name);
bool PlayMusic(bool loop);
void StopMusic();
// Pausing holds the music where it is; resuming goes on from there (with
// `restart`, from the top; a stopped one starts again). False when there is
// nothing to pause or resume.
bool PauseMusic();
bool ResumeMusic(bool restart);
// Seconds: the music's length (-1 until the browser knows it) and where it
// plays now (-1 without music), and a move there, playing or paused. Until
// the browser lets it sound, the music keeps the place it would be playing
// at, and starts there when it may.
double MusicLength();
double MusicPosition();
bool SeekMusic(double seconds);
// 0 (silent) to 1.
void SetVolume(float volume);

}  // namespace platform::page
