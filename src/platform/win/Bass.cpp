// The streaming-audio calls over the backend's music output: the one stream,
// its handle, the output's frequency and volume, and positions in bytes.
#include "platform/win/Bass.h"

#include <cstdio>
#include <string>

#include "platform/win/FileSystem.h"
#include "platform/win/StreamBytes.h"
#include "platform/win/WindowBackend.h"

namespace {

using platform::kNoStreamPosition;

// Not 0, which BASS_StreamCreateFile returns for failure. Since the handle is the same for every
// load, an old one refers to whatever stream is loaded now.
constexpr HSTREAM kTheStream = 1;

// The frequency is the one given to BASS_Init and is what turns seconds into bytes and back.
struct Output {
  bool open = false;
  int frequency = 0;
  float volume = 1.0f;
  bool music = false;  // a stream is loaded
};

Output& TheOutput() {
  static Output output;
  return output;
}

platform::MusicOutput& Music() { return platform::TheWindowBackend().music(); }

// The flag makes a repeated call harmless: Unload runs once for each successful load.
void FreeMusic() {
  Output& output = TheOutput();
  if (output.music) {
    Music().Unload();
    output.music = false;
  }
}

// The one stream there is, loaded.
bool IsStream(HSTREAM stream) {
  return stream == kTheStream && TheOutput().music;
}

BOOL Answer(bool done) { return done ? TRUE : FALSE; }

}  // namespace

DWORD BASS_GetVersion() { return 0x80001; }

BOOL BASS_Init(int, DWORD frequency, DWORD, HWND) {
  Output& output = TheOutput();
  // A second call keeps the first settings: after 44100, a call with 48000 succeeds but positions
  // are still counted at 44100.
  if (output.open) return TRUE;
  // Nothing is recorded until the output has opened, so a failed call can simply be tried again.
  if (!Music().Open(static_cast<int>(frequency))) return FALSE;
  output.open = true;
  output.frequency = static_cast<int>(frequency);
  output.volume = 1.0f;
  Music().SetVolume(1.0f);
  return TRUE;
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const char* file, DWORD, DWORD, DWORD) {
  if (!TheOutput().open || mem || !file) return 0;
  // The old stream goes before the new one is tried, so after a failed load there is none and the
  // old handle is refused.
  FreeMusic();
  const std::string path = platform::ResolvePath(file);
  std::string error;
  if (!Music().Load(path, error)) {
    std::fprintf(stderr, "demo: no music from \"%s\": %s\n", path.c_str(),
                 error.c_str());
    return 0;
  }
  TheOutput().music = true;
  return kTheStream;
}

BOOL BASS_Start() { return Answer(TheOutput().open); }

BOOL BASS_StreamPlay(HSTREAM stream, BOOL, DWORD flags) {
  if (!IsStream(stream)) return FALSE;
  return Answer(Music().Play((flags & BASS_SAMPLE_LOOP) != 0));
}

BOOL BASS_Free() {
  Output& output = TheOutput();
  if (!output.open) return FALSE;
  // The music is unloaded while the output is still open, and only then is the output closed.
  FreeMusic();
  Music().Close();
  output.open = false;
  return TRUE;
}

// At 44100 Hz and 4 bytes a frame, one second is 176400 bytes. A bad handle gives 0 here, not
// kNoStreamPosition as in the calls that ask for a length or position.
QWORD BASS_ChannelSeconds2Bytes(HSTREAM stream, double seconds) {
  if (!IsStream(stream)) return 0;
  return platform::SecondsToStreamBytes(seconds, TheOutput().frequency);
}

double BASS_ChannelBytes2Seconds(HSTREAM stream, QWORD bytes) {
  if (!IsStream(stream)) return -1;
  return platform::StreamBytesToSeconds(bytes, TheOutput().frequency);
}

QWORD BASS_ChannelGetLength(HSTREAM stream, DWORD mode) {
  if (!IsStream(stream) || mode != BASS_POS_BYTE) return kNoStreamPosition;
  return platform::StreamPosition(Music().Length(), TheOutput().frequency);
}

QWORD BASS_ChannelGetPosition(HSTREAM stream, DWORD mode) {
  if (!IsStream(stream) || mode != BASS_POS_BYTE) return kNoStreamPosition;
  return platform::StreamPosition(Music().Position(), TheOutput().frequency);
}

BOOL BASS_ChannelSetPosition(HSTREAM stream, QWORD position, DWORD mode) {
  if (!IsStream(stream) || mode != BASS_POS_BYTE) return FALSE;
  // The handle has been checked above, so the conversion cannot give its -1 for a bad stream.
  return Answer(Music().Seek(BASS_ChannelBytes2Seconds(stream, position)));
}

BOOL BASS_ChannelPause(HSTREAM stream) {
  return Answer(IsStream(stream) && Music().Pause());
}

BOOL BASS_ChannelPlay(HSTREAM stream, BOOL restart) {
  return Answer(IsStream(stream) && Music().Resume(restart != FALSE));
}

BOOL BASS_SetVolume(float volume) {
  Output& output = TheOutput();
  // The range is tested in this negated form so that NaN is refused too: every comparison with it
  // is false.
  if (!output.open || !(volume >= 0 && volume <= 1)) return FALSE;
  output.volume = volume;
  Music().SetVolume(volume);
  return TRUE;
}

float BASS_GetVolume() {
  const Output& output = TheOutput();
  // -1 lies outside the volume range, so a closed output cannot be mistaken for a silent one.
  return output.open ? output.volume : -1.0f;
}
