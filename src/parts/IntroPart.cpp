// The opening step.
#include "parts/IntroPart.h"

namespace {

// Alpha through SetColor, which keeps the low 8 bits.
void SetAlpha(Sprite2D& picture, int alpha) {
  picture.SetColor(alpha, 255, 255, 255);
}

// One logo sequence: a 256 x 256 logo that, for t strictly inside
// (start, start + 128), is scaled by e and placed so that its centre stays on
// the screen centre (x + 128e = 400, y + 128e = 300).
struct LogoSequence {
  int start;
  bool shrinks;  // the first one shrinks into the centre, the others grow
  int anchorX;   // x = 4 * (anchorX - t) for the growing ones
  int anchorY;
};

constexpr int kSequenceLength = 128;

void DrawSequence(Sprite2D& logo, const LogoSequence& sequence, int t) {
  const int end = sequence.start + kSequenceLength;
  if (!(t > sequence.start && t < end)) return;
  const int steps = sequence.shrinks ? end - t : t - sequence.start;
  const float e = static_cast<float>(steps) * 0.03125f;
  const int x = sequence.shrinks ? 4 * t - 3112 : 4 * (sequence.anchorX - t);
  const int y = sequence.shrinks ? 4 * t - 3212 : 4 * (sequence.anchorY - t);
  logo.SetPosition(static_cast<float>(x), static_cast<float>(y));
  logo.SetRotationCenter(128 * e, 128 * e);
  logo.SetScale(e, e);
  SetAlpha(logo, 2 * (end - t));
  logo.Draw();
}

}  // namespace

int IntroPart::Load(IDirect3DDevice8* device) {
  basePicture_ = MakeShowPicture("data\\loadscreen.jpg", device);
  blackPicture_ = MakeShowPicture("data\\black.jpg", device);
  nextPicture_ = MakeShowPicture("data\\back002.jpg", device);
  SetAlpha(*nextPicture_, 0);
  whitePicture_ = MakeShowPicture("data\\white.jpg", device);
  SetAlpha(*whitePicture_, 0);
  logo1_ = MakeShowPicture("data\\prenk.tga", device);
  logo2_ = MakeShowPicture("data\\dosvel.tga", device);
  logo3_ = MakeShowPicture("data\\murt.tga", device);
  logo4_ = MakeShowPicture("data\\kalvo.tga", device);
  SetLoaded(true);
  return 0;
}

int IntroPart::Release() {
  basePicture_.reset();
  blackPicture_.reset();
  nextPicture_.reset();
  whitePicture_.reset();
  logo1_.reset();
  logo2_.reset();
  logo3_.reset();
  logo4_.reset();
  return 0;
}

int IntroPart::Render(int clock) {
  const int t = clock;
  basePicture_->Draw();
  if (t > 2000) SetAlpha(*nextPicture_, (t - 2000) % 256);
  // From t = 255 on the black picture keeps the alpha of the last frame
  // before it: a faint veil that stays for the rest of the step.
  if (t < 255) SetAlpha(*blackPicture_, 255 - t);
  blackPicture_->Draw();
  nextPicture_->Draw();
  if (t > 1500 && t < 1628) {
    SetAlpha(*whitePicture_, 1628 - t);
    whitePicture_->Draw();
  }
  DrawLogos(t);
  return 0;
}

void IntroPart::DrawLogos(int t) {
  DrawSequence(*logo1_, {750, true, 0, 0}, t);
  DrawSequence(*logo2_, {1050, false, 1150, 1125}, t);
  DrawSequence(*logo3_, {1150, false, 1250, 1225}, t);
  DrawSequence(*logo4_, {1250, false, 1350, 1325}, t);
  DrawSequence(*logo1_, {1350, false, 1450, 1425}, t);
}
