// Process-wide platform settings and the virtual frame clock.
#include "platform/win/PlatformSettings.h"

#include "platform/win/Clock.h"

namespace platform {

Settings& CurrentSettings() {
  static Settings settings;
  return settings;
}

void FinishVirtualFrame() { ShowTimer().FinishFrame(); }

}  // namespace platform
