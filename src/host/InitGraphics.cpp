// Display set-up and the resources every part shares.
#include <cstdio>

#include "engine/resources/TextureCache.h"
#include "host/FrameMessages.h"
#include "host/Host.h"
#include "platform/d3d/Presentation.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

namespace {

// Brings up the Direct3D device and loads what the parts of the show share. InitGraphics runs the
// whole sequence: device, start-up states, font, loading picture, shared pictures, texture cache
// and parts. ResetShow later repeats only the states, pictures and parts on the same device,
// through the same helpers, so a resource added to a helper is made in both cases. A failure while
// creating the display is shown in a message box and ends the start-up.
void Fail(const char* message) {
  MessageBoxA(nullptr, message, "Error!", MB_OK);
}

// The back buffer is the frame the settings ask for (the command line's).
D3DPRESENT_PARAMETERS PresentParameters(bool fullscreen,
                                        const D3DDISPLAYMODE& mode) {
  const platform::Settings& settings = platform::CurrentSettings();
  D3DPRESENT_PARAMETERS parameters{};
  // Size and multisampling come from the settings here; the assignments below fill in the
  // remaining fields.
  platform::DescribeBackBuffer({settings.frameSize, settings.multisample},
                               parameters);
  parameters.BackBufferFormat = mode.Format;
  parameters.BackBufferCount = 0;
  parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
  parameters.hDeviceWindow = nullptr;
  parameters.Windowed = fullscreen ? FALSE : TRUE;
  parameters.EnableAutoDepthStencil = TRUE;
  parameters.AutoDepthStencilFormat = D3DFMT_D16;
  parameters.Flags = 0;
  parameters.FullScreen_RefreshRateInHz = 0;
  parameters.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  return parameters;
}

// Used both for a direct call and as the device's callback, so it reads the verbose setting afresh
// each time.
void SayFrame(const platform::FrameReport& frame) {
  std::fputs(FrameMessages(frame, platform::CurrentSettings().verbose).c_str(),
             stderr);
}

// Shown once, without a clear; it stays until the show's first frame.
void ShowOnce(Sprite2D& picture, IDirect3DDevice8& device) {
  device.BeginScene();
  picture.Draw();
  device.EndScene();
  device.Present(nullptr, nullptr, nullptr, nullptr);
}

// The full-screen pictures of the fades and of the end.
void MakeFullScreenPictures(SharedResources& show, IDirect3DDevice8* device) {
  show.whiteOverlay = MakeShowPicture("data\\white.jpg", device);
  show.endPicture = MakeShowPicture("data\\the_end.jpg", device);
  show.blackOverlay = MakeShowPicture("data\\black.jpg", device);
}

void MakeStrip(SharedResources& show, IDirect3DDevice8* device) {
  show.stripSprite = MakeShowPicture("data\\blobl.tga", device);
}

// Each part is constructed and loaded at once, replacing whatever its slot held. The device must
// exist by now, and InitGraphics has also set the texture directory and cache before coming here.
void LoadParts(Host& host) {
  IDirect3DDevice8* device = host.device.get();
  SharedResources& show = host.show;
  show.intro = std::make_unique<IntroPart>();
  show.intro->Load(device);
  show.zoomEcho = std::make_unique<ZoomEchoPart>();
  show.zoomEcho->Load(device);
  show.metaballs = std::make_unique<MetaballsPart>();
  show.metaballs->Load(device, "data\\niebo.jpg");
  for (int step = kFirstSceneStep; step <= kLastSceneStep; ++step) {
    const SceneStep& scene = SceneStepOf(step);
    // Steps not marked for pre-loading get no part here, so their slots stay as they were.
    if (!scene.preloaded) continue;
    // Slots count from zero while steps start at kFirstSceneStep, so the first scene step uses
    // slot 0.
    auto& part = show.scenes[step - kFirstSceneStep];
    part = MakeScenePart(device, scene);
    part->Load(device, scene.sceneFile);
  }
}

}  // namespace

bool CreateDisplay(Host& host) {
  host.d3d.reset(Direct3DCreate8(D3D_SDK_VERSION));
  if (!host.d3d) {
    Fail("Cannot init DirectX 9.0 !");
    return false;
  }
  // Only the format of this mode reaches the present parameters; the frame size comes from the
  // settings. In a window the query replaces these values with the desktop's, while full screen
  // skips it and keeps A8R8G8B8.
  D3DDISPLAYMODE mode{800, 600, 0, D3DFMT_A8R8G8B8};
  if (!host.fullscreen &&
      FAILED(host.d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) {
    Fail("Cannot init DirectX!");
    return false;
  }
  D3DPRESENT_PARAMETERS parameters = PresentParameters(host.fullscreen, mode);
  if (FAILED(host.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL,
                                    host.mainWindow,
                                    D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                    &parameters, host.device.out()))) {
    Fail("Cannot create DirectX device !");
    return false;
  }
  platform::Presentation& presentation = platform::PresentationOf(*host.device);
  // The frame made along with the device is reported directly, before the callback for later
  // frames is registered.
  SayFrame(presentation.frame());
  presentation.OnNewFrame(SayFrame);
  return true;
}

void SetStartupStates(IDirect3DDevice8& device) {
  D3DXMATRIX projection;
  // The angle is pi/4, a 45 degree vertical field of view, and the aspect is 4:3. The vertical
  // scale is 1/tan(22.5 degrees), about 2.414, and the horizontal one 2.414 / 1.333, about 1.811.
  D3DXMatrixPerspectiveFovLH(&projection, 0.785398185f, 1.33333337f, -100.0f,
                             100.0f);
  device.SetTransform(D3DTS_PROJECTION, &projection);
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device.SetRenderState(D3DRS_LIGHTING, FALSE);
  device.SetRenderState(D3DRS_DITHERENABLE, TRUE);
  // Texture colour is multiplied by the vertex's diffuse colour: white leaves the texture
  // unchanged, and mid grey halves its brightness.
  device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device.SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_ANISOTROPIC);
  device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  D3DXMATRIX view;
  // Moves the world one unit away from the camera, so a point at z = 0 is seen at depth 1.
  D3DXMatrixTranslation(&view, 0.0f, 0.0f, 1.0f);
  device.SetTransform(D3DTS_VIEW, &view);
}

bool InitGraphics(Host& host) {
  std::fputs("- Direct 3D init..", stdout);
  if (!CreateDisplay(host)) return false;
  IDirect3DDevice8& device = *host.device;
  host.show.device = &device;

  SetCursor(nullptr);
  device.ShowCursor(FALSE);
  device.SetCursorPosition(400, 300, D3DCURSOR_IMMEDIATE_UPDATE);
  SetStartupStates(device);

  // Each "ok" closes the progress line of the step before it, so the texts must keep the order of
  // the work.
  std::fputs("ok\n- Font init\n", stdout);
  host.screenFont = std::make_unique<ScreenFont>();
  host.screenFont->Create(&device, GetStockObject(SYSTEM_FONT), 0xFF00FFFF);

  std::fputs("ok\n- load screen init", stdout);
  auto loadingPicture = MakeShowPicture("data\\loading.jpg", &device);
  MakeFullScreenPictures(host.show, &device);
  // Presented before the strip and the parts are loaded, so that the picture covers that wait.
  ShowOnce(*loadingPicture, device);
  loadingPicture.reset();
  MakeStrip(host.show, &device);
  // Set once for the device; ResetShow does not repeat these two calls.
  SetTextureDirectory("data");
  InitTextureCache(&device, D3DFMT_A8R8G8B8);
  LoadParts(host);
  return true;
}

void ResetShow(Host& host) {
  IDirect3DDevice8& device = *host.device;
  // The old pictures and parts go first, so the old and new sets are not held together.
  host.show.DeleteAll();
  host.show.showState = 0;
  // The reset must come before SetStartupStates, or it would wipe the states just set.
  device.ResetState();
  SetStartupStates(device);
  MakeFullScreenPictures(host.show, &device);
  MakeStrip(host.show, &device);
  LoadParts(host);
}
