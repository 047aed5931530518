// The frame messages.
#include "host/FrameMessages.h"

#include <algorithm>

// Builds the text from two independent parts: a line when the frame report carries a reason for
// having fewer samples, and a line describing the frame when verbose is set.
std::string FrameMessages(const platform::FrameReport& frame, bool verbose) {
  std::string text;
  if (!frame.fewerSamples.empty()) {
    text += "demo: --msaa " + std::to_string(frame.askedSamples) + ": " +
            frame.fewerSamples + "; frames are drawn ";
    // Both 0 and 1 mean no multisampling: 4 reads "with 4", 1 reads "without it".
    text += frame.samples > 1 ? "with " + std::to_string(frame.samples)
                              : std::string("without it");
    text += "\n";
  }
  if (verbose) {
    // A count of 0 is shown as "1 sample", since a pixel is still drawn once.
    const unsigned samples = std::max(frame.samples, 1u);
    text += "demo: frames of " + std::to_string(frame.size.width) + " x " +
            std::to_string(frame.size.height) + " pixels (the picture " +
            std::to_string(frame.pictureWidth) + " x " +
            std::to_string(frame.pictureHeight) + "), " +
            std::to_string(samples) + " sample" + (samples > 1 ? "s" : "") +
            " per pixel, drawn by " + frame.renderer + "\n";
  }
  return text;
}
