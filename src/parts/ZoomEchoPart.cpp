// The zoom echo step.
#include "parts/ZoomEchoPart.h"

#include <cmath>

namespace {

// Draws black, then sixteen copies of one picture whose sizes pulse with two phases, then an
// opening picture that fades out. Each frame starts from the stored phases and moves them on
// afterwards, by the clock time since the last frame.
constexpr int kLayers = 16;
constexpr int kFadeEnd = 2511;  // the opening picture is gone from here on

}  // namespace

int ZoomEchoPart::Load(IDirect3DDevice8* device) {
  layerPicture_ = MakeShowPicture("data\\back002.jpg", device);
  blackPicture_ = MakeShowPicture("data\\black.jpg", device);
  fadingPicture_ = MakeShowPicture("data\\loadscreen.jpg", device);
  fadingPicture_->SetColor(0, 255, 255, 255);
  phaseA_ = 0;
  phaseB_ = 0;
  SetLoaded(true);
  return 0;
}

int ZoomEchoPart::Release() {
  layerPicture_.reset();
  blackPicture_.reset();
  fadingPicture_.reset();
  return 0;
}

int ZoomEchoPart::Render(int clock) {
  blackPicture_->Draw();
  float a = phaseA_;
  float b = phaseB_;
  // The phases step on in locals, so that each copy trails the last in the pulse without moving
  // the stored ones. Opacity falls from 64 for the first copy to 4 for the sixteenth.
  for (int layer = 0; layer < kLayers; ++layer) {
    // s in [1.3, 2.7]; the position keeps the 800 x 600 picture, scaled by
    // s, centred on the screen centre.
    const float s = static_cast<float>(
        std::sin(0.7 * static_cast<double>(b) + 0.3 * static_cast<double>(a)) *
            0.7 +
        1.0 + 1.0);
    layerPicture_->SetPosition((800 - 800 * s) * 0.5f, (600 - 600 * s) * 0.5f);
    layerPicture_->SetRotationCenter(400.0f, 300.0f);
    layerPicture_->SetScale(s, s);
    layerPicture_->SetColor(64 - 4 * layer, 255, 255, 255);
    layerPicture_->Draw();
    a = static_cast<float>(a + 0.03);
    b = static_cast<float>(b + 0.05);
  }
  const int elapsed = clock - lastTime_;
  phaseA_ = static_cast<float>(phaseA_ + elapsed * 0.002);
  phaseB_ = static_cast<float>(phaseB_ + elapsed * 0.004);
  if (clock < kFadeEnd) {
    // Halving stretches the fade: clock 2001 gives 255, clock 2509 gives 1.
    fadingPicture_->SetColor((kFadeEnd - clock) / 2, 255, 255, 255);
    fadingPicture_->Draw();
  }
  lastTime_ = clock;
  return 0;
}
