// The virtual clock, the message queue and the bounded directory call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win/Clock.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

// These tests check the Windows-style calls for time, messages, the current directory and message
// boxes by their return values and output. The clock and message box tests switch process-wide
// settings and put them back at the end, since later tests in the same process read them too.
TEST(VirtualClock, AdvancesExactlyPerFinishedFrame) {
  platform::CurrentSettings().virtualFps = 60;
  const DWORD start = timeGetTime();
  EXPECT_NE(start, 0u) << "0 means 'not taken yet' to callers";
  EXPECT_EQ(timeGetTime(), start) << "no frame finished, no time passed";
  for (int frame = 0; frame < 60; ++frame) platform::FinishVirtualFrame();
  EXPECT_EQ(timeGetTime() - start, 1000u) << "60 frames at 60 fps, no drift";
  // 61 frames last 1016.67 ms, cut to 1016; adding a whole 16 ms per frame would have given only
  // 960 after 60.
  platform::FinishVirtualFrame();
  EXPECT_EQ(timeGetTime() - start, 1016u) << "whole milliseconds";
  platform::CurrentSettings().virtualFps.reset();
}

TEST(MessageQueue, QuitCanBeLookedAtAndIsTakenOnce) {
  // Messages left from earlier would be taken before the quit, so the queue is emptied first.
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  PostQuitMessage(3);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, WM_QUIT);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 3u);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST(CurrentDirectory, NeverWritesPastTheBuffer) {
  const DWORD needed = GetCurrentDirectoryA(0, nullptr);
  ASSERT_GT(needed, 1u);
  std::string small(needed - 1, '#');
  // The mark sits just past the size passed below, so a write one byte too far would change it.
  small.push_back('!');
  EXPECT_EQ(GetCurrentDirectoryA(needed - 1, small.data()), needed);
  EXPECT_EQ(small.back(), '!');
  std::string exact(needed, '#');
  // On success the count leaves out the terminating null, which the size needed includes.
  EXPECT_EQ(GetCurrentDirectoryA(needed, exact.data()), needed - 1);
  EXPECT_EQ(std::strlen(exact.c_str()), needed - 1);
}

TEST(MessageBox, WithoutADisplayAnswersNoAndReportsErrors) {
  platform::CurrentSettings().headless = true;
  EXPECT_EQ(MessageBoxA(nullptr, "Fullscreen?", "Fullscreen?", MB_YESNO), IDNO);
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxA(nullptr, "Cannot init DirectX!", "Error!", MB_OK),
            IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error! Cannot init DirectX!\n");
  platform::CurrentSettings().headless = false;
}
