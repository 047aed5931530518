// The metaballs step.
#include "parts/MetaballsPart.h"

#include "parts/SurfaceBatch.h"

namespace {
constexpr int kResolution = 64;
constexpr UINT kVertexSize = sizeof(SurfaceVertex);
// Must describe SurfaceVertex field for field: position, normal, then one set of texture
// coordinates.
constexpr DWORD kVertexFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr D3DCOLOR kClearColor = 0xFF181818;

D3DCOLORVALUE Color(float r, float g, float b, float a) { return {r, g, b, a}; }
}  // namespace

// The loaded flag is set only at the end, so an early return on a failed buffer never sets it.
HRESULT MetaballsPart::Load(IDirect3DDevice8* device, const char* fileName) {
  field_ = std::make_unique<MetaballField>();
  field_->SetResolution(kResolution);
  batch_ = std::make_unique<MeshBatch>();
  batch_->SetDevice(device);
  // Both buffers get kBatchSize entries because SurfaceBatch::Lock asks for that many of each; a
  // smaller capacity would make every lock fail.
  if (const HRESULT status =
          batch_->CreateVertices(SurfaceBatch::kBatchSize, kVertexSize,
                                 kVertexFormat, D3DPOOL_DEFAULT);
      status != 0) {
    return status;
  }
  if (const HRESULT status =
          batch_->CreateIndices(SurfaceBatch::kBatchSize, D3DPOOL_DEFAULT);
      status != 0) {
    return status;
  }
  SetDeviceState(device, fileName);
  backdrop_ = MakeShowPicture("data\\metaback.jpg", device);
  SetLoaded(true);
  return 0;
}

// Transforms, light, material, environment texture and stage 0, set once.
void MetaballsPart::SetDeviceState(IDirect3DDevice8* device,
                                   const char* fileName) {
  D3DXMATRIX projection;
  // The window is 0.3 x 0.225 at depth 0.5, a 4:3 view. At depth 2 it widens fourfold to 1.2 x
  // 0.9.
  D3DXMatrixPerspectiveLH(&projection, 0.3f, 0.225f, 0.5f, 10.0f);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  D3DXMATRIX view;
  // Pushes the cube's centre to depth 2, so [-1, 1] covers depths 1 to 3, within the planes at 0.5
  // and 10.
  D3DXMatrixTranslation(&view, 0.0f, 0.0f, 2.0f);
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  // Both sides of a triangle are drawn, so the winding of the surface does not matter here.
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = Color(0.1f, 0.01f, 0.01f, 1.0f);
  light.Specular = Color(0, 0, 0, 0);
  light.Ambient = Color(0, 0, 0, 0);
  light.Direction = {0, 0, 5.0f};
  device->SetLight(0, &light);

  D3DMATERIAL8 material{};
  // Multiplied by the light's diffuse colour this gives at most 0.1 x 0.1 = 0.01 red and 0.001
  // green and blue.
  material.Diffuse = Color(0.1f, 0.1f, 0.1f, 1.0f);
  material.Ambient = Color(0, 0, 0, 1.0f);
  material.Specular = Color(1.0f, 1.0f, 1.0f, 1.0f);
  material.Emissive = Color(0, 0, 0, 1.0f);
  material.Power = 25.0f;
  device->SetMaterial(&material);
  device->LightEnable(0, TRUE);
  device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);

  // Without the picture the stage keeps whatever texture it had.
  if (SUCCEEDED(D3DXCreateTextureFromFileA(device, fileName,
                                           environmentTexture_.out()))) {
    device->SetTexture(0, environmentTexture_.get());
  }
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
  // The texture is added to the lit colour; multiplying by a light this dim would leave the
  // surface almost black.
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

// Resetting an empty pointer does nothing, so this also works after a failed Load or when called
// twice.
int MetaballsPart::Release() {
  field_.reset();
  backdrop_.reset();
  batch_.reset();
  environmentTexture_.reset();
  SetLoaded(false);
  return 0;
}

int MetaballsPart::Render(IDirect3DDevice8* device, int) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClearColor,
                1.0f, 0);
  // The step is fixed per frame. With speed capped at 0.2, a charge moves at most 0.1 x 0.2 = 0.02
  // a frame.
  field_->Update(0.1f);
  // Drawn after the clear and before the surface, so that the blobs appear in front of it.
  backdrop_->Draw();
  field_->DrawSurface();
  return 0;
}
