// The recording backend.
#include "platform/d3d/NullBackend.h"

#include <memory>

void NullBackend::clear(const DeviceState&, DWORD flags, D3DCOLOR color,
                        float z, DWORD stencil) {
  clears_.push_back(Clear{flags, color, z, stencil});
}

void NullBackend::draw(const DeviceState& state, const DrawCall& call) {
  Draw& record = draws_.emplace_back(Draw{call, *call.layout, state, {}});
  record.call.layout = &record.layout;
  if (call.userVertices) {
    const auto* bytes = static_cast<const BYTE*>(call.userVertices);
    record.vertices.assign(
        bytes, bytes + std::size_t{call.numVertices} * call.userStride);
    record.call.userVertices = record.vertices.data();
  }
}

void NullBackend::beginScene() {
  ++scenesBegun_;
  clears_.clear();
  draws_.clear();
}

std::unique_ptr<DeviceBackend> CreateNullBackend() {
  return std::make_unique<NullBackend>();
}
