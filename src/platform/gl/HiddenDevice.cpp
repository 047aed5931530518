// The hidden window and its devices.
#include "platform/gl/HiddenDevice.h"

#include "platform/win/Win.h"

namespace {

LRESULT HiddenProcedure(HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND HiddenDeviceWindow() {
  // The initializer runs on the first call only, so its result is kept for the process, a null one
  // included.
  static const HWND window = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = HiddenProcedure;
    windowClass.lpszClassName = "HiddenDevice";
    // CreateWindowExA finds the class by name, so it has to be registered first. The window stays
    // hidden because WS_VISIBLE is not among its styles.
    RegisterClassExA(&windowClass);
    return CreateWindowExA(0, "HiddenDevice", "", WS_CAPTION, 0, 0, 800, 600,
                           nullptr, nullptr, nullptr, nullptr);
  }();
  return window;
}

IDirect3DDevice8* CreateHiddenWindowDevice(
    const platform::FrameRequest& frames) {
  const HWND window = HiddenDeviceWindow();
  ComPtr<IDirect3D8> d3d(Direct3DCreate8(D3D_SDK_VERSION));
  if (!window || !d3d) return nullptr;
  D3DPRESENT_PARAMETERS parameters{};
  parameters.Windowed = TRUE;
  parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
  parameters.EnableAutoDepthStencil = TRUE;
  parameters.AutoDepthStencilFormat = D3DFMT_D16;
  platform::DescribeBackBuffer(frames, parameters);
  // The result code of CreateDevice is not looked at. The pointer starts null, and callers tell
  // failure by getting null back.
  IDirect3DDevice8* device = nullptr;
  d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                    D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device);
  return device;
}
