// Golden picture comparison and the pictures kept for approval.
#include "GoldenImage.h"

#include <algorithm>
#include <filesystem>

#include "ColorDistance.h"
#include "platform/d3d/DeviceState.h"
#include "platform/d3dx/PngFile.h"

namespace test_support {
namespace {

// Compares a frame with its approved picture pixel by pixel and passes it while few enough pixels
// are too far off. The approved picture is read from the source tree; a frame that fails is
// written to the build tree, so a test run never changes what is approved. A frame of the wrong
// size is turned away first and not kept.
std::filesystem::path ApprovedPath(const std::string& name) {
  return std::filesystem::path(SHOW_SOURCE_DIR) / "tests" / "golden" /
         (name + ".png");
}

std::filesystem::path PendingPath(const std::string& name) {
  return std::filesystem::path(SHOW_BINARY_DIR) / "golden-out" /
         (name + ".png");
}

// Keeps the frame for approval; the message tells how to approve it.
std::string KeepForApproval(const std::string& name,
                            const std::vector<std::uint32_t>& frame) {
  const std::filesystem::path pending = PendingPath(name);
  // A folder that cannot be made is not reported here; WritePng then fails and its error goes into
  // the message.
  std::error_code ignored;
  std::filesystem::create_directories(pending.parent_path(), ignored);
  std::string error;
  if (!WritePng(pending.string(), kFrameWidth, kFrameHeight, frame.data(),
                &error)) {
    return "; the frame could not be kept: " + error;
  }
  return "; the frame is in " + pending.string() +
         " (after a look: scripts/approve-golden.sh " + name + ")";
}

}  // namespace

testing::AssertionResult MatchesGolden(const std::string& name,
                                       const std::vector<std::uint32_t>& frame,
                                       GoldenTolerance tolerance) {
  // Both the PNG writer and the loop below rely on this pixel count.
  if (frame.size() != std::size_t{kFrameWidth} * kFrameHeight) {
    return testing::AssertionFailure() << name << ": no frame to compare";
  }
  unsigned width = 0, height = 0;
  std::vector<std::uint32_t> approved;
  std::string error;
  if (!ReadPng(ApprovedPath(name).string(), &width, &height, &approved,
               &error)) {
    return testing::AssertionFailure()
           << name << ": no approved picture (" << error << ")"
           << KeepForApproval(name, frame);
  }
  // Has to come before the loop, which indexes `approved` by the frame's size.
  if (width != kFrameWidth || height != kFrameHeight) {
    return testing::AssertionFailure()
           << name << ": the approved picture is " << width << " x " << height
           << KeepForApproval(name, frame);
  }
  std::size_t outliers = 0;
  int worst = 0;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const int distance = ColorDistance(frame[i], approved[i]);
    // Only for the message; a single pixel far off does not fail the frame.
    worst = std::max(worst, distance);
    if (distance > tolerance.channel) ++outliers;
  }
  // An 800 x 600 frame has 480000 pixels, so the default share of 0.002 allows about 960 outliers.
  // A pixel at exactly the channel tolerance is not one.
  const double share =
      static_cast<double>(outliers) / static_cast<double>(frame.size());
  if (share > tolerance.outlierShare) {
    return testing::AssertionFailure()
           << name << ": " << outliers << " pixels differ by more than "
           << tolerance.channel << " (worst " << worst << ")"
           << KeepForApproval(name, frame);
  }
  return testing::AssertionSuccess();
}

}  // namespace test_support
