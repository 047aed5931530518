// Where captured frames go: a video file through an encoder, or a folder of
// pictures. A sink dropped without Commit leaves nothing under its final
// name(s) that is not complete.
#pragma once

#include <string>

#include "platform/d3d/FrameView.h"

class FrameSink {
 public:
  virtual ~FrameSink() = default;

  // Takes the next frame. False, with the reason in `error`, when it cannot.
  virtual bool Write(const FrameView& frame, std::string& error) = 0;
  // Completes the output under its final name. False, with the reason in
  // `error`, when that fails.
  virtual bool Commit(std::string& error) = 0;
  // What the output is called, for messages.
  virtual std::string Name() const = 0;
};
