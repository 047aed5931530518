// The director: called once per pass of the main loop, it derives the show
// clock from the timer, opens the frame, runs the current step of the
// schedule (creating, loading, rendering and ending its part, and drawing
// the step's overlays), and closes and presents the frame.
#pragma once

#include <memory>

#include "timeline/Schedule.h"
#include "timeline/SharedResources.h"

class Director {
 public:
  explicit Director(SharedResources& show) : show_(show) {}

  void Frame();
  // The show clock the next frame would have if it ran now; 0 before the
  // first frame.
  ShowClock NextClock() const;
  // The show clock of a frame that reads `timerNow` from the timer, once the
  // show has started.
  ShowClock ClockAt(DWORD timerNow) const;
  // Whether a frame has run since the start or the last Restart.
  bool started() const { return showStart_ != 0; }
  // The next frame takes the timer as the show's start again (the step and
  // the parts are the host's to put back).
  void Restart() { showStart_ = 0; }

  ShowClock showClock() const { return showClock_; }
  int partTime() const { return partTime_; }

 private:
  void RunStep();
  template <class Part, class Make, class Load, class Render>
  void RunPartStep(std::unique_ptr<Part>& part, Make make, Load load,
                   Render render);
  void RunSceneStep(int step);
  void RunEndPicture();
  void DrawOverlays(const StepTiming& timing);
  void DrawStrip();
  Sprite2D* OverlayPicture(Overlay overlay) const;

  SharedResources& show_;
  unsigned showStart_ = 0;
  ShowClock showClock_ = 0;
  int partTime_ = 0;
};
