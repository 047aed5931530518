// Frames per second of the metaballs step, headless at 800 x 600 on the
// software rasteriser: the director running the step at a fixed clock on the
// hidden-window device (clear, backdrop, surface, strip, present), beside a
// plain OpenGL program that draws the same pictures and the same triangles
// with the same shading each frame. The blobs are held still so that every
// frame, both ways, is the same one.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Sprite2D.h"
#include "parts/MeshBatch.h"
#include "parts/MetaballField.h"
#include "parts/MetaballsPart.h"
#include "parts/SurfaceBatch.h"
#include "platform/d3d/Device.h"
#include "platform/d3d/NullBackend.h"
#include "platform/d3dx/D3DX.h"
#include "platform/gl/HiddenDevice.h"
#include "platform/win/Clock.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"
#include "support/HeadlessSettings.h"
#include "support/RawGlWindow.h"
#include "timeline/Director.h"

namespace {

constexpr ShowClock kClock = 4700;  // local time 1000: the strip, no fades
constexpr int kMotionFrames = 300;  // as the surface-extraction bench

// The charges after some seconds of motion, then held still: no velocity,
// each on its own target, no new target for ages. Update leaves them so.
using Charges = std::array<Metaball, 8>;
const Charges& HeldCharges() {
  static const Charges charges = [] {
    MetaballField field;
    field.SetResolution(64);
    for (int frame = 0; frame < kMotionFrames; ++frame) field.Update(0.1f);
    Charges held;
    for (int index = 0; index < field.count(); ++index) {
      held[index] = field.metaball(index);
      Metaball& ball = held[index];
      std::copy(std::begin(ball.position), std::end(ball.position),
                ball.target);
      std::fill(std::begin(ball.velocity), std::end(ball.velocity), 0.0f);
      ball.timer = 1e9f;
    }
    return held;
  }();
  return charges;
}

void HoldStill(MetaballField& field) {
  field.SetCount(static_cast<int>(HeldCharges().size()));
  for (std::size_t index = 0; index < HeldCharges().size(); ++index) {
    field.EditMetaball(static_cast<int>(index)) = HeldCharges()[index];
  }
}

// --- The surface as plain arrays ---------------------------------------------

// All the triangles of a frame in one list.
struct Surface {
  std::vector<SurfaceVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// A device that draws nothing and keeps the triangles of every batch, with
// the indices made to count from the first vertex of the first batch.
class SurfaceCollector : public NullBackend {
 public:
  explicit SurfaceCollector(Surface& surface) : surface_(surface) {}
  void Draw(const DeviceState& state, const DrawCall& call) override {
    const auto* vertices =
        reinterpret_cast<const SurfaceVertex*>(state.streams[0].buffer->data());
    const auto* indices =
        reinterpret_cast<const std::uint16_t*>(state.indices->data());
    const auto base = static_cast<std::uint32_t>(surface_.vertices.size());
    surface_.vertices.insert(surface_.vertices.end(), vertices,
                             vertices + call.numVertices);
    for (UINT n = 0; n < call.primitiveCount * 3; ++n) {
      surface_.indices.push_back(base + indices[call.startIndex + n]);
    }
  }

 private:
  Surface& surface_;
};

// The held surface, traced as the part traces it. The batch is gone before
// the part makes its own (there is one batch at a time).
Surface CollectSurface() {
  Surface surface;
  IDirect3DDevice8* device =
      new IDirect3DDevice8(std::make_unique<SurfaceCollector>(surface));
  {
    MeshBatch batch;
    batch.SetDevice(device);
    batch.CreateVertices(SurfaceBatch::kBatchSize, sizeof(SurfaceVertex), 0x112,
                         D3DPOOL_DEFAULT);
    batch.CreateIndices(SurfaceBatch::kBatchSize, D3DPOOL_DEFAULT);
    MetaballField field;
    field.SetResolution(64);
    HoldStill(field);
    field.Update(0.1f);
    field.DrawSurface();
  }
  device->Release();
  return surface;
}

// --- Plain GL
// -----------------------------------------------------------------

// Screen quads in pixels, textured and modulated by white, blended over the
// frame without depth: what the sprite interface draws.
const char* const kSpriteVertexShader = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform vec4 place;  // x, y, width, height in pixels
out vec2 texcoord;
void main() {
  texcoord = corner;
  vec2 pixel = place.xy + corner * place.zw;
  gl_Position = vec4(pixel.x / 400.0 - 1.0, 1.0 - pixel.y / 300.0, 0.0, 1.0);
})";

const char* const kSpriteFragmentShader = R"(#version 330 core
in vec2 texcoord;
uniform sampler2D picture;
out vec4 colour;
void main() { colour = texture(picture, texcoord); })";

// The surface: one directional light on the material's diffuse colour per
// vertex, plus the environment picture by the vertex's texture coordinates.
const char* const kSurfaceVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 worldViewProjection;  // row-vector matrix, rows as uploaded
uniform vec3 towardsLight;
uniform vec3 diffuseProduct;       // material diffuse times light diffuse
out vec2 texcoord;
out vec3 diffuse;
void main() {
  vec4 clip = worldViewProjection * vec4(position, 1.0);
  gl_Position = vec4(clip.xy, 2.0 * clip.z - clip.w, clip.w);
  diffuse = diffuseProduct * max(dot(normal, towardsLight), 0.0);
  texcoord = uv;
})";

const char* const kSurfaceFragmentShader = R"(#version 330 core
in vec2 texcoord;
in vec3 diffuse;
uniform sampler2D environment;
out vec4 colour;
void main() {
  colour = vec4(min(texture(environment, texcoord).rgb + diffuse, 1.0), 1.0);
})";

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first
};

Picture ReadPicture(const std::string& name) {
  Picture picture;
  const std::string path =
      platform::CurrentSettings().dataDirectory + "/" + name;
  int channels = 0;
  stbi_uc* bytes =
      stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
  if (!bytes) return picture;
  picture.pixels.resize(std::size_t{1} * picture.width * picture.height);
  for (std::size_t n = 0; n < picture.pixels.size(); ++n) {
    const stbi_uc* p = bytes + 4 * n;
    picture.pixels[n] = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 |
                        std::uint32_t{p[1]} << 8 | p[2];
  }
  stbi_image_free(bytes);
  return picture;
}

class RawMetaballs {
 public:
  RawMetaballs() : surface_(CollectSurface()) {
    if (!window_.ready()) return;
    const Picture backdrop = ReadPicture("metaback.jpg");
    const Picture strip = ReadPicture("blobl.tga");
    const Picture environment = ReadPicture("niebo.jpg");
    if (backdrop.pixels.empty() || strip.pixels.empty() ||
        environment.pixels.empty()) {
      return;
    }
    backdrop_ = MakeSprite(backdrop);
    strip_ = MakeSprite(strip);
    environment_ = rawgl::MakeTexture(environment.width, environment.height,
                                      environment.pixels.data(), true);
    sprites_ = rawgl::MakeProgram(kSpriteVertexShader, kSpriteFragmentShader);
    surfaceProgram_ =
        rawgl::MakeProgram(kSurfaceVertexShader, kSurfaceFragmentShader);
    ready_ = sprites_ && surfaceProgram_ && MakeGeometry();
    SetUniforms();
  }

  bool ready() const { return ready_; }
  std::size_t triangles() const { return surface_.indices.size() / 3; }

  void Frame() {
    window_.BeginFrame();
    glClearColor(0x18 / 255.0f, 0x18 / 255.0f, 0x18 / 255.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSprite(backdrop_, 0, 0);
    DrawSurface();
    // The strip at local time 1000: r = 1000 % 512.
    for (const float y : {488.0f - 512.0f, 488.0f, 488.0f + 512.0f}) {
      DrawSprite(strip_, 64.0f, y);
    }
    window_.Present();
  }

 private:
  struct Sprite {
    GLuint texture = 0;
    float width = 0, height = 0;
  };

  static Sprite MakeSprite(const Picture& picture) {
    return {rawgl::MakeTexture(picture.width, picture.height,
                               picture.pixels.data(), false),
            static_cast<float>(picture.width),
            static_cast<float>(picture.height)};
  }

  bool MakeGeometry() {
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &quadArray_);
    glBindVertexArray(quadArray_);
    GLuint quad = 0;
    glGenBuffers(1, &quad);
    glBindBuffer(GL_ARRAY_BUFFER, quad);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glEnableVertexAttribArray(0);

    glGenVertexArrays(1, &surfaceArray_);
    glBindVertexArray(surfaceArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(SurfaceVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(24));
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
      glEnableVertexAttribArray(attribute);
    }
    return !surface_.indices.empty();
  }

  // The part's transforms, light and material.
  void SetUniforms() {
    if (!ready_) return;
    glUseProgram(surfaceProgram_);
    D3DXMATRIX projection, view, product{};
    D3DXMatrixPerspectiveLH(&projection, 0.3f, 0.225f, 0.5f, 10.0f);
    D3DXMatrixTranslation(&view, 0.0f, 0.0f, 2.0f);
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        for (int k = 0; k < 4; ++k) {
          product.m[row][column] += view.m[row][k] * projection.m[k][column];
        }
      }
    }
    glUniformMatrix4fv(
        glGetUniformLocation(surfaceProgram_, "worldViewProjection"), 1,
        GL_FALSE, &product.m[0][0]);
    glUniform3f(glGetUniformLocation(surfaceProgram_, "towardsLight"), 0, 0,
                -1);
    glUniform3f(glGetUniformLocation(surfaceProgram_, "diffuseProduct"),
                0.1f * 0.1f, 0.1f * 0.01f, 0.1f * 0.01f);
    glUniform1i(glGetUniformLocation(surfaceProgram_, "environment"), 0);
    glUseProgram(sprites_);
    glUniform1i(glGetUniformLocation(sprites_, "picture"), 0);
    placeLocation_ = glGetUniformLocation(sprites_, "place");
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
  }

  void DrawSprite(const Sprite& sprite, float x, float y) {
    glUseProgram(sprites_);
    glBindVertexArray(quadArray_);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, sprite.texture);
    glUniform4f(placeLocation_, x, y, sprite.width, sprite.height);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }

  // The triangles go up every frame, as freshly made geometry does.
  void DrawSurface() {
    glUseProgram(surfaceProgram_);
    glBindVertexArray(surfaceArray_);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, environment_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(surface_.vertices.size() *
                                         sizeof(SurfaceVertex)),
                 surface_.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(surface_.indices.size() * 4),
                 surface_.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(surface_.indices.size()),
                   GL_UNSIGNED_INT, nullptr);
  }

  Surface surface_;
  rawgl::RawGlWindow window_;
  Sprite backdrop_, strip_;
  GLuint environment_ = 0, sprites_ = 0, surfaceProgram_ = 0;
  GLuint quadArray_ = 0, surfaceArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  GLint placeLocation_ = -1;
  bool ready_ = false;
};

// --- Through the device, as the director runs the step ----------------------

struct MetaballsShow {
  MetaballsShow() {
    show.device = CreateHiddenWindowDevice();
    if (!show.device) return;
    show.whiteOverlay = MakeShowPicture("data\\white.jpg", show.device);
    show.blackOverlay = MakeShowPicture("data\\black.jpg", show.device);
    show.stripSprite = MakeShowPicture("data\\blobl.tga", show.device);
    show.metaballs = std::make_unique<MetaballsPart>();
    if (show.metaballs->Load(show.device, "data\\niebo.jpg") != 0) return;
    HoldStill(*show.metaballs->field());
    show.showState = 2;
    ready = true;
  }
  ~MetaballsShow() {
    show.DeleteAll();
    if (show.device) show.device->Release();
  }
  SharedResources show;
  bool ready = false;
};

void CountFrames(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void MetaballsRawGl(benchmark::State& state) {
  rawgl::UseHeadlessSettings(SHOW_DEFAULT_DATA_DIR);
  RawMetaballs gl;
  if (!gl.ready()) {
    state.SkipWithError("no GL context or no pictures");
    return;
  }
  for (auto _ : state) gl.Frame();
  CountFrames(state);
  state.counters["triangles"] = static_cast<double>(gl.triangles());
}

void MetaballsStep(benchmark::State& state) {
  rawgl::UseHeadlessSettings(SHOW_DEFAULT_DATA_DIR);
  MetaballsShow metaballs;
  if (!metaballs.ready) {
    state.SkipWithError("no device or the part did not load");
    return;
  }
  Director director(metaballs.show);
  const DWORD start = timeGetTime();
  director.Frame();  // takes the start of the clock
  while ((timeGetTime() - start) / 10 < kClock) platform::FinishVirtualFrame();
  for (auto _ : state) {
    director.Frame();
    glFinish();  // the device's context is current
  }
  CountFrames(state);
  state.SetLabel("clock " + std::to_string(director.showClock()));
}

}  // namespace

BENCHMARK(MetaballsRawGl)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();
BENCHMARK(MetaballsStep)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();
