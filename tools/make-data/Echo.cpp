// Two delay lines that feed each other through a low-pass.
#include "make-data/Echo.h"

#include <vector>

namespace make_data {

// Passes the sound back and forth between two delay lines: the send enters only the left line, and
// each line's filtered output feeds the other, so repeats swap sides.
void ApplyEcho(MixBuffers& mix, const EchoSettings& settings) {
  const long delay = SecondsToFrames(settings.delay);
  std::vector<float> leftLine(delay, 0.0f), rightLine(delay, 0.0f);
  OnePole leftTone, rightTone;
  leftTone.Tune(3500.0f);
  rightTone.Tune(3500.0f);
  long cursor = 0;
  for (long i = 0; i < mix.frames(); ++i) {
    // Both slots are read before either is overwritten, since each write needs the other side's
    // old value.
    const float left = leftLine[cursor];
    const float right = rightLine[cursor];
    leftLine[cursor] =
        mix.echoSend[i] + settings.feedback * rightTone.Process(right);
    rightLine[cursor] = settings.feedback * leftTone.Process(left);
    mix.left[i] += left;
    mix.right[i] += right;
    mix.roomSend[i] += 0.5f * (left + right) * settings.toRoom;
    if (++cursor == delay) cursor = 0;
  }
}

}  // namespace make_data
