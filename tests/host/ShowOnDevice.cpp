// The show on a test's device.
#include "ShowOnDevice.h"

#include "engine/resources/TextureCache.h"
#include "platform/win/Clock.h"
#include "platform/win/PlatformSettings.h"

namespace test_support {

// Points the process-wide settings and timer at one test's show and loads it on the given device;
// the destructor takes it down again. As that state is shared, two of these objects must not
// overlap.
ShowOnDevice::ShowOnDevice(ComPtr<IDirect3DDevice8> device, unsigned fps)
    : previousData_(platform::CurrentSettings().dataDirectory) {
  platform::Settings& settings = platform::CurrentSettings();
  settings.dataDirectory = SHOW_DATA_DIR;
  settings.virtualFps = fps;
  // Other tests of the program may have moved or stopped the one timer.
  platform::ShowTimer().Restart();
  platform::ShowTimer().Run();
  host.device = std::move(device);
  host.show.device = host.device.get();
  SetTextureDirectory("data");
  InitTextureCache(host.device.get(), D3DFMT_A8R8G8B8);
  ResetShow(host);
  host.music = std::make_unique<MusicPlayer>(nullptr);
  host.music->Open("data\\demo.mp3");
}

// The show's objects and the texture cache go while the device still exists, since both were set
// up with it.
ShowOnDevice::~ShowOnDevice() {
  host.music.reset();
  host.show.DeleteAll();
  ShutdownTextureCache();
  host.show.device = nullptr;
  host.device.reset();
  // A test may end paused, with the timer stopped.
  platform::ShowTimer().Run();
  platform::CurrentSettings().virtualFps.reset();
  platform::CurrentSettings().dataDirectory = previousData_;
}

}  // namespace test_support
