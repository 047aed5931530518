// The music output on the browser's own audio: the page streams the music
// file from beside itself (the data package holds no sound) and plays it.
// Its output is the page's, which a click or a key lets sound.
#pragma once

#include <filesystem>

#include "platform/web/Page.h"
#include "platform/win/WindowBackend.h"

namespace platform {

class PageMusic final : public MusicOutput {
 public:
  bool Open(int) override { return true; }
  void Close() override {}
  // A file of the data folder is found beside the page by its name.
  bool Load(const std::string& path, std::string&) override {
    page::StreamMusic(std::filesystem::path(path).filename().c_str());
    return true;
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
