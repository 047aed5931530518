// The GL device on screen-space drawing: frames, clears, texture placement,
// blending, depth and culling, checked pixel by pixel.
#include <algorithm>

#include "ColorDistance.h"
#include "GlDeviceFixture.h"
#include "platform/gl/GlFrame.h"

namespace {

using test_support::ColorNear;

// Draws quads and triangles in screen coordinates and compares pixels of the frame with values
// worked out beforehand. Each device test starts on the fixture's new device, sets the states it
// depends on, draws, and reads the result through presentAndRead. Tests that loop over a table
// keep one device for all rows, so each row sets again what the previous one changed. The tests at
// the end make no device: they check what Direct3D refuses and the arithmetic that places a 4:3
// picture in a window.
TEST_F(GlDeviceTest, ClearFillsTheFrameAndReadFrameGivesIt) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF336699,
                1.0f, 0);
  const auto frame = presentAndRead();
  ASSERT_EQ(frame.size(), std::size_t{kFrameWidth} * kFrameHeight);
  EXPECT_TRUE(std::all_of(frame.begin(), frame.end(),
                          [](std::uint32_t p) { return p == 0xFF336699u; }));
}

TEST_F(GlDeviceTest, ViewportBoundsClearsAndKeepsScreenPositions) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  // Covers columns 100 to 299 and rows 50 to 149. The checks below take the first and last pixel
  // inside and their neighbours just outside, so a bound that is off by one fails.
  const D3DVIEWPORT8 viewport{100, 50, 200, 100, 0.0f, 1.0f};
  ASSERT_EQ(device->SetViewport(&viewport), D3D_OK);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  // Screen positions stay those of the frame, not of the viewport.
  drawScreenRect(110, 60, 2, 2, 0xFFFFFFFF);
  const auto frame = presentAndRead();
  EXPECT_EQ(PixelAt(frame, 100, 50), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(frame, 299, 149), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(frame, 99, 50), 0xFF000000u);
  EXPECT_EQ(PixelAt(frame, 300, 149), 0xFF000000u);
  EXPECT_EQ(PixelAt(frame, 110, 60), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(frame, 111, 61), 0xFFFFFFFFu);
  // The 2 x 2 quad ends at (111, 111 - 50): its last pixel is (111, 61), so this one shows the
  // viewport's blue again.
  EXPECT_EQ(PixelAt(frame, 112, 62), 0xFF0000FFu);
}

TEST_F(GlDeviceTest, ScreenQuadPutsEachTexelOnItsPixel) {
  // A 4 x 3 texture, every texel different; row 0 is the top.
  std::vector<DWORD> texels;
  // The largest factor gives 11 * 0x15 = 0xE7, so no channel carries into the next and every texel
  // stays distinct.
  for (DWORD i = 0; i < 12; ++i) texels.push_back(0xFF000000 | i * 0x151515);
  auto texture = makeTexture(4, 3, texels);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetTexture(0, texture.get());
  // White diffuse leaves the texels unchanged when the stage multiplies the two. Pixel 10 lies
  // half a pixel into a quad 4 wide, so u = 0.5 / 4 = 0.125, the centre of the first texel; that
  // is why the comparison below can be exact.
  drawScreenRect(10, 20, 4, 3, 0xFFFFFFFF);
  const auto frame = presentAndRead();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(PixelAt(frame, 10 + x, 20 + y), texels[y * 4 + x])
          << x << "," << y;
    }
  }
  // Nothing spills onto the neighbours.
  for (const auto& [x, y] : {std::pair{9, 20}, {14, 20}, {10, 19}, {10, 23}}) {
    EXPECT_EQ(PixelAt(frame, x, y), 0xFF000000u) << x << "," << y;
  }
}

// Blending over black makes the stage's alpha visible in the colour. For modulate, 0xFF8040 times
// 0x808080 is about 0x804020, and the texel's alpha of 0x80 halves that to 0x402010. Selecting the
// texture gives 0xFF8040 halved, 0x804020. Without an alpha channel the texel counts as opaque and
// keeps its full colour.
TEST_F(GlDeviceTest, StageZeroCombinesTextureAndDiffuse) {
  const struct {
    const char* what;
    DWORD colorOp, alphaOp;
    D3DFORMAT format;
    std::uint32_t expected;  // over black, blended by the result's alpha
  } cases[] = {
      // texel 0x80_FF8040 x diffuse 0xFF_808080.
      {"modulate", D3DTOP_MODULATE, D3DTOP_MODULATE, D3DFMT_A8R8G8B8,
       0xFF402010},
      {"texture", D3DTOP_SELECTARG1, D3DTOP_SELECTARG1, D3DFMT_A8R8G8B8,
       0xFF804020},
      {"diffuse", D3DTOP_SELECTARG2, D3DTOP_SELECTARG2, D3DFMT_A8R8G8B8,
       0xFF808080},
      {"no alpha channel", D3DTOP_SELECTARG1, D3DTOP_SELECTARG1,
       D3DFMT_X8R8G8B8, 0xFFFF8040},
      {"stage off", D3DTOP_DISABLE, D3DTOP_DISABLE, D3DFMT_A8R8G8B8,
       0xFF808080},
      // An empty stage samples opaque white.
      {"no texture", D3DTOP_MODULATE, D3DTOP_MODULATE, D3DFMT_UNKNOWN,
       0xFF808080},
  };
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // With the arguments fixed this way, SELECTARG1 means the texture and SELECTARG2 the diffuse
  // colour in every row.
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  for (const auto& c : cases) {
    ComPtr<IDirect3DTexture8> texture;
    // D3DFMT_UNKNOWN marks the row without a texture: the pointer stays null, and binding it
    // empties the stage that the previous row filled.
    if (c.format != D3DFMT_UNKNOWN) {
      texture = makeTexture(1, 1, {0x80FF8040}, c.format);
    }
    device->SetTexture(0, texture.get());
    device->SetTextureStageState(0, D3DTSS_COLOROP, c.colorOp);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alphaOp);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    drawScreenRect(0, 0, 8, 8, 0xFF808080);
    const auto frame = presentAndRead();
    EXPECT_TRUE(ColorNear(PixelAt(frame, 4, 4), c.expected)) << c.what;
  }
}

// Worked by channel: with SRCALPHA and INVSRCALPHA red is 255 * 64 / 255 = 0x40 and blue is 255 *
// 191 / 255 = 0xBF. With ONE as the destination factor blue stays 0xFF. ZERO with SRCCOLOR
// multiplies the frame by the quad's colour, and red times blue leaves black.
TEST_F(GlDeviceTest, BlendFactorsMixWithTheFrame) {
  const struct {
    D3DBLEND source, destination;
    std::uint32_t expected;
  } cases[] = {
      // 0x40_FF0000 drawn over 0x0000FF.
      {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xFF4000BF},
      {D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0xFF4000FF},
      {D3DBLEND_ONE, D3DBLEND_ONE, 0xFFFF00FF},
      {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0xFF000000},
  };
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  // Alpha has to come from the diffuse colour as well, since the 0x40 that SRCALPHA uses is there.
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  for (const auto& c : cases) {
    device->SetRenderState(D3DRS_SRCBLEND, c.source);
    device->SetRenderState(D3DRS_DESTBLEND, c.destination);
    // Needed in every row, because blending reads what the frame already holds.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    drawScreenRect(0, 0, 4, 4, 0x40FF0000);
    const auto frame = presentAndRead();
    EXPECT_TRUE(ColorNear(PixelAt(frame, 1, 1), c.expected))
        << c.source << "/" << c.destination;
  }
}

// A near red quad at depth 0.25 is drawn before a farther green one at 0.5. Green loses only when
// the test is on and red has written its depth, since 0.5 is not less than 0.25. If red wrote
// nothing, green is compared with the cleared 1.0 and passes.
TEST_F(GlDeviceTest, DepthTestAndDepthWrites) {
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
  const struct {
    const char* what;
    DWORD zEnable, zWrite;
    std::uint32_t expected;
  } cases[] = {
      {"near quad stays in front", D3DZB_TRUE, TRUE, 0xFFFF0000},
      {"no depth test: last drawn wins", D3DZB_FALSE, TRUE, 0xFF00FF00},
      {"near quad did not write depth", D3DZB_TRUE, FALSE, 0xFF00FF00},
  };
  for (const auto& c : cases) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000,
                  1.0f, 0);
    device->SetRenderState(D3DRS_ZENABLE, c.zEnable);
    device->SetRenderState(D3DRS_ZWRITEENABLE, c.zWrite);
    drawScreenRect(0, 0, 4, 4, 0xFFFF0000, 0.25f);
    // Turned on again so that zWrite applies to the near quad alone.
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    drawScreenRect(0, 0, 4, 4, 0xFF00FF00, 0.5f);
    const auto frame = presentAndRead();
    EXPECT_EQ(PixelAt(frame, 2, 2), c.expected) << c.what;
  }
}

TEST_F(GlDeviceTest, CullModesNameWindingsAsSeenOnScreen) {
  // Clockwise on the screen (y grows downwards).
  const ScreenVertex clockwise[3] = {{0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFF},
                                     {16.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFF},
                                     {0.0f, 16.0f, 0.0f, 1.0f, 0xFFFFFFFF}};
  // Swapping two corners reverses the winding but covers the same area, so pixel (2, 2) lies
  // inside both triangles and only culling can leave it black.
  const ScreenVertex counter[3] = {clockwise[0], clockwise[2], clockwise[1]};
  const struct {
    D3DCULL mode;
    const ScreenVertex* triangle;
    bool drawn;
  } cases[] = {
      {D3DCULL_NONE, clockwise, true}, {D3DCULL_NONE, counter, true},
      {D3DCULL_CW, clockwise, false},  {D3DCULL_CW, counter, true},
      {D3DCULL_CCW, clockwise, true},  {D3DCULL_CCW, counter, false},
  };
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device->SetVertexShader(kScreenVertexFormat);
  // D3DCULL_CW removes triangles that are clockwise on the screen. A renderer that turned the
  // picture upside down without turning its winding rule would swap the results of the CW and CCW
  // rows.
  for (const auto& c : cases) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->SetRenderState(D3DRS_CULLMODE, c.mode);
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, c.triangle,
                            sizeof(ScreenVertex));
    const auto frame = presentAndRead();
    EXPECT_EQ(PixelAt(frame, 2, 2) == 0xFFFFFFFFu, c.drawn)
        << "cull " << c.mode << (c.triangle == clockwise ? " cw" : " ccw");
  }
}

TEST_F(GlDeviceTest, FiltersSampleOneTexelOrMixTwo) {
  // Black and white texels stretched over four pixels, clamped at the edges:
  // pixel centres fall at texel positions -0.25, 0.25, 0.75 and 1.25.
  auto texture = makeTexture(2, 1, {0xFF000000, 0xFFFFFFFF});
  // Point sampling takes the nearest texel, so the change falls between pixels 1 and 2. Linear
  // sampling mixes by distance: position 0.25 gives 255 * 0.25 = 63.75, about 0x40, and 0.75 gives
  // about 0xBF.
  const struct {
    D3DTEXTUREFILTERTYPE filter;
    std::uint32_t expected[4];
  } cases[] = {
      {D3DTEXF_POINT, {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}},
      {D3DTEXF_LINEAR, {0xFF000000, 0xFF404040, 0xFFBFBFBF, 0xFFFFFFFF}},
  };
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetTexture(0, texture.get());
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  // The outer pixels depend on this: at position -0.25 a repeating texture would mix in a quarter
  // of the white texel from the other side.
  device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  for (const auto& c : cases) {
    // The magnifying filter is the one that applies, as two texels spread over four pixels. No
    // clear is needed between rows, because the opaque quad covers all the pixels checked.
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, c.filter);
    drawScreenRect(0, 0, 4, 1, 0xFFFFFFFF);
    const auto frame = presentAndRead();
    for (int x = 0; x < 4; ++x) {
      EXPECT_TRUE(ColorNear(PixelAt(frame, x, 0), c.expected[x]))
          << "filter " << c.filter << " pixel " << x;
    }
  }
}

// The first draw makes the device use the red texel. The texture then stays bound while its memory
// changes, so the second draw turns green only if the unlock makes the device take the new
// contents.
TEST_F(GlDeviceTest, TextureIsLoadedAgainAfterUnlock) {
  auto texture = makeTexture(1, 1, {0xFFFF0000});
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetTexture(0, texture.get());
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  drawScreenRect(0, 0, 2, 2, 0xFFFFFFFF);
  EXPECT_EQ(PixelAt(presentAndRead(), 0, 0), 0xFFFF0000u);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  *static_cast<DWORD*>(locked.pBits) = 0xFF00FF00;
  texture->UnlockRect(0);
  drawScreenRect(0, 0, 2, 2, 0xFFFFFFFF);
  EXPECT_EQ(PixelAt(presentAndRead(), 0, 0), 0xFF00FF00u);
}

TEST(Direct3DTest, AnswersItsOwnVersionAndNeedsAWindowForADevice) {
  ASSERT_NE(TestWindow(), nullptr);
  EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION + 1), nullptr);
  ComPtr<IDirect3D8> d3d(Direct3DCreate8(D3D_SDK_VERSION));
  ASSERT_TRUE(d3d);
  D3DDISPLAYMODE mode{};
  ASSERT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
  EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
  EXPECT_GT(mode.Width, 0u);
  D3DPRESENT_PARAMETERS parameters{};
  // The focus window is null and the zeroed parameters name no device window either, so there is
  // nothing to draw on and the call must fail, with the out pointer still null.
  parameters.Windowed = TRUE;
  IDirect3DDevice8* device = nullptr;
  EXPECT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0,
                              &parameters, &device),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(device, nullptr);
}

// The shorter fit decides: 1080 rows allow 1080 * 4 / 3 = 1440 columns, leaving bars of (1920 -
// 1440) / 2 = 240. In a square of 1024 the width decides, with 768 rows and bars of 128. A window
// without size gives an empty rectangle.
TEST(FramePlacementTest, KeepsFourToThreeWithBars) {
  const struct {
    int width, height;
    GlRect expected;
  } cases[] = {
      {800, 600, {0, 0, 800, 600}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {1024, 1024, {0, 128, 1024, 768}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceFrame(c.width, c.height), c.expected)
        << c.width << "x" << c.height;
  }
}

// Device rectangles (rows from the top) in pictures of other sizes, in GL's
// rows from the bottom; rectangles that meet in the device still meet.
TEST(FramePlacementTest, DeviceRectanglesScaleIntoThePicture) {
  // Rows turn over: 20 to 70 from the top of 600 starts at 600 - 70 = 530 from the bottom. Edges
  // are rounded, not sizes. At 1.3, device pixel 1 spans 1.3 to 2.6, so 1 to 3, and pixel 2 spans
  // 2.6 to 3.9, so 3 to 4. They share the edge at 3, though one is two pixels wide and the other
  // one.
  const struct {
    GlRect picture;
    UINT x, y, width, height;
    GlRect expected;
  } cases[] = {
      {{0, 0, 800, 600}, 0, 0, 800, 600, {0, 0, 800, 600}},
      {{0, 0, 800, 600}, 10, 20, 100, 50, {10, 530, 100, 50}},
      {{0, 0, 1600, 1200}, 10, 20, 100, 50, {20, 1060, 200, 100}},
      {{240, 0, 1440, 1080}, 0, 0, 800, 600, {240, 0, 1440, 1080}},
      {{240, 0, 1440, 1080}, 0, 0, 400, 300, {240, 540, 720, 540}},
      // 1.3 pixels a device pixel: edges round to the nearest pixel.
      {{0, 0, 1040, 780}, 1, 1, 1, 1, {1, 777, 2, 2}},
      {{0, 0, 1040, 780}, 2, 2, 1, 1, {3, 776, 1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeviceToPicture(c.picture, c.x, c.y, c.width, c.height),
              c.expected)
        << c.picture.width << "x" << c.picture.height << " at " << c.x << ","
        << c.y;
  }
}

// A picture that is the window's exact 4:3 area is shown as it is in the
// middle; any other (asked for, or 800 x 600 on a software renderer) is
// scaled to the window's largest 4:3 area.
TEST(FramePlacementTest, PicturesShownPixelForPixelOrScaled) {
  // In 1003 x 754 the spare 3 columns and 4 rows are halved with the remainder dropped, which
  // gives the offset (1, 2). An 800 x 600 picture in 1001 x 751 is scaled to 1001 x 750 instead.
  // The picture's own offset, as in the row with 240, does not carry over to the window.
  const struct {
    GlRect picture;
    int width, height;
    GlRect expected;
  } cases[] = {
      {{0, 0, 1000, 750}, 1001, 751, {0, 0, 1000, 750}},
      {{0, 0, 1000, 750}, 1003, 754, {1, 2, 1000, 750}},
      {{0, 0, 1440, 1080}, 1920, 1080, {240, 0, 1440, 1080}},
      {{0, 0, 800, 600}, 800, 600, {0, 0, 800, 600}},
      {{0, 0, 800, 600}, 1001, 751, {0, 0, 1001, 750}},
      {{240, 0, 1440, 1080}, 1024, 768, {0, 0, 1024, 768}},
      {{0, 0, 1000, 750}, 0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PresentedPicture(c.picture, c.width, c.height), c.expected)
        << c.picture.width << "x" << c.picture.height << " in " << c.width
        << "x" << c.height;
  }
}

// The first string has version details after the driver's name, so recognition must not depend on
// the whole string.
TEST(FramePlacementTest, SoftwareRenderersAreKnownByName) {
  EXPECT_TRUE(IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsSoftwareRenderer("Google SwiftShader"));
  EXPECT_FALSE(IsSoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23)"));
}

}  // namespace
