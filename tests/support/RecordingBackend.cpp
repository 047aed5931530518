// The recording backend.
#include "RecordingBackend.h"

#include <memory>

namespace test_support {

// Appends clears and draws to lists that a new scene empties. A draw is stored with its own copies
// of the vertex layout and user vertices, so tests can read them after the caller's memory is
// gone.
void RecordingBackend::Clear(const DeviceState&, DWORD flags, D3DCOLOR color,
                             float z, DWORD stencil) {
  clears_.push_back(ClearCall{flags, color, z, stencil});
}

void RecordingBackend::Draw(const DeviceState& state, const DrawCall& call) {
  DrawRecord& record =
      draws_.emplace_back(DrawRecord{call, *call.layout, state, {}});
  // The copied call still points at the caller's layout, so it is redirected to the record's copy.
  record.call.layout = &record.layout;
  if (call.userVertices) {
    const auto* bytes = static_cast<const BYTE*>(call.userVertices);
    record.vertices.assign(
        bytes, bytes + std::size_t{call.numVertices} * call.userStride);
    record.call.userVertices = record.vertices.data();
  }
}

void RecordingBackend::BeginScene() {
  ++scenesBegun_;
  clears_.clear();
  draws_.clear();
}

IDirect3DDevice8* CreateRecordingDevice() {
  return new IDirect3DDevice8(std::make_unique<RecordingBackend>());
}

RecordingBackend& Recorder(IDirect3DDevice8& device) {
  // Throws std::bad_cast when the device runs on another backend.
  return dynamic_cast<RecordingBackend&>(device.backend());
}

}  // namespace test_support
