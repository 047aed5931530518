// Per-step device states.
#include "timeline/StepStates.h"

#include <bit>

#include "platform/d3d/Device.h"
#include "timeline/Schedule.h"

namespace {

constexpr int kFogStep = 18;
constexpr int kFogOffStep = 19;
constexpr D3DCOLOR kFogColor = 0x00B3A483;
constexpr float kFogStart = 5.0f;
constexpr float kFogEnd = 5000.0f;

}  // namespace

void SetStepStates(IDirect3DDevice8& device, int step) {
  // Steps 0 to 2 leave the device's states as they find them.
  if (step < kFirstSceneStep) return;
  device.SetRenderState(D3DRS_LIGHTING, FALSE);
  if (step == kFogStep) {
    device.SetRenderState(D3DRS_FOGENABLE, TRUE);
    device.SetRenderState(D3DRS_FOGCOLOR, kFogColor);
    device.SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    // Render states travel as DWORDs, but the fog range is read as float bits: a plain conversion
    // of 5.0f would pass integer 5, a float next to zero.
    device.SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(kFogStart));
    device.SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(kFogEnd));
  } else if (step == kFogOffStep) {
    // Fog outlives the frame that enabled it, so it needs switching off.
    device.SetRenderState(D3DRS_FOGENABLE, FALSE);
  }
}
