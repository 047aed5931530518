// The streaming-audio calls the music player is written against: one output
// on the default device, one looping music stream (SDL_mixer natively).
#pragma once

#include "platform/base/BaseTypes.h"

using HSTREAM = DWORD;

constexpr DWORD BASS_SAMPLE_LOOP = 4;

// The version this stand-in answers with: the one the player expects.
DWORD BASS_GetVersion();
// device -1: the default output; falls back to SDL's dummy driver where no
// sound card exists, so the show keeps its sound path. Non-zero on success.
BOOL BASS_Init(int device, DWORD frequency, DWORD flags, HWND window);
// A stream from a file by show name (mem must be FALSE); 0 on failure, with
// the reason on stderr.
HSTREAM BASS_StreamCreateFile(BOOL mem, const char* file, DWORD offset,
                              DWORD length, DWORD flags);
BOOL BASS_Start();
// Plays from the top; with BASS_SAMPLE_LOOP, again from the top at its end.
BOOL BASS_StreamPlay(HSTREAM stream, BOOL flush, DWORD flags);
// Stops and frees everything; a second call does nothing.
BOOL BASS_Free();
