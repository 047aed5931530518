// Streaming audio on the browser's own: the page decodes the music file's
// bytes, read through the file layer, and plays it. Its output is the
// page's, which the start screen's click lets sound.
#include "platform/win/Bass.h"

#include <cstdio>
#include <string>

#include "platform/web/Page.h"
#include "platform/win/FileSystem.h"
#include "platform/win/StreamBytes.h"

namespace {

using platform::kNoStreamPosition;

// Implements the BASS calls on the page's single music player, with all state in one shared
// Output. BASS_Init opens it, BASS_StreamCreateFile reads and decodes a file, and the stream calls
// check their handle before they reach the page. Every created stream gets handle 1, so a new
// stream replaces the old one and an old handle then refers to the new music. Callers give and get
// positions in bytes, while the page works in seconds; the frequency from BASS_Init converts
// between them.
struct Output {
  bool open = false;
  int frequency = 0;
  float volume = 1.0f;
  bool music = false;
};

Output& TheOutput() {
  static Output output;
  return output;
}

// Clearing the flag also invalidates handle 1, since IsStream tests it; with no music loaded the
// page is not called.
void FreeMusic() {
  Output& output = TheOutput();
  if (output.music) {
    platform::page::StopMusic();
    output.music = false;
  }
}

// The one stream there is, decoded.
bool IsStream(HSTREAM stream) { return stream == 1 && TheOutput().music; }

void Report(const char* file, const std::string& reason) {
  std::fprintf(stderr, "demo: no music from \"%s\": %s\n",
               platform::ResolvePath(file).c_str(), reason.c_str());
}

}  // namespace

DWORD BASS_GetVersion() { return 0x80001; }

BOOL BASS_Init(int, DWORD frequency, DWORD, HWND) {
  Output& output = TheOutput();
  // A repeated call while open succeeds but keeps the first frequency and the current volume.
  if (output.open) return TRUE;
  output.open = true;
  output.frequency = static_cast<int>(frequency);
  output.volume = 1.0f;
  platform::page::SetVolume(1.0f);
  return TRUE;
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const char* file, DWORD, DWORD, DWORD) {
  Output& output = TheOutput();
  // Refused before FreeMusic, so a call with these arguments leaves the current music alone.
  if (!output.open || mem || !file) return 0;
  // The old music goes before the new file is read, so a file that fails to read or decode leaves
  // no stream at all.
  FreeMusic();
  const platform::FileContents contents = platform::ReadWholeFile(file);
  if (!contents.ok()) {
    Report(file, contents.error);
    return 0;
  }
  std::string error;
  if (!platform::page::DecodeMusic(contents.bytes.data(), contents.bytes.size(),
                                   error)) {
    Report(file, error);
    return 0;
  }
  // Set only once decoding has succeeded, because this is what makes the returned handle valid.
  output.music = true;
  return 1;
}

BOOL BASS_Start() { return TheOutput().open ? TRUE : FALSE; }

BOOL BASS_StreamPlay(HSTREAM stream, BOOL, DWORD flags) {
  if (!IsStream(stream)) return FALSE;
  return platform::page::PlayMusic((flags & BASS_SAMPLE_LOOP) != 0) ? TRUE
                                                                    : FALSE;
}

BOOL BASS_Free() {
  Output& output = TheOutput();
  if (!output.open) return FALSE;
  FreeMusic();
  output.open = false;
  return TRUE;
}

QWORD BASS_ChannelSeconds2Bytes(HSTREAM stream, double seconds) {
  if (!IsStream(stream)) return 0;
  return platform::SecondsToStreamBytes(seconds, TheOutput().frequency);
}

double BASS_ChannelBytes2Seconds(HSTREAM stream, QWORD bytes) {
  if (!IsStream(stream)) return -1;
  return platform::StreamBytesToSeconds(bytes, TheOutput().frequency);
}

QWORD BASS_ChannelGetLength(HSTREAM stream, DWORD mode) {
  // Only byte positions are supported; other modes get the same answer as an invalid handle.
  if (!IsStream(stream) || mode != BASS_POS_BYTE) return kNoStreamPosition;
  return platform::StreamPosition(platform::page::MusicLength(),
                                  TheOutput().frequency);
}

QWORD BASS_ChannelGetPosition(HSTREAM stream, DWORD mode) {
  if (!IsStream(stream) || mode != BASS_POS_BYTE) return kNoStreamPosition;
  return platform::StreamPosition(platform::page::MusicPosition(),
                                  TheOutput().frequency);
}

BOOL BASS_ChannelSetPosition(HSTREAM stream, QWORD position, DWORD mode) {
  if (!IsStream(stream) || mode != BASS_POS_BYTE) return FALSE;
  // The handle is already checked here, so the conversion cannot return its -1 for a bad stream.
  return platform::page::SeekMusic(BASS_ChannelBytes2Seconds(stream, position))
             ? TRUE
             : FALSE;
}

BOOL BASS_ChannelPause(HSTREAM stream) {
  if (!IsStream(stream)) return FALSE;
  return platform::page::PauseMusic() ? TRUE : FALSE;
}

// A stream that was never played (or has ended) starts from the top.
BOOL BASS_ChannelPlay(HSTREAM stream, BOOL restart) {
  if (!IsStream(stream)) return FALSE;
  return platform::page::ResumeMusic(restart != FALSE) ? TRUE : FALSE;
}

BOOL BASS_SetVolume(float volume) {
  Output& output = TheOutput();
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!output.open || !(volume >= 0 && volume <= 1)) return FALSE;
  output.volume = volume;
  platform::page::SetVolume(volume);
  return TRUE;
}

float BASS_GetVolume() {
  const Output& output = TheOutput();
  // -1 lies outside the accepted range of 0 to 1, so it cannot be mistaken for a volume.
  return output.open ? output.volume : -1.0f;
}
