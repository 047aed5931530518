// The 3D-scene step.
#include "parts/ScenePart.h"

namespace {

constexpr D3DCOLOR kClearColor = 0xFF0000FF;  // opaque blue
constexpr float kNearPlane = 5.0f;
constexpr float kFarPlane = 50000.0f;
constexpr int kFadeLength = 255;

// A missing picture is skipped, so callers need not check which overlays were loaded. White as the
// colour leaves the picture's own colours unchanged; only the alpha varies.
void DrawWithAlpha(Sprite2D* picture, int alpha) {
  if (!picture) return;
  picture->SetColor(alpha, 255, 255, 255);
  picture->Draw();
}

}  // namespace

// Leaves the backdrop empty, so Render draws the scene straight onto the cleared screen.
ScenePart::ScenePart(IDirect3DDevice8*) {}

ScenePart::ScenePart(IDirect3DDevice8* device, const char* backdropFile)
    : backdrop_(MakeShowPicture(backdropFile, device)) {
  SetLoaded(false);
  flag_ = false;
}

// The common tail of every loader. The scene's cameras build their
// projections from the two planes set here, after the file is read.
void ScenePart::LoadScene(IDirect3DDevice8* device, const char* fileName) {
  // On a repeated load the new scene is built first, and the assignment then deletes the previous
  // one.
  scene_ = std::make_unique<Scene3D>();
  scene_->Init(device);
  scene_->Load(device, fileName);
  scene_->farPlane = kFarPlane;
  scene_->nearPlane = kNearPlane;
}

int ScenePart::Load(IDirect3DDevice8* device, const char* fileName) {
  SetLoaded(true);
  LoadScene(device, fileName);
  return 0;
}

// Makes just the pictures that the matching renderer will draw. The two tests exclude rather than
// select, so WhiteThenBlack passes both and gets both pictures, while Black and White each pass
// one.
int ScenePart::LoadWithOverlays(IDirect3DDevice8* device, const char* fileName,
                                Overlays overlays) {
  if (overlays != Overlays::Black) {
    whitePicture_ = MakeShowPicture("data\\white.jpg", device);
  }
  if (overlays != Overlays::White) {
    blackPicture_ = MakeShowPicture("data\\black.jpg", device);
  }
  SetLoaded(true);
  LoadScene(device, fileName);
  return 0;
}

// Makes the black picture only, like the other loaders for black fades.
int ScenePart::LoadWithBlack(IDirect3DDevice8* device, const char* fileName) {
  return LoadWithOverlays(device, fileName, Overlays::Black);
}
int ScenePart::LoadFadeOutBlack(IDirect3DDevice8* device,
                                const char* fileName) {
  return LoadWithOverlays(device, fileName, Overlays::Black);
}
int ScenePart::LoadFadeOutWhite(IDirect3DDevice8* device,
                                const char* fileName) {
  return LoadWithOverlays(device, fileName, Overlays::White);
}
int ScenePart::LoadFadeInBlack(IDirect3DDevice8* device, const char* fileName) {
  return LoadWithOverlays(device, fileName, Overlays::Black);
}
int ScenePart::LoadFadeInWhite(IDirect3DDevice8* device, const char* fileName) {
  return LoadWithOverlays(device, fileName, Overlays::White);
}
int ScenePart::LoadFadeBlack(IDirect3DDevice8* device, const char* fileName) {
  return LoadWithOverlays(device, fileName, Overlays::Black);
}
int ScenePart::LoadFadeWhite(IDirect3DDevice8* device, const char* fileName) {
  return LoadWithOverlays(device, fileName, Overlays::White);
}
// Both pictures are needed, and the same value serves either order: the renderer, not the loader,
// decides which one falls and which one rises.
int ScenePart::LoadFadeBlackWhite(IDirect3DDevice8* device,
                                  const char* fileName) {
  return LoadWithOverlays(device, fileName, Overlays::WhiteThenBlack);
}
int ScenePart::LoadFadeWhiteBlack(IDirect3DDevice8* device,
                                  const char* fileName) {
  return LoadWithOverlays(device, fileName, Overlays::WhiteThenBlack);
}

// Switches the scene's lights off and deletes the pictures. The scene goes
// too: nothing uses it after this, and a 380-second show should not keep
// seventeen of them.
int ScenePart::Release() {
  // Must come before the scene is reset, because the scene itself switches its lights off. The
  // test allows a release without a load, or a second one.
  if (scene_) scene_->DisableLights();
  backdrop_.reset();
  blackPicture_.reset();
  whitePicture_.reset();
  scene_.reset();
  return 0;
}

int ScenePart::Render(IDirect3DDevice8* device, int time) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClearColor,
                1.0f, 0);
  // Goes down before the scene, which is then drawn over it.
  if (backdrop_) backdrop_->Draw();
  return RenderSceneOnly(device, time);
}

// Neither clears nor draws a backdrop: the scene lands on whatever the target and depth buffer
// already hold.
int ScenePart::RenderSceneOnly(IDirect3DDevice8*, int time) {
  if (scene_) scene_->Render(static_cast<float>(time));
  return 0;
}

// The common body of the fade renderers; a null picture switches its half off. With fadeStart
// 1000, the falling picture has alpha 255 at time 0 and 1 at time 254, and is no longer drawn from
// 255 on. The rising one starts at alpha 0 at time 1000 and reaches 255 at time 1255.
int ScenePart::RenderWithOverlays(IDirect3DDevice8* device, int time,
                                  Sprite2D* falling, Sprite2D* rising,
                                  int fadeStart) {
  // The whole frame comes first, since the overlays are blended over the backdrop and the scene
  // together.
  Render(device, time);
  if (falling && time < kFadeLength) DrawWithAlpha(falling, kFadeLength - time);
  if (rising && time >= fadeStart) DrawWithAlpha(rising, time - fadeStart);
  return 0;
}

// Has no falling picture, so the scene shows uncovered until fadeStart.
int ScenePart::RenderFadeOutBlack(IDirect3DDevice8* device, int time,
                                  int fadeStart) {
  return RenderWithOverlays(device, time, nullptr, blackPicture_.get(),
                            fadeStart);
}
int ScenePart::RenderFadeOutWhite(IDirect3DDevice8* device, int time,
                                  int fadeStart) {
  return RenderWithOverlays(device, time, nullptr, whitePicture_.get(),
                            fadeStart);
}
// The 0 for fadeStart is never used, because there is no rising picture.
int ScenePart::RenderFadeInBlack(IDirect3DDevice8* device, int time) {
  return RenderWithOverlays(device, time, blackPicture_.get(), nullptr, 0);
}
int ScenePart::RenderFadeInWhite(IDirect3DDevice8* device, int time) {
  return RenderWithOverlays(device, time, whitePicture_.get(), nullptr, 0);
}
// One picture plays both roles, which works because DrawWithAlpha sets the alpha anew before each
// draw. If the fades overlap, it is drawn twice in a frame: with fadeStart 200, time 220 gives
// alpha 35 and then 20.
int ScenePart::RenderFadeBlack(IDirect3DDevice8* device, int time,
                               int fadeStart) {
  return RenderWithOverlays(device, time, blackPicture_.get(),
                            blackPicture_.get(), fadeStart);
}
int ScenePart::RenderFadeWhite(IDirect3DDevice8* device, int time,
                               int fadeStart) {
  return RenderWithOverlays(device, time, whitePicture_.get(),
                            whitePicture_.get(), fadeStart);
}
// Comes in from black and goes out to white; needs the pictures LoadFadeBlackWhite makes, as an
// absent one just drops its fade.
int ScenePart::RenderFadeBlackWhite(IDirect3DDevice8* device, int time,
                                    int fadeStart) {
  return RenderWithOverlays(device, time, blackPicture_.get(),
                            whitePicture_.get(), fadeStart);
}
// The mirror case: the white picture falls from time 0 and the black one rises from fadeStart.
int ScenePart::RenderFadeWhiteBlack(IDirect3DDevice8* device, int time,
                                    int fadeStart) {
  return RenderWithOverlays(device, time, whitePicture_.get(),
                            blackPicture_.get(), fadeStart);
}
