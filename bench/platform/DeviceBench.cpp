// Frames per second, headless on the software rasteriser, of the zoom echo's
// load: 18 full-screen, alpha-blended, textured quads per 800 x 600 frame.
// Measured twice: with plain GL and the simplest shader, and through the
// device (one sprite Begin/Draw/End per quad, as the show draws them).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "platform/d3d/Direct3D8.h"
#include "platform/d3dx/D3DX.h"
#include "platform/gl/HiddenDevice.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"
#include "support/PatternPicture.h"
#include "support/RawGlWindow.h"

namespace {

// Times three kinds of frame through one pattern: set the headless settings, build the scene or
// device outside the timed loop, draw one frame per iteration, then turn the iteration count into
// a rate. The two echo benchmarks share the layer count, layer scales and picture, so their
// figures can be compared directly. The mesh benchmark draws 200 small indexed squares through the
// device instead. A benchmark whose window or device cannot be made is skipped with an error.
constexpr int kLayers = 18;
constexpr int kTextureSize = 1024;
constexpr float kWidth = 800.0f;
constexpr float kHeight = 600.0f;

HWND BenchWindow() {
  platform::CurrentSettings().headless = true;
  // With vsync on, waiting for the display could cap the frame rate and hide the drawing cost.
  platform::CurrentSettings().vsync = false;
  return HiddenDeviceWindow();
}

// Iterations are frames.
void CountFrames(benchmark::State& state) {
  // Call this after the timed loop, when iterations() holds the full count. kIsRate divides by the
  // elapsed time, which UseRealTime makes wall time: 50 frames in 2 seconds give 25.
  state.counters["frames/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Scale of layer i: the echo zooms each layer a little more.
float LayerScale(int layer) { return 1.0f + 0.05f * layer; }

// --- Plain GL ---------------------------------------------------------------

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texcoord;
uniform vec2 scale;
out vec2 uv;
void main() {
  uv = texcoord;
  gl_Position = vec4(position * scale, 0.0, 1.0);
})";

const char* const kFragmentShader = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
uniform vec4 color;
out vec4 fragColor;
void main() { fragColor = texture(picture, uv) * color; })";

// Everything the plain GL frame needs, made in a context of its own.
class PlainGlScene {
 public:
  // Each early return leaves ready_ false, and the caller must then not draw. The program has to
  // be in use before drawFrame sets its uniforms, since glUniform calls act on the current
  // program.
  PlainGlScene() {
    if (!window_.ready()) return;
    const GLuint program = rawgl::MakeProgram(kVertexShader, kFragmentShader);
    if (program == 0) return;
    glUseProgram(program);
    scaleLocation_ = glGetUniformLocation(program, "scale");
    colorLocation_ = glGetUniformLocation(program, "color");
    makeQuad();
    const std::vector<std::uint32_t> pixels =
        rawgl::PatternPicture(kTextureSize, kTextureSize);
    // The sampler uniform is never set: it starts at 0, and the texture is bound to unit 0, the
    // default active one.
    glBindTexture(GL_TEXTURE_2D, rawgl::MakeTexture(kTextureSize, kTextureSize,
                                                    pixels.data(), false));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ready_ = true;
  }
  bool ready() const { return ready_; }

  void drawFrame() {
    window_.BeginFrame();
    for (int layer = 0; layer < kLayers; ++layer) {
      // The scale multiplies clip coordinates, so layer 17 reaches 1.85 and is clipped at 1. No
      // scale is below 1, so every layer fills the frame.
      glUniform2f(scaleLocation_, LayerScale(layer), LayerScale(layer));
      glUniform4f(colorLocation_, 1.0f, 1.0f, 1.0f, 0.3f);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    window_.Present();
  }

 private:
  void makeQuad() {
    // Four corners in strip order, each x, y, u, v: top left, top right, bottom left, bottom
    // right. v is 0 at the top edge.
    const float quad[] = {-1, 1, 0, 0, 1, 1, 1, 0, -1, -1, 0, 1, 1, -1, 1, 1};
    GLuint vertexArray = 0, buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    // Records the buffer bound at this moment, so glBindBuffer must come first. A vertex is four
    // floats, 16 bytes, with the texture coordinates starting at byte 8.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16,
                          reinterpret_cast<const void*>(8));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
  }

  // Constructed before the constructor's body runs, which needs its context for the GL calls.
  rawgl::RawGlWindow window_;
  GLint scaleLocation_ = -1;
  GLint colorLocation_ = -1;
  bool ready_ = false;
};

void BM_PlainGlEchoFrame(benchmark::State& state) {
  BenchWindow();  // the platform settings the device benches use too
  PlainGlScene scene;
  if (!scene.ready()) {
    state.SkipWithError("no GL context");
    return;
  }
  for (auto _ : state) scene.drawFrame();
  CountFrames(state);
}
BENCHMARK(BM_PlainGlEchoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- Through the device -----------------------------------------------------

// A device on the bench window; null when none can be made.
ComPtr<IDirect3DDevice8> MakeDevice() {
  // Called for the settings it writes, which must be in place before the device is made; the
  // handle is not needed here.
  BenchWindow();
  return ComPtr<IDirect3DDevice8>(CreateHiddenWindowDevice());
}

void BM_DeviceEchoFrame(benchmark::State& state) {
  ComPtr<IDirect3DDevice8> device = MakeDevice();
  if (!device) {
    state.SkipWithError("no device");
    return;
  }
  ComPtr<IDirect3DTexture8> texture;
  device->CreateTexture(kTextureSize, kTextureSize, 1, 0, D3DFMT_A8R8G8B8,
                        D3DPOOL_MANAGED, texture.out());
  D3DLOCKED_RECT locked{};
  texture->LockRect(0, &locked, nullptr, 0);
  const std::vector<std::uint32_t> pixels =
      rawgl::PatternPicture(kTextureSize, kTextureSize);
  std::copy(pixels.begin(), pixels.end(), static_cast<DWORD*>(locked.pBits));
  texture->UnlockRect(0);
  ComPtr<ID3DXSprite> sprite;
  D3DXCreateSprite(device.get(), sprite.out());
  device->SetRenderState(D3DRS_LIGHTING, FALSE);

  for (auto _ : state) {
    device->BeginScene();
    for (int layer = 0; layer < kLayers; ++layer) {
      // Cover the frame, zoomed about its centre.
      const float scale = LayerScale(layer);
      // The sprite starts at the texture's own size, so the factor is wanted size over 1024: layer
      // 0 gets 800 / 1024 = 0.78125 across.
      const D3DXVECTOR2 scaling{kWidth * scale / kTextureSize,
                                kHeight * scale / kTextureSize};
      // Half of the overhang goes to each side. Layer 17, at scale 1.85, starts at x = -340 and is
      // 1480 wide, so it ends at 1140.
      const D3DXVECTOR2 corner{kWidth * (1 - scale) / 2,
                               kHeight * (1 - scale) / 2};
      sprite->Begin();
      // The top byte of the colour is alpha: 0x4D is 77, and 77 / 255 is about 0.3, the alpha of
      // the plain GL layers.
      sprite->Draw(texture.get(), nullptr, &scaling, nullptr, 0.0f, &corner,
                   0x4DFFFFFF);
      sprite->End();
    }
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    // Waits for the drawing to complete, so that an iteration times the rendering and not just the
    // queueing of commands.
    glFinish();  // the device's context is current
  }
  CountFrames(state);
}
BENCHMARK(BM_DeviceEchoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Many small meshes, each with its own world matrix (Arg 1) or all with the
// same one (Arg 0): what uploading the pipeline's uniforms per draw costs.
void BM_DeviceMeshDraws(benchmark::State& state) {
  ComPtr<IDirect3DDevice8> device = MakeDevice();
  if (!device) {
    state.SkipWithError("no device");
    return;
  }
  struct Vertex {
    float x, y, z, nx, ny, nz, u, v;
  };
  const Vertex square[4] = {{-0.01f, 0.01f, 0.5f, 0, 0, -1, 0, 0},
                            {0.01f, 0.01f, 0.5f, 0, 0, -1, 1, 0},
                            {-0.01f, -0.01f, 0.5f, 0, 0, -1, 0, 1},
                            {0.01f, -0.01f, 0.5f, 0, 0, -1, 1, 1}};
  // Both triangles run clockwise on screen, which Direct3D's default culling keeps; reversing the
  // order would make the squares vanish.
  const WORD list[6] = {0, 1, 2, 2, 1, 3};
  ComPtr<IDirect3DVertexBuffer8> vertices;
  ComPtr<IDirect3DIndexBuffer8> indices;
  device->CreateVertexBuffer(sizeof square, 0, 0x112, D3DPOOL_DEFAULT,
                             vertices.out());
  device->CreateIndexBuffer(sizeof list, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT,
                            indices.out());
  BYTE* data = nullptr;
  vertices->Lock(0, 0, &data, 0);
  std::memcpy(data, square, sizeof square);
  vertices->Unlock();
  indices->Lock(0, 0, &data, 0);
  std::memcpy(data, list, sizeof list);
  indices->Unlock();
  device->SetStreamSource(0, vertices.get(), sizeof(Vertex));
  device->SetIndices(indices.get(), 0);
  // The same format code is given to CreateVertexBuffer, so a change to Vertex must be carried
  // into both calls.
  device->SetVertexShader(0x112);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  const bool moving = state.range(0) != 0;
  constexpr int kMeshes = 200;
  for (auto _ : state) {
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
    for (int mesh = 0; mesh < kMeshes; ++mesh) {
      D3DMATRIX world{};
      world._11 = world._22 = world._33 = world._44 = 1.0f;
      if (moving) {
        // No view or projection is set, so these are clip-space offsets in a grid of 20 by 10.
        // Mesh 47 is column 7, row 2: x = -0.27, y = -0.54.
        world._41 = (mesh % 20) * 0.09f - 0.9f;
        world._42 = (mesh / 20) * 0.18f - 0.9f;
      }
      // Called for each mesh in both runs, so they differ in the matrix values and not in the
      // number of calls.
      device->SetTransform(D3DTS_WORLD, &world);
      device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
    }
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    glFinish();
  }
  CountFrames(state);
}
BENCHMARK(BM_DeviceMeshDraws)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
