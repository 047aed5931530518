// A 3D step of the show: one scene loaded from a .3d file, an optional
// backdrop picture behind it, and optional black and white pictures for the
// fade variants. Each frame clears the screen to opaque blue, draws the
// backdrop and has the scene animate and draw itself at the given time. The
// part hands the time to the scene unchanged; the director's formulas turn
// the show clock into it.
#pragma once

#include <memory>

#include "engine/resources/Sprite2D.h"
#include "engine/scene/Scene3D.h"
#include "parts/DemoPart.h"

class ScenePart : public DemoPart {
 public:
  explicit ScenePart(IDirect3DDevice8* device);
  // Makes the backdrop picture at once.
  ScenePart(IDirect3DDevice8* device, const char* backdropFile);

  // Loaders: each sets the loaded flag (Load first of all, the others after
  // making their overlay pictures) and then loads the scene. Each makes the
  // overlays its render partner draws.
  int Load(IDirect3DDevice8* device, const char* fileName);
  int LoadWithBlack(IDirect3DDevice8* device, const char* fileName);
  int Release();
  int LoadFadeOutBlack(IDirect3DDevice8* device, const char* fileName);
  int LoadFadeOutWhite(IDirect3DDevice8* device, const char* fileName);
  int LoadFadeInBlack(IDirect3DDevice8* device, const char* fileName);
  int LoadFadeInWhite(IDirect3DDevice8* device, const char* fileName);
  int LoadFadeBlack(IDirect3DDevice8* device, const char* fileName);
  int LoadFadeWhite(IDirect3DDevice8* device, const char* fileName);
  int LoadFadeBlackWhite(IDirect3DDevice8* device, const char* fileName);
  int LoadFadeWhiteBlack(IDirect3DDevice8* device, const char* fileName);

  // Renderers. A falling overlay fades in from its colour while time < 255;
  // a rising one fades out to it from fadeStart (alpha modulo 256). When both
  // apply, the falling one is drawn first.
  int Render(IDirect3DDevice8* device, int time);
  int RenderSceneOnly(IDirect3DDevice8* device, int time);
  int RenderFadeOutBlack(IDirect3DDevice8* device, int time, int fadeStart);
  int RenderFadeOutWhite(IDirect3DDevice8* device, int time, int fadeStart);
  int RenderFadeInBlack(IDirect3DDevice8* device, int time);
  int RenderFadeInWhite(IDirect3DDevice8* device, int time);
  int RenderFadeBlack(IDirect3DDevice8* device, int time, int fadeStart);
  int RenderFadeWhite(IDirect3DDevice8* device, int time, int fadeStart);
  int RenderFadeBlackWhite(IDirect3DDevice8* device, int time, int fadeStart);
  int RenderFadeWhiteBlack(IDirect3DDevice8* device, int time, int fadeStart);

  bool GetFlag() const { return flag_; }
  void SetFlag(bool flag) { flag_ = flag; }
  float GetValue1() const { return value1_; }
  void SetValue1(float value) { value1_ = value; }
  float GetValue2() const { return value2_; }
  void SetValue2(float value) { value2_ = value; }
  int GetNumber() const { return number_; }
  void SetNumber(int number) { number_ = number; }

  Scene3D* scene() const { return scene_.get(); }

 private:
  enum class Overlays { Black, White, WhiteThenBlack };
  int LoadWithOverlays(IDirect3DDevice8* device, const char* fileName,
                       Overlays overlays);
  void LoadScene(IDirect3DDevice8* device, const char* fileName);
  // Overlays over the finished frame; either picture may be absent.
  int RenderWithOverlays(IDirect3DDevice8* device, int time, Sprite2D* falling,
                         Sprite2D* rising, int fadeStart);

  std::unique_ptr<Scene3D> scene_;
  std::unique_ptr<Sprite2D> backdrop_;
  std::unique_ptr<Sprite2D> blackPicture_;
  std::unique_ptr<Sprite2D> whitePicture_;
  bool flag_ = false;
  float value1_ = 0;
  float value2_ = 0;
  int number_ = 0;
};
