// Metaballs: eight soft blobs drifting inside a cube, merging and splitting,
// drawn as one shiny surface (a sphere-mapped environment picture plus one
// dim red light) over a backdrop. The device state is set once at load time;
// the steps before it draw only sprites, which put back what they change.
#pragma once

#include <memory>

#include "engine/resources/Sprite2D.h"
#include "parts/DemoPart.h"
#include "parts/MeshBatch.h"
#include "parts/MetaballField.h"

class MetaballsPart : public DemoPart {
 public:
  MetaballsPart() = default;

  // 0, or the failure code of the buffer creation (then not loaded).
  HRESULT Load(IDirect3DDevice8* device, const char* fileName);
  int Release();
  // The time does not influence the picture: every frame moves the blobs by
  // the same step.
  int Render(IDirect3DDevice8* device, int time);

  MetaballField* field() const { return field_.get(); }

 private:
  void SetDeviceState(IDirect3DDevice8* device, const char* fileName);

  std::unique_ptr<Sprite2D> backdrop_;
  std::unique_ptr<MetaballField> field_;
  std::unique_ptr<MeshBatch> batch_;
  ComPtr<IDirect3DTexture8> environmentTexture_;
};
