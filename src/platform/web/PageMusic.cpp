// The music decoded and played by the page.
#include "platform/web/PageMusic.h"

#include "platform/web/Page.h"
#include "platform/win/FileSystem.h"

namespace platform {

// The page owns the audio output, so the frequency is ignored and there is nothing for Close to
// undo.
bool PageMusic::Open(int) { return true; }

void PageMusic::Close() {}

bool PageMusic::Load(const std::string& path, std::string& error) {
  const FileContents contents = ReadFileAtPath(path);
  // A failed read ends the load before the page is asked for anything, and the reader's own reason
  // goes to the caller.
  if (!contents.ok()) {
    error = contents.error;
    return false;
  }
  return page::DecodeMusic(contents.bytes.data(), contents.bytes.size(), error);
}

// Unloading only stops the music.
void PageMusic::Unload() { page::StopMusic(); }

bool PageMusic::Play(bool loop) { return page::PlayMusic(loop); }

bool PageMusic::Pause() { return page::PauseMusic(); }

bool PageMusic::Resume(bool restart) { return page::ResumeMusic(restart); }

double PageMusic::Length() { return page::MusicLength(); }

double PageMusic::Position() { return page::MusicPosition(); }

bool PageMusic::Seek(double seconds) { return page::SeekMusic(seconds); }

void PageMusic::SetVolume(float volume) { page::SetVolume(volume); }

}  // namespace platform
