// Digests of the scenes a device is asked to draw.
#include "FrameDigest.h"

#include "platform/d3d/Resources.h"

namespace test_support {

namespace {

constexpr std::uint64_t kPrime = 0x100000001b3;
// Pixels sampled from a texture's first level: enough to tell pictures
// apart at a small cost per draw.
constexpr std::size_t kTextureSamples = 64;

}  // namespace

void FrameDigest::Add(const void* bytes, std::size_t size) {
  const auto* byte = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) {
    scene_ = (scene_ ^ byte[i]) * kPrime;
  }
}

void FrameDigest::Clear(const DeviceState& state, DWORD flags, D3DCOLOR color,
                        float z, DWORD stencil) {
  AddValue(flags);
  AddValue(color);
  AddValue(z);
  AddValue(stencil);
  AddValue(state.viewport);
}

void FrameDigest::Draw(const DeviceState& state, const DrawCall& call) {
  AddValue(call.type);
  AddValue(call.baseVertexIndex);
  AddValue(call.minIndex);
  AddValue(call.numVertices);
  AddValue(call.startIndex);
  AddValue(call.primitiveCount);
  for (const VertexElement& element : call.layout->elements) AddValue(element);
  AddValue(call.layout->pretransformed);
  AddState(state);
  AddVertices(state, call);
}

// The world matrices beyond the four of vertex blending count only when
// vertices pick theirs.
void FrameDigest::AddState(const DeviceState& state) {
  Add(state.renderStates.data(), sizeof state.renderStates);
  Add(state.stageStates.data(), sizeof state.stageStates);
  AddValue(state.view);
  AddValue(state.projection);
  Add(state.textureTransforms.data(), sizeof state.textureTransforms);
  const bool indexedBlend =
      state.renderStates[D3DRS_INDEXEDVERTEXBLENDENABLE] != FALSE;
  Add(state.world.data(),
      sizeof(D3DMATRIX) * (indexedBlend ? kMaxWorldMatrices : 4));
  AddValue(state.material);
  for (const LightSlot& slot : state.lights) {
    AddValue(slot.enabled);
    if (slot.enabled) AddValue(slot.light);
  }
  AddValue(state.viewport);
  // A declaration's handle only names it (the draw's layout says what it
  // holds); a vertex format code is the layout.
  if (state.vertexShader < kFirstDeclarationHandle) {
    AddValue(state.vertexShader);
  }
  for (IDirect3DBaseTexture8* texture : state.textures) AddTexture(texture);
}

void FrameDigest::AddTexture(const IDirect3DBaseTexture8* base) {
  const auto* texture = dynamic_cast<const IDirect3DTexture8*>(base);
  if (!texture) {
    AddValue(std::uint32_t{0});
    return;
  }
  const std::size_t pixels = std::size_t{texture->width()} * texture->height();
  AddValue(texture->width());
  AddValue(texture->height());
  AddValue(texture->GetLevelCount());
  AddValue(texture->format());
  const DWORD* level = texture->Pixels(0);
  for (std::size_t i = 0; i < kTextureSamples; ++i) {
    AddValue(level[i * pixels / kTextureSamples]);
  }
}

void FrameDigest::AddVertices(const DeviceState& state, const DrawCall& call) {
  const std::uint64_t count =
      VerticesOfPrimitives(call.type, call.primitiveCount);
  if (call.userVertices) {
    Add(call.userVertices, count * call.userStride);
    return;
  }
  UINT first = 0;
  UINT vertices = static_cast<UINT>(count);
  if (state.indices) {
    const UINT indexSize = state.indices->format() == D3DFMT_INDEX32 ? 4 : 2;
    Add(state.indices->data() + call.startIndex * indexSize, count * indexSize);
    first = call.baseVertexIndex + call.minIndex;
    vertices = call.numVertices;
  }
  for (const StreamBinding& stream : state.streams) {
    if (stream.buffer) {
      Add(stream.buffer->data() + std::size_t{first} * stream.stride,
          std::size_t{vertices} * stream.stride);
    }
  }
}

}  // namespace test_support
