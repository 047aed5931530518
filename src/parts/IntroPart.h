// The opening: a full-screen picture faded in from black, five logo
// sequences shrinking into or growing out of the screen centre, a white
// flash, and the next step's picture held ready.
#pragma once

#include <memory>

#include "engine/resources/Sprite2D.h"
#include "parts/DemoPart.h"

class IntroPart : public DemoPart {
 public:
  IntroPart() = default;

  int Load(IDirect3DDevice8* device);
  int Release();
  // clock: the show clock in hundredths of a second.
  int Render(int clock);

 private:
  void DrawLogos(int t);

  std::unique_ptr<Sprite2D> basePicture_;
  std::unique_ptr<Sprite2D> blackPicture_;
  std::unique_ptr<Sprite2D> nextPicture_;
  std::unique_ptr<Sprite2D> whitePicture_;
  std::unique_ptr<Sprite2D> logo1_;
  std::unique_ptr<Sprite2D> logo2_;
  std::unique_ptr<Sprite2D> logo3_;
  std::unique_ptr<Sprite2D> logo4_;
};
