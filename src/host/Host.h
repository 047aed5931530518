// Everything the host makes and owns while the show runs: the device
// interface objects, the font, the music and what the director shares.
#pragma once

#include <memory>

#include "host/MusicPlayer.h"
#include "host/ScreenFont.h"
#include "platform/d3d/Direct3D8.h"
#include "timeline/SharedResources.h"

struct Host {
  bool fullscreen = false;
  HWND mainWindow = nullptr;
  ComPtr<IDirect3D8> d3d;
  ComPtr<IDirect3DDevice8> device;
  std::unique_ptr<ScreenFont> screenFont;
  std::unique_ptr<MusicPlayer> music;
  SharedResources show;
};

// Creates the Direct3D object and the device on the main window, full
// screen or not as the host says. False after a failure message.
bool CreateDisplay(Host& host);
// The fixed transforms and states every frame of the show starts from.
void SetStartupStates(IDirect3DDevice8& device);

// Creates the device, fixes the start-up states, shows the loading picture,
// makes the shared pictures and pre-loads the parts. False after a failure
// message (nothing after the failure has been made).
bool InitGraphics(Host& host);
// Puts the show back as InitGraphics left it, on the same device: every
// device state as at the start, the shared pictures and the pre-loaded parts
// made afresh, the first step current. The metaballs seed their motion from
// the timer: set it back first for the same motion as at the start.
void ResetShow(Host& host);
