// One frame of the show.
#include "timeline/Director.h"

#include "platform/win/Win.h"
#include "timeline/StepStates.h"

namespace {

// Turns the timer into pictures, one schedule step per frame. Frame fixes the show clock before
// anything is drawn, and RunStep picks the step from show_.showState, which the steps themselves
// move on when their end clock has passed. The schedule supplies each step's end, local time and
// overlays, while the parts and overlay pictures belong to the shared resources. Rendering and
// overlays both read partTime_, so it must be set before either runs.
constexpr int kCullStep = 15;
constexpr int kMetaballsStep = 2;
constexpr int kStripX = 64;
constexpr int kStripHeight = 512;

}  // namespace

void Director::Frame() {
  // Zero means not started. The start is taken before NextClock, which answers 0 as long as there
  // is none.
  if (showStart_ == 0) showStart_ = timeGetTime();
  showClock_ = NextClock();
  show_.device->BeginScene();
  RunStep();
  show_.device->EndScene();
  show_.device->Present(nullptr, nullptr, nullptr, nullptr);
}

ShowClock Director::NextClock() const {
  if (showStart_ == 0) return 0;
  return ClockAt(timeGetTime());
}

ShowClock Director::ClockAt(DWORD timerNow) const {
  // The subtraction is unsigned, so it survives a wrap of the timer: a start of 0xFFFFFF00 and a
  // reading of 0x100 are 512 ms apart, clock 51.
  return (timerNow - showStart_) / 10;
}

void Director::RunStep() {
  IDirect3DDevice8* device = show_.device;
  const int step = show_.showState;
  switch (step) {
    case 0:
      RunPartStep(
          show_.intro, [] { return std::make_unique<IntroPart>(); },
          [device](IntroPart& part) { part.Load(device); },
          [this](IntroPart& part) {
            part.Render(static_cast<int>(showClock_));
          });
      break;
    case 1:
      RunPartStep(
          show_.zoomEcho, [] { return std::make_unique<ZoomEchoPart>(); },
          [device](ZoomEchoPart& part) { part.Load(device); },
          [this](ZoomEchoPart& part) {
            part.Render(static_cast<int>(showClock_));
          });
      break;
    case kMetaballsStep:
      RunPartStep(
          show_.metaballs, [] { return std::make_unique<MetaballsPart>(); },
          [device](MetaballsPart& part) {
            part.Load(device, "data\\niebo.jpg");
          },
          [this, device](MetaballsPart& part) {
            part.Render(device, partTime_);
          });
      break;
    case kEndPictureStep:
      RunEndPicture();
      break;
    case kQuitStep:
      // The step stays current, so a further frame would post the quit message again.
      PostQuitMessage(0);
      break;
    default:
      // SceneStepOf and the scenes array are indexed without a check of their own, so this range
      // test is what keeps the index valid.
      if (step >= kFirstSceneStep && step <= kLastSceneStep) RunSceneStep(step);
      break;
  }
}

void Director::RunSceneStep(int step) {
  IDirect3DDevice8* device = show_.device;
  const SceneStep& scene = SceneStepOf(step);
  RunPartStep(
      show_.scenes[step - kFirstSceneStep],
      [device, &scene] { return MakeScenePart(device, scene); },
      [device, &scene](ScenePart& part) { part.Load(device, scene.sceneFile); },
      [this, device](ScenePart& part) { part.Render(device, partTime_); });
}

// The protocol every part step follows: create if needed, load if needed,
// and once loaded render, draw the overlays and end the step when the clock
// has passed its end value. A part that does not become loaded keeps its
// step current.
template <class Part, class Make, class Load, class Render>
void Director::RunPartStep(std::unique_ptr<Part>& part, Make make, Load load,
                           Render render) {
  const int step = show_.showState;
  const StepTiming& timing = ScheduleStep(step);
  SetStepStates(*show_.device, step);
  if (!part) part = make();
  if (!part->IsLoaded()) load(*part);
  // Leaving here also skips the overlays, and partTime_ keeps its earlier value.
  if (!part->IsLoaded()) return;

  // The clock was read before any loading, so time spent loading shows only in the next frame. In
  // step 3, clock 7000 gives (7000 - 6500) * 1.8 = 900.
  partTime_ = LocalTime(step, showClock_);
  // Must follow SetStepStates, so that nothing set there replaces this cull mode.
  if (step == kCullStep) {
    show_.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }
  render(*part);
  DrawOverlays(timing);
  // The frame that finds the clock past the end has still drawn this step: step 0 ends at 2000, so
  // a frame at 2001 draws it once more and the next frame runs step 1. After a long delay the
  // steps passed over still get one frame each.
  if (showClock_ > timing.endClock) {
    if (step == kMetaballsStep) {
      show_.device->SetRenderState(D3DRS_LIGHTING, FALSE);
    }
    part->Release();
    part.reset();
    show_.showState = timing.next;
  }
}

void Director::RunEndPicture() {
  const StepTiming& timing = ScheduleStep(kEndPictureStep);
  SetStepStates(*show_.device, kEndPictureStep);
  partTime_ = LocalTime(kEndPictureStep, showClock_);
  // Without a picture the step still runs its overlays and ends on time.
  if (show_.endPicture) show_.endPicture->Draw();
  DrawOverlays(timing);
  if (showClock_ > timing.endClock) {
    show_.endPicture.reset();
    show_.showState = timing.next;
  }
}

// Strip, fade-in, fade-out, in that order.
void Director::DrawOverlays(const StepTiming& timing) {
  if (timing.strip) DrawStrip();
  // The first colour value falls from 255 at local time 0 to 1 at 254, and from 255 on nothing is
  // drawn. The fade is counted in local time, so in step 3, at 1.8 units per clock tick, it is
  // over after 142 ticks.
  if (Sprite2D* fadeIn = OverlayPicture(timing.fadeIn);
      fadeIn && partTime_ < 255) {
    fadeIn->SetColor(255 - partTime_, 255, 255, 255);
    fadeIn->Draw();
  }
  // Overlay::None yields no picture, so the fadeOutFrom of 0 in such rows has no effect.
  if (Sprite2D* fadeOut = OverlayPicture(timing.fadeOut);
      fadeOut && partTime_ >= timing.fadeOutFrom) {
    // Rises by one per unit of local time and wraps after 255. In step 2, which fades from 2550,
    // local time 2800 at the end clock gives 250.
    fadeOut->SetColor((partTime_ - timing.fadeOutFrom) % 256, 255, 255, 255);
    fadeOut->Draw();
  }
}

// The strip scrolls down one pixel per unit of local time and repeats every
// 512 pixels: three copies at r - 512, r and r + 512.
void Director::DrawStrip() {
  Sprite2D* strip = show_.stripSprite.get();
  if (!strip) return;
  // At local time 600, r is 88 and the copies stand at -424, 88 and 600.
  const int r = partTime_ % kStripHeight;
  for (int offset : {-kStripHeight, 0, kStripHeight}) {
    strip->SetPosition(static_cast<float>(kStripX),
                       static_cast<float>(r + offset));
    strip->Draw();
  }
}

// The pointer is borrowed from the shared resources and may be null even for White or Black, so
// callers test it before drawing.
Sprite2D* Director::OverlayPicture(Overlay overlay) const {
  switch (overlay) {
    case Overlay::White:
      return show_.whiteOverlay.get();
    case Overlay::Black:
      return show_.blackOverlay.get();
    case Overlay::None:
      return nullptr;
  }
  return nullptr;
}
