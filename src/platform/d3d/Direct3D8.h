// The entry object of the device interface: reports the display mode and
// creates the one device on a window (GL backend).
#pragma once

#include "platform/d3d/Device.h"

class IDirect3D8 : public Unknown {
 public:
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
  // Creates the device on the window (a GL context on it); the device's
  // 800 x 600 frame is drawn into a frame of the back buffer's size and
  // samples (a side of 0: the output's size, see platform::RequestOf), shown
  // in the window's drawable at Present.
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow,
                       DWORD behaviorFlags, D3DPRESENT_PARAMETERS* parameters,
                       IDirect3DDevice8** device);
};

// Null when the SDK version is not the one the show was written for.
IDirect3D8* Direct3DCreate8(UINT sdkVersion);
