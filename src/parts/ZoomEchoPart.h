// The zoom echo: one picture drawn sixteen times over black, centred, each
// copy enlarged by a pulsing factor and fainter than the one before, while
// the opening's picture fades out on top.
#pragma once

#include <memory>

#include "engine/resources/Sprite2D.h"
#include "parts/DemoPart.h"

class ZoomEchoPart : public DemoPart {
 public:
  ZoomEchoPart() = default;

  int Load(IDirect3DDevice8* device);
  int Release();
  // clock: the show clock in hundredths of a second.
  int Render(int clock);

  float phaseA() const { return phaseA_; }
  float phaseB() const { return phaseB_; }

 private:
  std::unique_ptr<Sprite2D> layerPicture_;
  std::unique_ptr<Sprite2D> blackPicture_;
  std::unique_ptr<Sprite2D> fadingPicture_;
  int lastTime_ = 0;
  float phaseA_ = 0;
  float phaseB_ = 0;
};
