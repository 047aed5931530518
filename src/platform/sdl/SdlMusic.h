// The music output on SDL_mixer.
#pragma once

#include "platform/win/WindowBackend.h"

struct _Mix_Music;

namespace platform {

class SdlMusic final : public MusicOutput {
 public:
  // Falls back to SDL's dummy audio driver where no sound card exists, so
  // the show keeps its sound path.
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

 private:
  _Mix_Music* music_ = nullptr;
  int loops_ = 1;  // of the last Play
};

}  // namespace platform
