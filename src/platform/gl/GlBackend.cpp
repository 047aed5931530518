// Drawing the device's calls with GL.
#include "platform/gl/GlBackend.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/gl/GlCheck.h"
#include "platform/gl/GlMirror.h"
#include "platform/gl/GlTranslate.h"
#include "platform/gl/PipelineShaders.h"

namespace {

// Room for user-pointer vertices before the stream buffer starts afresh.
constexpr GLsizeiptr kStreamBufferSize = 4 << 20;
// Pipeline blocks written before the uniform buffer starts afresh.
constexpr GLsizeiptr kPipelineSlots = 512;

// Gives the shader's attribute location for a vertex register, or -1 for a register the pipeline
// has no input for, which SetAttributes skips.
int AttributeOf(DWORD reg) {
  switch (reg) {
    case D3DVSDE_POSITION:
      return kAttributePosition;
    case D3DVSDE_BLENDWEIGHT:
      return kAttributeWeights;
    case D3DVSDE_BLENDINDICES:
      return kAttributeIndices;
    case D3DVSDE_NORMAL:
      return kAttributeNormal;
    case D3DVSDE_DIFFUSE:
      return kAttributeDiffuse;
    case D3DVSDE_SPECULAR:
      return kAttributeSpecular;
    case D3DVSDE_TEXCOORD0:
      return kAttributeTexcoord0;
    case D3DVSDE_TEXCOORD1:
      return kAttributeTexcoord1;
    default:
      return -1;
  }
}

// What an attribute reads when the vertex does not have it: white diffuse,
// black specular that leaves fog off, no weights, normal or coordinates.
void SetAttributeDefaults() {
  GL_CALL(glVertexAttrib4f(kAttributeWeights, 0.0f, 0.0f, 0.0f, 0.0f));
  GL_CALL(glVertexAttrib4f(kAttributeIndices, 0.0f, 0.0f, 0.0f, 0.0f));
  GL_CALL(glVertexAttrib4f(kAttributeNormal, 0.0f, 0.0f, 0.0f, 0.0f));
  GL_CALL(glVertexAttrib4f(kAttributeDiffuse, 1.0f, 1.0f, 1.0f, 1.0f));
  GL_CALL(glVertexAttrib4f(kAttributeSpecular, 0.0f, 0.0f, 0.0f, 1.0f));
  GL_CALL(glVertexAttrib4f(kAttributeTexcoord0, 0.0f, 0.0f, 0.0f, 1.0f));
  GL_CALL(glVertexAttrib4f(kAttributeTexcoord1, 0.0f, 0.0f, 0.0f, 1.0f));
}

// One opaque white texel, bound by BindStageTextures for a stage in use without a texture. The
// maximum level of 0 keeps the texture complete with its single level, whatever the filter.
GLuint MakeWhiteTexture(GlStateCache& state) {
  GLuint texture = 0;
  GL_CALL(glGenTextures(1, &texture));
  state.BindTextureToChange(0, GL_TEXTURE_2D, texture);
  const std::uint32_t white = 0xFFFFFFFF;
  GL_CALL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, &white));
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0));
  return texture;
}

// Leaves the new buffer bound to `target`, without going through the state cache. MakeObjects
// deals with that for the array buffer; the uniform buffer stays bound, and UploadPipelineBlock
// writes through that binding.
GLuint MakeBuffer(GLenum target, GLsizeiptr size) {
  GLuint buffer = 0;
  GL_CALL(glGenBuffers(1, &buffer));
  GL_CALL(glBindBuffer(target, buffer));
  GL_CALL(glBufferData(target, size, nullptr, GL_DYNAMIC_DRAW));
  return buffer;
}

// Copies bytes into the buffer bound to `target`; false when it cannot be
// mapped. WebGL2 maps no buffers: there the bytes are handed over as a copy,
// which it never makes wait for draws in flight.
bool WriteMapped(GLenum target, GLintptr offset, GLsizeiptr size,
                 const void* data, GLbitfield access) {
  if (!GlOffers().mapsBuffers) {
    GL_CALL(glBufferSubData(target, offset, size, data));
    return true;
  }
  // The range is written whole, so callers may pass flags that discard its old contents.
  void* mapped = GlMapBufferRange(target, offset, size, access);
  if (!mapped) return false;
  std::memcpy(mapped, data, static_cast<std::size_t>(size));
  GlUnmapBuffer(target);
  return true;
}

// The blend matrices' texture: one row of RGBA float texels, read by
// texelFetch only.
GLuint MakeBlendTexture(GlStateCache& state) {
  GLuint texture = 0;
  GL_CALL(glGenTextures(1, &texture));
  state.BindTextureToChange(kBlendMatrixUnit, GL_TEXTURE_2D, texture);
  // GL's default minifying filter wants mipmaps, and OpenGL ES does not filter 32-bit float texels
  // linearly. Nearest filters and a single level keep the texture complete.
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0));
  GL_CALL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F,
                       kTexelsPerBlendMatrix * kMaxWorldMatrices, 1, 0, GL_RGBA,
                       GL_FLOAT, nullptr));
  return texture;
}

// Splits a 0xAARRGGBB colour into red, green, blue and alpha from 0 to 1: 0x80FF0000 gives 1, 0, 0
// and about 0.502.
void ColorComponents(D3DCOLOR color, float (&out)[4]) {
  out[0] = ((color >> 16) & 0xFF) / 255.0f;
  out[1] = ((color >> 8) & 0xFF) / 255.0f;
  out[2] = (color & 0xFF) / 255.0f;
  out[3] = ((color >> 24) & 0xFF) / 255.0f;
}

// Samples per pixel for `asked` (0: plain frames), as many as the driver
// offers; `fewer` says why when that is fewer.
int SamplesOffered(unsigned asked, std::string& fewer) {
  // One sample is the same as a plain frame, so 0 and 1 both give 0. Asking for 8 where the driver
  // offers 4 gives 4 and fills `fewer`.
  if (asked < 2) return 0;
  const GLint most = GlInteger(GL_MAX_SAMPLES);
  if (most < 2) {
    fewer = "the driver offers no multisampling";
    return 0;
  }
  if (static_cast<GLint>(asked) > most) {
    fewer = "the driver offers at most " + std::to_string(most) +
            " samples per pixel";
    return most;
  }
  return static_cast<int>(asked);
}

// The frame of `size` with `samples` per pixel or, where GL cannot complete
// that, fewer (MakeFrameWithFewerSamples); `fewer` then says why.
std::unique_ptr<GlFrame> MakeFrame(GlContext& context, platform::FrameSize size,
                                   int& samples, std::string& fewer) {
  // `samples` is overwritten with the count that worked, so the wanted count is kept to tell
  // whether it fell.
  const int wanted = samples;
  auto frame = MakeFrameWithFewerSamples(samples, [&](int perPixel) {
    return GlFrame::MakeComplete(context, size, perPixel);
  });
  if (frame && samples < wanted) {
    fewer = "the driver cannot complete a frame of " +
            std::to_string(size.width) + " x " + std::to_string(size.height) +
            " pixels with " + std::to_string(wanted) + " samples per pixel";
  }
  return frame;
}

// Whether the driver makes renderbuffers of the size.
bool DriverDraws(platform::FrameSize size) {
  // The limit holds for each side on its own, so the longer one decides: 1920 x 1080 is checked as
  // 1920.
  return static_cast<GLint>(std::max(size.width, size.height)) <=
         GlInteger(GL_MAX_RENDERBUFFER_SIZE);
}

}  // namespace

// Does the steps that can be refused before a backend exists: the size check, the frame and the
// shader programs. Each refusal returns null, and the parts made so far are released by their
// owners.
std::unique_ptr<GlBackend> GlBackend::Create(
    std::unique_ptr<platform::GlSurface> surface,
    const platform::FrameRequest& request, std::string& error) {
  auto context = std::make_shared<GlContext>(std::move(surface));
  const std::string renderer = GlRenderer();
  // The frame's size depends on the renderer and on the window's drawable size, so both are found
  // out before it is chosen.
  platform::OutputFacts output{.software = IsSoftwareRenderer(renderer)};
  context->surface().DrawableSize(output.drawableWidth, output.drawableHeight);
  const platform::FrameSize size = platform::ChooseFrameSize(request, output);
  if (!DriverDraws(size)) {
    error = "frames of " + std::to_string(size.width) + " x " +
            std::to_string(size.height) + " pixels are larger than " +
            renderer + " draws (at most " +
            std::to_string(GlInteger(GL_MAX_RENDERBUFFER_SIZE)) + " a side)";
    return nullptr;
  }
  std::string fewer;
  int samples = SamplesOffered(request.samples, fewer);
  auto frame = MakeFrame(*context, size, samples, fewer);
  if (!frame) {
    error = "the offscreen frame is not complete";
    return nullptr;
  }
  // `samples` is the count obtained and `askedSamples` the one requested; the report gives both,
  // with the reason for a difference.
  FrameOptions options{
      .samples = samples,
      .followsOutput = platform::FramesFollowOutput(request, output),
      .renderer = renderer,
      .fewerSamples = std::move(fewer),
      .askedSamples = request.samples,
  };
  std::unique_ptr<PipelinePrograms> programs = PipelinePrograms::Create(error);
  if (!programs) return nullptr;
  return std::make_unique<GlBackend>(std::move(context), std::move(frame),
                                     std::move(programs), options);
}

// `life_` records the context generation that the GL names made here belong to; MakeCurrent
// compares against it later. Report reads the frame and the options, so both have to be in place
// before it runs.
GlBackend::GlBackend(std::shared_ptr<GlContext> context,
                     std::unique_ptr<GlFrame> frame,
                     std::unique_ptr<PipelinePrograms> programs,
                     FrameOptions options)
    : context_(std::move(context)),
      frame_(std::move(frame)),
      programs_(std::move(programs)),
      options_(std::move(options)),
      life_(context_->life()) {
  Report(options_.askedSamples, std::move(options_.fewerSamples));
  MakeObjects();
  frame_->Bind();
}

// Makes the GL objects the backend holds by name, for the constructor and again for each new
// context. The records of what was uploaded are reset along with them; a stale record would make a
// later draw skip an upload the new objects need.
void GlBackend::MakeObjects() {
  GlStateCache& state = context_->state();
  GL_CALL(glGenVertexArrays(1, &vertexArray_));
  // Core OpenGL accepts no attribute arrays and no draws without a bound vertex array.
  GL_CALL(glBindVertexArray(vertexArray_));
  SetAttributeDefaults();
  whiteTexture_ = MakeWhiteTexture(state);
  GL_CALL(glGenSamplers(kPipelineStages, samplers_.data()));
  for (unsigned stage = 0; stage < kPipelineStages; ++stage) {
    state.BindSampler(stage, samplers_[stage]);
  }
  // ApplySampler sends only what differs from this record, so it has to describe what freshly made
  // sampler objects hold.
  samplerSettings_ = {};
  // On the web asking switches the extension on, in each life anew.
  maxAnisotropy_ = 1.0f;
  // Without the extension the maximum stays 1, which ApplySampler takes as the sign to leave the
  // anisotropy setting alone.
  if (HasGlExtension("GL_EXT_texture_filter_anisotropic")) {
    GL_CALL(glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_));
  }

  const GLint alignment = GlInteger(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT);
  // A bound range has to start at a multiple of the alignment, so the slot size is rounded up: a
  // block of 700 bytes with an alignment of 256 takes 955 / 256 * 256 = 768 bytes.
  pipelineSlotSize_ =
      (sizeof(PipelineBlock) + alignment - 1) / alignment * alignment;
  pipelineBuffer_ =
      MakeBuffer(GL_UNIFORM_BUFFER, pipelineSlotSize_ * kPipelineSlots);
  // With nothing uploaded yet, the first block goes into slot 0 without stepping on.
  pipelineSlot_ = 0;
  blockUploaded_ = false;

  blendTexture_ = MakeBlendTexture(state);
  blendUploaded_ = false;

  streamBuffer_ = MakeBuffer(GL_ARRAY_BUFFER, kStreamBufferSize);
  // MakeBuffer bound the stream buffer behind the state cache's back, so the binding is put back
  // to none.
  GL_CALL(glBindBuffer(GL_ARRAY_BUFFER, 0));
  streamSize_ = kStreamBufferSize;
  streamUsed_ = 0;
}

// Drops the names of a lost context without deleting them. The new context hands out names of its
// own, and deleting an old number there could destroy a new object that happens to have it.
void GlBackend::AbandonObjects() {
  frame_->Abandon();
  programs_->Abandon();
  if (overlay_) overlay_->Abandon();
  if (reader_) reader_->Abandon();
  vertexArray_ = whiteTexture_ = pipelineBuffer_ = blendTexture_ =
      streamBuffer_ = 0;
  samplers_.fill(0);
}

// Makes the context current and, when it is a new one, rebuilds everything in it. Remake can
// replace the frame, the programs and the reader, so methods call this before they use any of
// them.
void GlBackend::MakeCurrent() {
  context_->MakeCurrent();
  if (context_->life() != life_) Remake();
}

// The old objects are abandoned before new ones are assigned over them, so that their owners hold
// no old names when they are destroyed in the new context.
void GlBackend::Remake() {
  AbandonObjects();
  life_ = context_->life();
  // Should the context be lost again before this is done, what fails to be
  // made is made in the next life; the abandoned objects draw nothing
  // meanwhile.
  std::string error;
  if (auto programs = PipelinePrograms::Create(error)) {
    programs_ = std::move(programs);
  }
  // Starts from the count the last frame had, not from the one first asked for, so a count lowered
  // earlier is not raised here.
  int samples = options_.samples;
  std::string fewer;
  if (auto frame = MakeFrame(*context_, frame_->size(), samples, fewer)) {
    UseFrame(std::move(frame), samples, std::move(fewer));
  }
  if (overlay_) overlay_->Renew();
  // Made after UseFrame so that it gets the size of the current frame. A read begun in the old
  // context goes with the old reader.
  if (reader_) {
    reader_ = std::make_unique<GlFrameReader>(*context_, frame_->size());
  }
  MakeObjects();
  frame_->Bind();
  // What the window showed and the frame held went with the context.
  shownDrawable_.reset();
  // Stays set until the next Clear or Draw starts a new picture.
  pictureLost_ = true;
}

// Uses the context's MakeCurrent and not the backend's own, which would rebuild every object in a
// new context only to destroy it.
GlBackend::~GlBackend() {
  context_->MakeCurrent();
  // The names belong to a context that is gone, so there is nothing to delete in this one.
  if (context_->life() != life_) {
    AbandonObjects();
    return;
  }
  GlStateCache& state = context_->state();
  for (GLuint texture : {whiteTexture_, blendTexture_}) {
    // GL may give a deleted name to the next texture. If the cache still took it for bound, it
    // could skip a bind that is needed; the same holds for the buffers below.
    state.ForgetTexture(texture);
    GL_CALL(glDeleteTextures(1, &texture));
  }
  for (GLuint buffer : {pipelineBuffer_, streamBuffer_}) {
    state.ForgetBuffer(buffer);
    GL_CALL(glDeleteBuffers(1, &buffer));
  }
  GL_CALL(glDeleteSamplers(kPipelineStages, samplers_.data()));
  GL_CALL(glBindVertexArray(0));
  GL_CALL(glDeleteVertexArrays(1, &vertexArray_));
}

// Viewports are in the device's coordinates; DeviceArea turns them into the area of the frame.
GlRect GlBackend::ViewportArea(const D3DVIEWPORT8& viewport) const {
  return frame_->DeviceArea(viewport.X, viewport.Y, viewport.Width,
                            viewport.Height);
}

void GlBackend::ApplyViewport(const DeviceState& state) {
  const GlRect area = ViewportArea(state.viewport);
  context_->state().SetViewport(area.x, area.y, area.width, area.height);
  context_->state().SetDepthRange(state.viewport.MinZ, state.viewport.MaxZ);
}

// Clears colour, depth or both inside the viewport. The last parameter, the stencil value, is not
// used.
void GlBackend::Clear(const DeviceState& state, DWORD flags, D3DCOLOR color,
                      float z, DWORD) {
  MakeCurrent();
  pictureLost_ = false;
  frame_->Bind();
  GlStateCache& cache = context_->state();
  // Only the viewport is cleared.
  const GlRect area = ViewportArea(state.viewport);
  // glClear ignores GL's viewport but obeys the scissor, so the scissor stands in for it. An area
  // that covers the whole frame needs none.
  const bool whole = frame_->Whole(area);
  cache.SetScissorTest(!whole);
  if (!whole) cache.SetScissor(area.x, area.y, area.width, area.height);
  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) {
    float rgba[4];
    ColorComponents(color, rgba);
    // glClear also obeys the write masks, so they are opened whatever the render states say.
    // ApplyOutputState sets them again for the next draw.
    cache.SetColorMask(0xF);
    GL_CALL(glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]));
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_ZBUFFER) {
    cache.SetDepthMask(true);
    GlClearDepth(std::clamp(z, 0.0f, 1.0f));
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  // With neither flag given the mask is empty and no clear is issued.
  if (mask) GL_CALL(glClear(mask));
  // Draws do not set the scissor, so one left on would cut them to this viewport.
  cache.SetScissorTest(false);
}

// Hands the cache every output state for each draw, so changes made by Clear need no undoing
// there.
void GlBackend::ApplyOutputState(const DeviceState& state) {
  const auto& rs = state.renderStates;
  GlStateCache& cache = context_->state();
  ApplyViewport(state);
  // Any value but D3DZB_FALSE turns the test on, D3DZB_USEW included.
  cache.SetDepthTest(rs[D3DRS_ZENABLE] != D3DZB_FALSE);
  cache.SetDepthFunction(CompareFunction(rs[D3DRS_ZFUNC]));
  cache.SetDepthMask(rs[D3DRS_ZWRITEENABLE] != FALSE);
  cache.SetBlend(rs[D3DRS_ALPHABLENDENABLE] != FALSE);
  cache.SetBlendFunction(BlendFactor(rs[D3DRS_SRCBLEND]),
                         BlendFactor(rs[D3DRS_DESTBLEND]));
  cache.SetBlendEquation(BlendEquation(rs[D3DRS_BLENDOP]));
  cache.SetColorMask(rs[D3DRS_COLORWRITEENABLE] & 0xF);
  cache.SetCullFace(CulledFace(rs[D3DRS_CULLMODE]));
  cache.SetPolygonMode(PolygonMode(rs[D3DRS_FILLMODE]));
}

// Brings the stage's sampler object in line with its texture stage states, sending only the
// settings that differ from the last ones recorded.
void GlBackend::ApplySampler(unsigned stage, const DeviceState& state,
                             bool mipmapped) {
  const auto& ss = state.stageStates[stage];
  // A single level needs no filtering between levels, which costs more.
  const DWORD mipFilter = mipmapped ? ss[D3DTSS_MIPFILTER] : D3DTEXF_NONE;
  // Direct3D asks for anisotropy through either filter, while GL has one number for the sampler.
  const bool anisotropic = ss[D3DTSS_MINFILTER] == D3DTEXF_ANISOTROPIC ||
                           ss[D3DTSS_MAGFILTER] == D3DTEXF_ANISOTROPIC;
  // The anisotropy is kept between 1 and the driver's maximum: 16 asked with a maximum of 8 gives
  // 8, and 0 gives 1.
  const SamplerSettings wanted{
      .minify = MinifyFilter(ss[D3DTSS_MINFILTER], mipFilter),
      .magnify = MagnifyFilter(ss[D3DTSS_MAGFILTER]),
      .wrapS = WrapMode(ss[D3DTSS_ADDRESSU]),
      .wrapT = WrapMode(ss[D3DTSS_ADDRESSV]),
      .border = ss[D3DTSS_BORDERCOLOR],
      .anisotropy =
          anisotropic ? std::clamp(static_cast<float>(ss[D3DTSS_MAXANISOTROPY]),
                                   1.0f, maxAnisotropy_)
                      : 1.0f,
      .lodBias = ss[D3DTSS_MIPMAPLODBIAS]};
  SamplerSettings& current = samplerSettings_[stage];
  if (wanted == current) return;
  const GLuint sampler = samplers_[stage];
  if (wanted.minify != current.minify) {
    GL_CALL(glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, wanted.minify));
  }
  if (wanted.magnify != current.magnify) {
    GL_CALL(
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, wanted.magnify));
  }
  if (wanted.wrapS != current.wrapS) {
    GL_CALL(glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wanted.wrapS));
  }
  if (wanted.wrapT != current.wrapT) {
    GL_CALL(glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wanted.wrapT));
  }
  if (wanted.anisotropy != current.anisotropy && maxAnisotropy_ > 1.0f) {
    GL_CALL(glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                                wanted.anisotropy));
  }
  if (GlOffers().borderColor && wanted.border != current.border) {
    float rgba[4];
    ColorComponents(wanted.border, rgba);
    GL_CALL(glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, rgba));
  }
  // The state holds the bits of a float in a DWORD, so they are reinterpreted and not converted:
  // 0xBF000000 means -0.5.
  if (GlOffers().lodBias && wanted.lodBias != current.lodBias) {
    GL_CALL(glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS,
                                std::bit_cast<float>(wanted.lodBias)));
  }
  // Settings the context lacks are recorded too; otherwise the early return above would not be
  // taken while they differ.
  current = wanted;
}

// Binds a texture and a sampler setup for each stage the pixel pipeline uses. It reads `block_`,
// so FillPipelineBlock has to have run for this draw.
void GlBackend::BindStageTextures(const DeviceState& state) {
  for (unsigned stage = 0; stage < kPipelineStages; ++stage) {
    // A stage counts when it lies below pixelMode[0] and the fourth stageColor value is not zero.
    // The others keep their old bindings.
    const bool inUse = static_cast<int>(stage) < block_.pixelMode[0] &&
                       block_.stageColor[stage][3] != 0;
    if (!inUse) continue;
    // An empty stage samples as opaque white.
    auto* texture = dynamic_cast<IDirect3DTexture8*>(state.textures[stage]);
    // The cast gives null both for an empty stage and for something that is not an
    // IDirect3DTexture8, and either way the white texture is used.
    if (texture) {
      GlMirror::SyncTexture(*texture, context_, stage);
    } else {
      context_->state().BindTexture(stage, GL_TEXTURE_2D, whiteTexture_);
    }
    ApplySampler(stage, state, texture && texture->GetLevelCount() > 1);
  }
}

// Gives the shaders the current `block_`. A block equal byte for byte to the last one is not sent
// again, since its range is still bound.
void GlBackend::UploadPipelineBlock() {
  if (blockUploaded_ &&
      std::memcmp(&block_, &uploadedBlock_, sizeof block_) == 0) {
    return;
  }
  // Each new block goes to the next slot of the buffer, so that draws still
  // waiting to be rasterised keep theirs and nothing has to wait for them.
  if (blockUploaded_) ++pipelineSlot_;
  // Writing unsynchronized is sound here because no draw has read this slot since the buffer was
  // last started afresh.
  GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT |
                      GL_MAP_INVALIDATE_RANGE_BIT;
  // After slot 511 the count goes back to 0. Those slots may still be in use, so the whole buffer
  // is invalidated and the unsynchronized flag is left out.
  if (pipelineSlot_ == kPipelineSlots) {
    pipelineSlot_ = 0;
    access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
  }
  const GLintptr offset = pipelineSlot_ * pipelineSlotSize_;
  WriteMapped(GL_UNIFORM_BUFFER, offset, sizeof block_, &block_, access);
  GL_CALL(glBindBufferRange(GL_UNIFORM_BUFFER, kPipelineBlockBinding,
                            pipelineBuffer_, offset, sizeof block_));
  uploadedBlock_ = block_;
  blockUploaded_ = true;
}

// Keeps the blend texture up to date. Each entry combines one world matrix with the view, so a
// changed view sends them all again, and otherwise only changed world matrices are sent.
void GlBackend::UploadBlendMatrices(const DeviceState& state) {
  const bool viewChanged =
      !blendUploaded_ ||
      std::memcmp(&state.view, &blendView_, sizeof blendView_) != 0;
  GlStateCache& cache = context_->state();
  // Done even when no matrix has changed, as the draw reads the texture from this unit.
  cache.BindTextureToChange(kBlendMatrixUnit, GL_TEXTURE_2D, blendTexture_);
  for (unsigned i = 0; i < kMaxWorldMatrices; ++i) {
    if (!viewChanged &&
        std::memcmp(&state.world[i], &blendWorld_[i], sizeof(D3DMATRIX)) == 0) {
      continue;
    }
    const BlendMatrix matrix = MakeBlendMatrix(state.world[i], state.view);
    // The matrices lie side by side in the single row, so matrix i starts at texel i *
    // kTexelsPerBlendMatrix.
    GL_CALL(glTexSubImage2D(
        GL_TEXTURE_2D, 0, static_cast<GLint>(i * kTexelsPerBlendMatrix), 0,
        kTexelsPerBlendMatrix, 1, GL_RGBA, GL_FLOAT, &matrix));
    blendWorld_[i] = state.world[i];
  }
  blendView_ = state.view;
  blendUploaded_ = true;
}

// Points the shader's inputs at the buffers as the vertex layout describes. `firstVertex` is added
// to the offsets, so vertex 0 of the draw is that vertex of the buffers.
void GlBackend::SetAttributes(const VertexDeclaration& layout,
                              const std::array<GLuint, kMaxStreams>& buffers,
                              const std::array<GLsizei, kMaxStreams>& strides,
                              UINT firstVertex) {
  std::array<GlAttribute, GlStateCache::kAttributes> wanted{};
  for (const VertexElement& element : layout.elements) {
    const int location = AttributeOf(element.reg);
    if (location < 0) continue;
    const GlElementFormat format = ElementFormat(element.type);
    const GLsizei stride = strides[element.stream];
    // An element at offset 12 with a stride of 32 and a first vertex of 10 starts at byte 12 + 320
    // = 332.
    wanted[location] =
        GlAttribute{buffers[element.stream],
                    format.size,
                    format.type,
                    format.normalized,
                    stride,
                    element.offset + std::uintptr_t{firstVertex} * stride};
  }
  // Locations the layout does not mention are set as well, with an empty GlAttribute, so that no
  // array from an earlier draw stays in place.
  for (unsigned location = 0; location < wanted.size(); ++location) {
    context_->state().SetAttribute(location, wanted[location]);
  }
}

// Draws from the device's vertex and index buffers, having brought their GL copies up to date
// first.
void GlBackend::DrawIndexed(const DeviceState& state, const DrawCall& call) {
  std::array<GLuint, kMaxStreams> buffers{};
  std::array<GLsizei, kMaxStreams> strides{};
  for (unsigned stream = 0; stream < kMaxStreams; ++stream) {
    IDirect3DVertexBuffer8* buffer = state.streams[stream].buffer;
    // An empty stream keeps buffer 0 and stride 0.
    if (!buffer) continue;
    buffers[stream] = GlMirror::SyncBuffer(*buffer, context_, false);
    strides[stream] = static_cast<GLsizei>(state.streams[stream].stride);
  }
  // Index 0 reads vertex baseVertexIndex: the attributes start there (WebGL2
  // has no draw call that adds a base to the indices).
  SetAttributes(*call.layout, buffers, strides, call.baseVertexIndex);
  // The name returned is not needed: glDrawElements takes its indices from the bound element
  // buffer, so the call has to leave this one bound.
  GlMirror::SyncBuffer(*state.indices, context_, true);
  const bool wide = state.indices->format() == D3DFMT_INDEX32;
  // GL wants a byte offset into the index buffer: index 30 is byte 60 with 16-bit indices and byte
  // 120 with 32-bit ones.
  const std::uintptr_t start = std::uintptr_t{call.startIndex} * (wide ? 4 : 2);
  // Direct3D counts primitives and GL counts indices: a list of 10 triangles takes 30.
  const auto count = static_cast<GLsizei>(
      VerticesOfPrimitives(call.type, call.primitiveCount));
  GL_CALL(glDrawElements(PrimitiveMode(call.type), count,
                         wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                         reinterpret_cast<const void*>(start)));
}

// Copies the caller's vertices into the stream buffer and draws them from there. With 100 bytes
// used and a stride of 32, `first` is 131 / 32 = 4 and writing starts at byte 128. The stride must
// not be zero, as it is divided by.
void GlBackend::DrawUserVertices(const DrawCall& call) {
  const GLsizeiptr stride = call.userStride;
  const auto vertices = static_cast<GLsizeiptr>(call.numVertices);
  const GLsizeiptr bytes = stride * vertices;
  GlStateCache& cache = context_->state();
  cache.BindArrayBuffer(streamBuffer_);
  // Vertices go after the ones already drawn, at a multiple of the stride,
  // so the attributes keep offset 0 and the draw starts at a vertex number.
  GLsizeiptr first = (streamUsed_ + stride - 1) / stride;
  // Unsynchronized, because the range lies past everything written since the buffer was last
  // started afresh.
  const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT |
                            GL_MAP_INVALIDATE_RANGE_BIT;
  // A draw larger than the whole buffer makes it grow to fit, and it keeps that size afterwards.
  if ((first + vertices) * stride > streamSize_) {
    // Start a fresh buffer; GL keeps the old one until its draws are done.
    streamSize_ = std::max(streamSize_, bytes);
    GL_CALL(
        glBufferData(GL_ARRAY_BUFFER, streamSize_, nullptr, GL_DYNAMIC_DRAW));
    first = 0;
  }
  const GLsizeiptr offset = first * stride;
  // When the buffer cannot be mapped the draw is dropped and `streamUsed_` stays as it was.
  if (!WriteMapped(GL_ARRAY_BUFFER, offset, bytes, call.userVertices, access)) {
    return;
  }
  streamUsed_ = offset + bytes;
  // User vertices come in a single stream, so the second has no buffer.
  SetAttributes(*call.layout, {streamBuffer_, 0},
                {static_cast<GLsizei>(stride), 0}, 0);
  GL_CALL(glDrawArrays(PrimitiveMode(call.type), static_cast<GLint>(first),
                       static_cast<GLsizei>(call.numVertices)));
}

// Runs one draw call from device state to GL. The pipeline block is filled early because the
// textures, the blend matrices and the choice of program are all read from it.
void GlBackend::Draw(const DeviceState& state, const DrawCall& call) {
  MakeCurrent();
  pictureLost_ = false;
  frame_->Bind();
  FillPipelineBlock(state, *call.layout, block_);
  ApplyOutputState(state);
  BindStageTextures(state);
  // Without vertex blending the matrices are left alone; UploadBlendMatrices compares them with
  // its own copies when they are next needed.
  if (block_.vertexMode[3] > 0) UploadBlendMatrices(state);
  UploadPipelineBlock();
  context_->state().UseProgram(programs_->program(block_.program[0]));
  if (call.userVertices) {
    DrawUserVertices(call);
  } else {
    DrawIndexed(state, call);
  }
}

void GlBackend::Present() {
  MakeCurrent();
  // A window nobody sees is not drawn to: the frame stays readable in its
  // framebuffer all the same.
  if (!context_->surface().Visible()) {
    // No swap follows to push the commands on, so they are flushed here.
    GL_CALL(glFlush());
    // With no size recorded, windowStale() answers true as soon as the window can be seen again.
    shownDrawable_.reset();
    return;
  }
  int width = 0;
  int height = 0;
  context_->surface().DrawableSize(width, height);
  // Recorded before the second MakeCurrent below: should the context have been lost in the swap,
  // Remake clears it again.
  shownDrawable_ = std::pair(width, height);
  if (overlay_ && overlay_->shown()) {
    frame_->Present(width, height, [&] { overlay_->Draw(width, height); });
  } else {
    frame_->Present(width, height);
  }
  // The swap may have seen the context lost and made again.
  MakeCurrent();
  // Runs after the picture has been shown, so a new size takes effect from the next frame.
  FollowOutput(width, height);
}

// The comparison catches a context that was replaced before any call of this backend has noticed
// and set the flag.
bool GlBackend::pictureLost() const {
  return pictureLost_ || context_->surface().ContextGeneration() != life_;
}

bool GlBackend::windowStale() const {
  const platform::GlSurface& surface = context_->surface();
  if (!surface.Visible()) return false;
  // A context made again shows nothing of what was presented before.
  if (surface.ContextGeneration() != life_) return true;
  std::pair<int, int> drawable;
  surface.DrawableSize(drawable.first, drawable.second);
  // An empty `shownDrawable_` differs from every size, so a window not presented to yet counts as
  // stale.
  return shownDrawable_ != drawable;
}

// Replaces the frame when the window's drawable size calls for another one. If the size is too
// large or the new frame cannot be made, the old frame stays in use.
void GlBackend::FollowOutput(int drawableWidth, int drawableHeight) {
  // Frames being read keep their size.
  if (!options_.followsOutput || reader_) return;
  // The empty request leaves the choice to the drawable size alone.
  const platform::FrameSize wanted = platform::ChooseFrameSize(
      {}, platform::OutputFacts{drawableWidth, drawableHeight, false});
  if (wanted == frame_->size() || !DriverDraws(wanted)) return;
  int samples = options_.samples;
  std::string fewer;
  auto frame = MakeFrame(*context_, wanted, samples, fewer);
  if (!frame) return;
  // The copy needs both frames, so it comes before UseFrame destroys the old one.
  frame->CopyPictureFrom(*frame_);
  UseFrame(std::move(frame), samples, std::move(fewer));
}

// Takes a new frame into use and tells the listener when its size or sample count differs from
// before.
void GlBackend::UseFrame(std::unique_ptr<GlFrame> frame, int samples,
                         std::string fewer) {
  const int asked = options_.samples;
  // Worked out before the move, while `frame_` is still the old frame.
  const bool changed = frame->size() != frame_->size() || samples != asked;
  frame_ = std::move(frame);
  options_.samples = samples;
  if (!changed) return;
  Report(static_cast<unsigned>(asked), std::move(fewer));
  // Called last, when the frame, the options and the report already agree.
  if (listener_) listener_(report_);
}

// Builds the report from `frame_` and `options_`, so both must hold their new values first.
// `asked` is the count that was tried for this frame.
void GlBackend::Report(unsigned asked, std::string fewer) {
  const GlRect& picture = frame_->picture();
  report_ = platform::FrameReport{
      .size = frame_->size(),
      .pictureWidth = static_cast<unsigned>(picture.width),
      .pictureHeight = static_cast<unsigned>(picture.height),
      .askedSamples = asked,
      .samples = static_cast<unsigned>(options_.samples),
      .fewerSamples = std::move(fewer),
      .renderer = options_.renderer,
  };
}

void GlBackend::SetOverlay(const platform::ScreenOverlay* overlay) {
  // Taking away an overlay that was never set needs no GL work.
  if (!overlay && !overlay_) return;
  MakeCurrent();
  // Made for the first overlay and kept from then on, even when null is set later.
  if (!overlay_) overlay_ = std::make_unique<GlOverlay>(*context_);
  overlay_->Set(overlay);
}

// Remake may have put an empty frame in place of a lost one; pictureLost() tells whether that
// happened.
std::vector<std::uint32_t> GlBackend::ReadFrame() {
  MakeCurrent();
  return frame_->Read();
}

// Starts a read that FinishReadFrame completes. The reader is made on first use and kept, and
// while it exists FollowOutput leaves the frame's size alone.
void GlBackend::BeginReadFrame() {
  MakeCurrent();
  if (!reader_) {
    reader_ = std::make_unique<GlFrameReader>(*context_, frame_->size());
  }
  // The reader takes its pixels from the framebuffer bound for reading, so this comes before
  // Begin.
  frame_->BindForReading();
  reader_->Begin();
}

// False when no read was ever begun. MakeCurrent comes first, as it may swap in a new reader after
// a lost context.
bool GlBackend::FinishReadFrame(const FrameUser& use) {
  if (!reader_) return false;
  MakeCurrent();
  return reader_->Finish(use);
}
