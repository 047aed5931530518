// The streaming-audio calls the music player is written against: one output
// on the default device, one looping music stream (written once over the
// backend's MusicOutput: platform/win/WindowBackend.h).
#pragma once

#include "platform/base/BaseTypes.h"

using HSTREAM = DWORD;
using QWORD = std::uint64_t;

constexpr DWORD BASS_SAMPLE_LOOP = 4;
constexpr DWORD BASS_POS_BYTE = 0;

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

// Positions are bytes of the decoded stream at the output's rate (16-bit
// stereo: 4 bytes a sample frame); mode must be BASS_POS_BYTE.
QWORD BASS_ChannelSeconds2Bytes(HSTREAM stream, double seconds);
double BASS_ChannelBytes2Seconds(HSTREAM stream, QWORD bytes);
// The stream's length; (QWORD)-1 when it cannot be told.
QWORD BASS_ChannelGetLength(HSTREAM stream, DWORD mode);
// Where the stream plays now (its own count, not what has reached the
// speakers); (QWORD)-1 when it cannot be told.
QWORD BASS_ChannelGetPosition(HSTREAM stream, DWORD mode);
// Moves the stream, playing or paused, to the position.
BOOL BASS_ChannelSetPosition(HSTREAM stream, QWORD position, DWORD mode);
// Pauses the stream where it is; BASS_ChannelPlay without restart goes on
// from there (with restart: from the top).
BOOL BASS_ChannelPause(HSTREAM stream);
BOOL BASS_ChannelPlay(HSTREAM stream, BOOL restart);
// The output's volume, 0 (silent) to 1 (full, as it starts).
BOOL BASS_SetVolume(float volume);
float BASS_GetVolume();
