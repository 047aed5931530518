// The music output on the browser's own audio: the page decodes the music
// file's bytes and plays it. Its output is the page's, which the start
// screen's click lets sound.
#pragma once

#include "platform/win/WindowBackend.h"

namespace platform {

class PageMusic final : public MusicOutput {
 public:
  bool Open(int frequency) override;
  void Close() override;
  bool Load(const std::string& path, std::string& error) override;
  void Unload() override;
  bool Play(bool loop) override;
  bool Pause() override;
  bool Resume(bool restart) override;
  double Length() override;
  double Position() override;
  bool Seek(double seconds) override;
  void SetVolume(float volume) override;
};

}  // namespace platform
