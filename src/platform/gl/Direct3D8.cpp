// The entry object: the desktop's display mode, and devices on windows
// drawing with GL.
#include "platform/d3d/Direct3D8.h"

#include <cstdio>

#include "platform/gl/GlBackend.h"
#include "platform/win/GraphicsOutput.h"
#include "platform/win/PlatformSettings.h"

// Turns the Direct3D 8 entry calls into platform calls. The desktop's mode is reported with a
// fixed X8R8G8B8 format; a device is built in steps, from the window to its GL surface, to a
// GlBackend, to the device that takes the backend over. Only the default adapter is accepted, and
// failures come back as result codes.
HRESULT IDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
  if (!mode || adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
  platform::DisplayMode desktop{};
  if (!platform::DesktopDisplayMode(desktop)) return D3DERR_NOTAVAILABLE;
  *mode = D3DDISPLAYMODE{desktop.width, desktop.height, desktop.refreshRate,
                         D3DFMT_X8R8G8B8};
  return D3D_OK;
}

HRESULT IDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE, HWND focusWindow,
                                 DWORD, D3DPRESENT_PARAMETERS* parameters,
                                 IDirect3DDevice8** device) {
  if (!device) return D3DERR_INVALIDCALL;
  *device = nullptr;
  if (!parameters || adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
  const HWND window =
      parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow;
  if (!window) return D3DERR_INVALIDCALL;
  std::string error;
  std::unique_ptr<platform::GlSurface> surface = platform::CreateGlSurface(
      window, platform::CurrentSettings().vsync, error);
  // Without a surface the backend step is skipped; both steps report through the same `error`,
  // which is printed below.
  std::unique_ptr<GlBackend> backend =
      surface ? GlBackend::Create(std::move(surface),
                                  platform::RequestOf(*parameters), error)
              : nullptr;
  if (!backend) {
    std::fprintf(stderr, "demo: cannot draw with %s: %s\n", kGlTargetName,
                 error.c_str());
    return D3DERR_NOTAVAILABLE;
  }
  *device = new IDirect3DDevice8(std::move(backend));
  // With no automatic depth buffer the device starts with depth testing off.
  if (!parameters->EnableAutoDepthStencil) {
    (*device)->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  }
  return D3D_OK;
}

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
  return sdkVersion == D3D_SDK_VERSION ? new IDirect3D8 : nullptr;
}
