// The music output on the browser's own audio: the page decodes the music
// file's bytes and plays it. Its output is the page's, which the start
// screen's click lets sound.
#pragma once

#include "platform/web/Page.h"
#include "platform/win/FileSystem.h"
#include "platform/win/WindowBackend.h"

namespace platform {

class PageMusic final : public MusicOutput {
 public:
  bool Open(int) override { return true; }
  void Close() override {}
  bool Load(const std::string& path, std::string& error) override {
    const FileContents contents = ReadFileAtPath(path);
    if (!contents.ok()) {
      error = contents.error;
      return false;
    }
    return page::DecodeMusic(contents.bytes.data(), contents.bytes.size(),
                             error);
  }
  void Unload() override { page::StopMusic(); }
  bool Play(bool loop) override { return page::PlayMusic(loop); }
  bool Pause() override { return page::PauseMusic(); }
  bool Resume(bool restart) override { return page::ResumeMusic(restart); }
  double Length() override { return page::MusicLength(); }
  double Position() override { return page::MusicPosition(); }
  bool Seek(double seconds) override { return page::SeekMusic(seconds); }
  void SetVolume(float volume) override { page::SetVolume(volume); }
};

}  // namespace platform
