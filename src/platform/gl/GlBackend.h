// The backend that draws with OpenGL 3.3 core (WebGL2 in the web build): the
// fixed-function pipeline run by PipelinePrograms over GL copies of the
// device resources, into the GlFrame shown at present (the output's size, or
// the one asked for). It is its own presentation: it reports the frames it
// makes, reads them back and blends the overlay's picture over the window.
//
// Where the context can be lost (a WebGL context on a GPU reset), the show
// goes on meanwhile, its frames drawn into nothing; once the context is made
// again every GL object is made anew, the resources' copies from the device
// front end's own (GlContext), so the caller never hears of it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/d3d/DeviceBackend.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/GlFrame.h"
#include "platform/gl/GlFrameReader.h"
#include "platform/gl/GlOverlay.h"
#include "platform/gl/PipelineBlock.h"
#include "platform/gl/PipelinePrograms.h"

class GlBackend final : public DeviceBackend, public platform::Presentation {
 public:
  // A backend drawing to the surface, its frames made as `request` asks;
  // null, with the reason in `error`, when GL cannot be set up on it.
  static std::unique_ptr<GlBackend> Create(
      std::unique_ptr<platform::GlSurface> surface,
      const platform::FrameRequest& request, std::string& error);

  struct FrameOptions {
    int samples = 0;             // per pixel of every frame made
    bool followsOutput = false;  // a new frame when the output's size changes
    std::string renderer;        // GL_RENDERER, for the reports
    std::string fewerSamples;    // why the first frame has fewer than asked
    unsigned askedSamples = 0;   // of the first frame
  };
  GlBackend(std::shared_ptr<GlContext> context, std::unique_ptr<GlFrame> frame,
            std::unique_ptr<PipelinePrograms> programs, FrameOptions options);
  ~GlBackend() override;

  void Clear(const DeviceState& state, DWORD flags, D3DCOLOR color, float z,
             DWORD stencil) override;
  void Draw(const DeviceState& state, const DrawCall& call) override;
  void BeginScene() override {}
  void EndScene() override {}
  void Present() override;
  platform::Presentation& presentation() override { return *this; }

  platform::FrameReport frame() const override { return report_; }
  void OnNewFrame(FrameListener listener) override {
    listener_ = std::move(listener);
  }
  std::vector<std::uint32_t> ReadFrame() override;
  void BeginReadFrame() override;
  bool FinishReadFrame(const FrameUser& use) override;
  void SetOverlay(const platform::ScreenOverlay* overlay) override;
  bool windowStale() const override;
  bool pictureLost() const override;

 private:
  // Sampler settings of a stage, kept to skip unchanged ones.
  struct SamplerSettings {
    GLenum minify = 0, magnify = 0, wrapS = 0, wrapT = 0;
    D3DCOLOR border = 0;
    float anisotropy = 0.0f;
    DWORD lodBias = 0;
    bool operator==(const SamplerSettings&) const = default;
  };

  // Makes the context current; when a new life of it has begun, makes every
  // GL object again first (Remake).
  void MakeCurrent();
  void Remake();
  // The objects this backend makes itself, and what it keeps to skip
  // unchanged settings of them.
  void MakeObjects();
  // Forgets the names of every GL object held, gone with the context's last
  // life.
  void AbandonObjects();
  // Draws into `frame`, of `samples` per pixel (`fewer`: why fewer than
  // asked), from now on; the host's listener hears of a frame unlike the
  // last.
  void UseFrame(std::unique_ptr<GlFrame> frame, int samples, std::string fewer);
  GlRect ViewportArea(const D3DVIEWPORT8& viewport) const;
  void ApplyViewport(const DeviceState& state);
  // Draws the next frames at the output's new size, if it changed.
  void FollowOutput(int drawableWidth, int drawableHeight);
  // What the frame in use is, asked for `asked` samples; `fewer` says why it
  // has fewer.
  void Report(unsigned asked, std::string fewer);
  void ApplyOutputState(const DeviceState& state);
  void BindStageTextures(const DeviceState& state);
  void ApplySampler(unsigned stage, const DeviceState& state, bool mipmapped);
  void UploadPipelineBlock();
  void UploadBlendMatrices(const DeviceState& state);
  // Each stream's attributes read from vertex `firstVertex` on.
  void SetAttributes(const VertexDeclaration& layout,
                     const std::array<GLuint, kMaxStreams>& buffers,
                     const std::array<GLsizei, kMaxStreams>& strides,
                     UINT firstVertex);
  void DrawIndexed(const DeviceState& state, const DrawCall& call);
  void DrawUserVertices(const DrawCall& call);

  std::shared_ptr<GlContext> context_;  // first: outlives the objects below
  std::unique_ptr<GlFrame> frame_;
  std::unique_ptr<GlFrameReader> reader_;  // made by the first read
  std::unique_ptr<GlOverlay> overlay_;     // made by the first overlay
  std::unique_ptr<PipelinePrograms> programs_;
  FrameOptions options_;
  platform::FrameReport report_;
  FrameListener listener_;
  // The drawable's size at the last present the window showed; none before
  // one, and after a present while nobody could see the window.
  std::optional<std::pair<int, int>> shownDrawable_;
  unsigned life_;  // the context's, when the objects below were made
  // Since the last remake, nothing has been cleared or drawn.
  bool pictureLost_ = false;
  GLuint vertexArray_ = 0;
  GLuint whiteTexture_ = 0;
  std::array<GLuint, kPipelineStages> samplers_{};
  std::array<SamplerSettings, kPipelineStages> samplerSettings_{};
  float maxAnisotropy_ = 1.0f;

  GLuint pipelineBuffer_ = 0;
  GLsizeiptr pipelineSlotSize_ = 0;
  GLsizeiptr pipelineSlot_ = 0;
  PipelineBlock block_{};
  PipelineBlock uploadedBlock_{};
  bool blockUploaded_ = false;

  GLuint blendTexture_ = 0;
  std::array<D3DMATRIX, kMaxWorldMatrices> blendWorld_{};
  D3DMATRIX blendView_{};
  bool blendUploaded_ = false;

  GLuint streamBuffer_ = 0;
  GLsizeiptr streamSize_ = 0;
  GLsizeiptr streamUsed_ = 0;
};
