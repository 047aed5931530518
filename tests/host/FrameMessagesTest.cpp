// What the host says about the frames a backend made.
#include "host/FrameMessages.h"

#include <gtest/gtest.h>

TEST(FrameMessages, FewerSamplesAndVerboseLines) {
  platform::FrameReport frame;
  frame.size = {1920, 1080};
  frame.pictureWidth = 1440;
  frame.pictureHeight = 1080;
  frame.renderer = "llvmpipe";
  // The second argument asks for the verbose line; without it only a shortfall in samples is worth
  // a message, and none was asked for here.
  EXPECT_EQ(FrameMessages(frame, false), "") << "nothing to say";
  EXPECT_EQ(FrameMessages(frame, true),
            "demo: frames of 1920 x 1080 pixels (the picture 1440 x 1080), 1 "
            "sample per pixel, drawn by llvmpipe\n");

  // The shortfall comes first, then the verbose line, which now says "samples" in the plural.
  frame.askedSamples = 16;
  frame.samples = 8;
  frame.fewerSamples = "the driver offers at most 8 samples per pixel";
  EXPECT_EQ(FrameMessages(frame, true),
            "demo: --msaa 16: the driver offers at most 8 samples per pixel; "
            "frames are drawn with 8\n"
            "demo: frames of 1920 x 1080 pixels (the picture 1440 x 1080), 8 "
            "samples per pixel, drawn by llvmpipe\n");
  // Zero samples means no multisampling, so the ending changes from "with 8" to "without it". The
  // message appears although verbose is off.
  frame.samples = 0;
  frame.fewerSamples = "the driver offers no multisampling";
  EXPECT_EQ(FrameMessages(frame, false),
            "demo: --msaa 16: the driver offers no multisampling; frames are "
            "drawn without it\n");
}
