// The device front end: keeps every piece of state, validates draws and
// hands them to the backend.
#include "platform/d3d/Device.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/d3d/NullBackend.h"

namespace {

// Light slots a device offers; a higher index is refused rather than grown
// into.
constexpr DWORD kMaxLightSlots = 4096;
// Largest vertex or index buffer, in bytes.
constexpr UINT kMaxBufferLength = 1u << 28;

// The light a slot holds when it is enabled before it is set: white,
// directional, shining along +z.
D3DLIGHT8 DefaultLight() {
  // The braces zero the fields not set below, so this light adds no ambient or specular colour.
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
  light.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
  return light;
}

// DrawLayout asks this of its filtered list, so a position in a stream that is not read counts as
// missing.
bool HasPosition(const VertexDeclaration& layout) {
  return std::any_of(layout.elements.begin(), layout.elements.end(),
                     [](const VertexElement& element) {
                       return element.reg == D3DVSDE_POSITION;
                     });
}

// How many whole vertices of `stride` bytes, each read up to `extent` bytes,
// fit in `length` bytes.
std::uint64_t VerticesThatFit(std::uint64_t length, UINT stride, DWORD extent) {
  // The first test guards the division and the unsigned subtraction. The last vertex needs just
  // its extent, not a whole stride: 88 bytes with stride 32 and extent 24 give (88 - 24) / 32 + 1
  // = 3 vertices, where 88 / 32 would give 2.
  if (stride == 0 || length < extent) return 0;
  return (length - extent) / stride + 1;
}

// The largest of `count` indices of type Index stored from `first` on (0 for
// none). A plain maximum, so the compiler can vectorise it.
template <class Index>
DWORD LargestIndex(const BYTE* first, UINT count) {
  Index largest = 0;
  for (UINT i = 0; i < count; ++i) {
    Index index;
    // Copied out byte by byte, because the buffer is plain bytes and may not be read through an
    // Index pointer.
    std::memcpy(&index, first + std::size_t{i} * sizeof(Index), sizeof index);
    largest = std::max(largest, index);
  }
  return largest;
}

// The matrix slot a transform type names; null for an unknown type.
D3DMATRIX* TransformSlot(DeviceState& state, D3DTRANSFORMSTATETYPE type) {
  if (type == D3DTS_VIEW) return &state.view;
  if (type == D3DTS_PROJECTION) return &state.projection;
  if (type >= D3DTS_TEXTURE0 && type <= D3DTS_TEXTURE7) {
    return &state.textureTransforms[type - D3DTS_TEXTURE0];
  }
  if (type >= D3DTS_WORLD && type < D3DTS_WORLD + kMaxWorldMatrices) {
    return &state.world[type - D3DTS_WORLD];
  }
  return nullptr;
}

// Replaces a held reference with another (either may be null).
template <typename T>
void Rebind(T*& slot, std::type_identity_t<T>* object) {
  // The new object gains its reference before the old one loses its own. When both are the same
  // object and the slot holds its last reference, the other order would destroy it before it is
  // stored again.
  if (object) object->AddRef();
  if (slot) slot->Release();
  slot = object;
}

// Hands out a held reference to a caller, who must release it.
template <typename T, typename Held>
HRESULT GiveOut(Held* held, T** out) {
  // An empty slot is no error: the caller receives null and D3D_OK, and has nothing to release.
  if (!out) return D3DERR_INVALIDCALL;
  if (held) held->AddRef();
  *out = held;
  return D3D_OK;
}

}  // namespace

// The presentation is read through backend_, as the parameter has been moved from by then. So the
// backend may not be null, and backend_ must be initialised before presentation_.
IDirect3DDevice8::IDirect3DDevice8(std::unique_ptr<DeviceBackend> backend)
    : backend_(std::move(backend)), presentation_(backend_->presentation()) {}

IDirect3DDevice8::~IDirect3DDevice8() { ReleaseBindings(); }

// Each slot is null afterwards, so a second call releases nothing twice.
void IDirect3DDevice8::ReleaseBindings() {
  for (auto& texture : state_.textures) Rebind(texture, nullptr);
  for (StreamBinding& stream : state_.streams) Rebind(stream.buffer, nullptr);
  Rebind(state_.indices, nullptr);
}

// The bindings are raw pointers whose references were counted by hand. They must be released
// before the assignment, which would overwrite them and leak the references. Vertex declarations
// live outside state_ and survive, so their handles stay valid.
void IDirect3DDevice8::ResetState() {
  ReleaseBindings();
  state_ = DeviceState();
}

HRESULT IDirect3DDevice8::BeginScene() {
  // Scenes do not nest: a second begin, or an end without a begin, is refused before the backend
  // hears of it.
  if (inScene_) return D3DERR_INVALIDCALL;
  inScene_ = true;
  backend_->BeginScene();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::EndScene() {
  if (!inScene_) return D3DERR_INVALIDCALL;
  inScene_ = false;
  backend_->EndScene();
  return D3D_OK;
}

// The rectangles, window and region are ignored, and the call succeeds even when nothing is passed
// to the backend.
HRESULT IDirect3DDevice8::Present(const RECT*, const RECT*, HWND, const void*) {
  if (Drawing()) backend_->Present();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::Clear(DWORD count, const D3DRECT* rects, DWORD flags,
                                D3DCOLOR color, float z, DWORD stencil) {
  // Only the whole target can be cleared; a call with a rectangle list is refused rather than
  // widened to the full frame.
  if (count != 0 || rects) return D3DERR_INVALIDCALL;
  if (Drawing()) backend_->Clear(state_, flags, color, z, stencil);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE state,
                                         DWORD value) {
  // Only the state's number is checked. The value is stored as given and reaches the backend with
  // the next clear or draw, since both are handed state_.
  if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  state_.renderStates[state] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetRenderState(D3DRENDERSTATETYPE state,
                                         DWORD* value) {
  if (state >= kRenderStateCount || !value) return D3DERR_INVALIDCALL;
  *value = state_.renderStates[state];
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTextureStageState(DWORD stage,
                                               D3DTEXTURESTAGESTATETYPE type,
                                               DWORD value) {
  if (stage >= kTextureStageCount || type >= kTextureStageStateCount) {
    return D3DERR_INVALIDCALL;
  }
  state_.stageStates[stage][type] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTextureStageState(DWORD stage,
                                               D3DTEXTURESTAGESTATETYPE type,
                                               DWORD* value) {
  if (stage >= kTextureStageCount || type >= kTextureStageStateCount ||
      !value) {
    return D3DERR_INVALIDCALL;
  }
  *value = state_.stageStates[stage][type];
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE type,
                                       const D3DMATRIX* matrix) {
  D3DMATRIX* slot = TransformSlot(state_, type);
  if (!slot || !matrix) return D3DERR_INVALIDCALL;
  *slot = *matrix;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTransform(D3DTRANSFORMSTATETYPE type,
                                       D3DMATRIX* matrix) {
  D3DMATRIX* slot = TransformSlot(state_, type);
  if (!slot || !matrix) return D3DERR_INVALIDCALL;
  *matrix = *slot;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetMaterial(const D3DMATERIAL8* material) {
  if (!material) return D3DERR_INVALIDCALL;
  state_.material = *material;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetMaterial(D3DMATERIAL8* material) {
  if (!material) return D3DERR_INVALIDCALL;
  *material = state_.material;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetLight(DWORD index, const D3DLIGHT8* light) {
  if (!light || index >= kMaxLightSlots) return D3DERR_INVALIDCALL;
  // Slots are made on demand up to the index: setting light 5 on an empty list makes six. The
  // `set` flag marks those given a light, and GetLight refuses the others. Whether the light is
  // enabled is left as it was.
  if (index >= state_.lights.size()) state_.lights.resize(index + 1);
  LightSlot& slot = state_.lights[index];
  slot.light = *light;
  slot.set = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetLight(DWORD index, D3DLIGHT8* light) {
  if (!light || index >= state_.lights.size() || !state_.lights[index].set) {
    return D3DERR_INVALIDCALL;
  }
  *light = state_.lights[index].light;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::LightEnable(DWORD index, BOOL enable) {
  if (index >= kMaxLightSlots) return D3DERR_INVALIDCALL;
  if (index >= state_.lights.size()) state_.lights.resize(index + 1);
  LightSlot& slot = state_.lights[index];
  // This happens even when the call disables the light, so GetLight succeeds on the slot
  // afterwards. A light set earlier is kept.
  if (!slot.set) {
    slot.light = DefaultLight();
    slot.set = true;
  }
  slot.enabled = enable != FALSE;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetLightEnable(DWORD index, BOOL* enable) {
  if (!enable || index >= state_.lights.size() || !state_.lights[index].set) {
    return D3DERR_INVALIDCALL;
  }
  *enable = state_.lights[index].enabled ? TRUE : FALSE;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetViewport(const D3DVIEWPORT8* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  // Added in 64 bits so that a huge offset cannot wrap round and pass: X = 0xFFFFFFFF with Width =
  // 2 would come to 1 in 32 bits. A viewport ending exactly at the frame's edge is accepted.
  const std::uint64_t right = std::uint64_t{viewport->X} + viewport->Width;
  const std::uint64_t bottom = std::uint64_t{viewport->Y} + viewport->Height;
  if (right > kFrameWidth || bottom > kFrameHeight) return D3DERR_INVALIDCALL;
  state_.viewport = *viewport;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetViewport(D3DVIEWPORT8* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  *viewport = state_.viewport;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTexture(DWORD stage,
                                     IDirect3DBaseTexture8* texture) {
  if (stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  // A null texture clears the stage. Otherwise the device holds its own reference until the stage
  // is bound again or the state is released.
  Rebind(state_.textures[stage], texture);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTexture(DWORD stage,
                                     IDirect3DBaseTexture8** texture) {
  if (stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  return GiveOut(state_.textures[stage], texture);
}

HRESULT IDirect3DDevice8::SetStreamSource(UINT stream,
                                          IDirect3DVertexBuffer8* buffer,
                                          UINT stride) {
  if (stream >= kMaxStreams) return D3DERR_INVALIDCALL;
  Rebind(state_.streams[stream].buffer, buffer);
  // The stride is not checked here. With a stride of 0, VerticesThatFit finds no readable vertex,
  // so an indexed draw that reads this stream fails.
  state_.streams[stream].stride = stride;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetStreamSource(UINT stream,
                                          IDirect3DVertexBuffer8** buffer,
                                          UINT* stride) {
  if (stream >= kMaxStreams || !stride) return D3DERR_INVALIDCALL;
  const HRESULT result = GiveOut(state_.streams[stream].buffer, buffer);
  // The stride is written only once the buffer has been handed out, so a failed call changes
  // neither output.
  if (SUCCEEDED(result)) *stride = state_.streams[stream].stride;
  return result;
}

HRESULT IDirect3DDevice8::SetIndices(IDirect3DIndexBuffer8* indices,
                                     UINT baseVertexIndex) {
  Rebind(state_.indices, indices);
  // Kept for the draw, where it is added to every index; it counts vertices, not bytes.
  state_.baseVertexIndex = baseVertexIndex;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetIndices(IDirect3DIndexBuffer8** indices,
                                     UINT* baseVertexIndex) {
  if (!baseVertexIndex) return D3DERR_INVALIDCALL;
  const HRESULT result = GiveOut(state_.indices, indices);
  if (SUCCEEDED(result)) *baseVertexIndex = state_.baseVertexIndex;
  return result;
}

HRESULT IDirect3DDevice8::SetVertexShader(DWORD handle) {
  // Handles from kFirstDeclarationHandle up name an entry of declarations_, which must still
  // exist. Lower values are taken as FVF codes without a check and are turned into a layout when a
  // draw needs one.
  if (handle >= kFirstDeclarationHandle) {
    const std::size_t index = handle - kFirstDeclarationHandle;
    if (index >= declarations_.size() || !declarations_[index]) {
      return D3DERR_INVALIDCALL;
    }
  }
  state_.vertexShader = handle;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetVertexShader(DWORD* handle) {
  if (!handle) return D3DERR_INVALIDCALL;
  *handle = state_.vertexShader;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateTexture(UINT width, UINT height, UINT levels,
                                        DWORD usage, D3DFORMAT format,
                                        D3DPOOL pool,
                                        IDirect3DTexture8** texture) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  // The output is already null by now, so a refused size or format leaves the caller with no stale
  // pointer.
  const bool sizeOk = width > 0 && height > 0 && width <= kMaxTextureSize &&
                      height <= kMaxTextureSize;
  const bool formatOk = format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
  if (!sizeOk || !formatOk) return D3DERR_INVALIDCALL;
  *texture = new IDirect3DTexture8(width, height, levels, usage, format, pool);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD usage,
                                             DWORD fvf, D3DPOOL pool,
                                             IDirect3DVertexBuffer8** buffer) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if (length == 0) return D3DERR_INVALIDCALL;
  // A length of zero is an invalid call, while one too large is reported as lack of memory.
  // Exactly 2^28 bytes is still allowed.
  if (length > kMaxBufferLength) return E_OUTOFMEMORY;
  *buffer = new IDirect3DVertexBuffer8(length, usage, fvf, pool);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateIndexBuffer(UINT length, DWORD usage,
                                            D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DIndexBuffer8** buffer) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  // IndicesReadable treats whatever is not INDEX32 as 16-bit, which holds because no other format
  // gets past this check.
  const bool formatOk = format == D3DFMT_INDEX16 || format == D3DFMT_INDEX32;
  if (length == 0 || !formatOk) return D3DERR_INVALIDCALL;
  if (length > kMaxBufferLength) return E_OUTOFMEMORY;
  *buffer = new IDirect3DIndexBuffer8(length, usage, format, pool);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateVertexShader(const DWORD* declaration,
                                             const DWORD* function,
                                             DWORD* handle, DWORD /*usage*/) {
  // Only declarations are supported; a call that brings shader code is refused.
  if (!handle || function) return D3DERR_INVALIDCALL;
  std::optional<VertexDeclaration> parsed = ParseDeclaration(declaration);
  if (!parsed) return D3DERR_INVALIDCALL;
  // The handle is the entry's position plus kFirstDeclarationHandle. Deleting empties an entry
  // without removing it, so the handles after it keep their meaning and a deleted handle is not
  // given out again.
  declarations_.push_back(std::move(parsed));
  *handle =
      kFirstDeclarationHandle + static_cast<DWORD>(declarations_.size() - 1);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::DeleteVertexShader(DWORD handle) {
  // For a handle below the first one this subtraction wraps, but the test of the handle itself
  // comes first below, so the wrapped index is never used.
  const std::size_t index = handle - std::size_t{kFirstDeclarationHandle};
  if (handle < kFirstDeclarationHandle || index >= declarations_.size() ||
      !declarations_[index]) {
    return D3DERR_INVALIDCALL;
  }
  // A draw with the handle still selected finds no layout and fails.
  declarations_[index].reset();
  return D3D_OK;
}

// Finds the layout for the selected handle: a stored declaration, or one built from an FVF code.
// The pointer is for immediate use only, as a new declaration may move the stored ones and another
// FVF code overwrites fvfLayout_.
const VertexDeclaration* IDirect3DDevice8::ResolveLayout() {
  const DWORD handle = state_.vertexShader;
  if (handle >= kFirstDeclarationHandle) {
    const std::size_t index = handle - kFirstDeclarationHandle;
    if (index >= declarations_.size() || !declarations_[index]) return nullptr;
    return &*declarations_[index];
  }
  // Only the last FVF layout is kept, so a run of draws with one code builds it once, while
  // alternating between two codes rebuilds it at each change.
  if (handle != fvfLayoutCode_) {
    fvfLayout_ = LayoutFromFvf(handle);
    fvfLayoutCode_ = handle;
  }
  return &fvfLayout_;
}

// Narrows the selected layout to the elements this draw can read: those of stream 0 for a user
// pointer, otherwise those whose stream has a buffer. The result lives in drawLayout_ and holds
// until the next call. It is null when the handle has no layout or no position remains.
const VertexDeclaration* IDirect3DDevice8::DrawLayout(bool userPointer) {
  const VertexDeclaration* full = ResolveLayout();
  if (!full) return nullptr;
  drawLayout_.pretransformed = full->pretransformed;
  drawLayout_.elements.clear();
  for (const VertexElement& element : full->elements) {
    const bool read = userPointer
                          ? element.stream == 0
                          : state_.streams[element.stream].buffer != nullptr;
    if (read) drawLayout_.elements.push_back(element);
  }
  return HasPosition(drawLayout_) ? &drawLayout_ : nullptr;
}

// The number of vertices, counted from the start of the buffers, that every stream in use can
// supply: if one holds 100 and another 60, the answer is 60. It reads drawLayout_, so
// DrawLayout(false) must have run first; that also dropped the elements of unbound streams, which
// is why binding.buffer can be used without a null check.
std::uint64_t IDirect3DDevice8::ReadableVertices() const {
  std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();
  for (DWORD stream = 0; stream < kMaxStreams; ++stream) {
    const DWORD extent = StreamExtent(drawLayout_, stream);
    if (extent == 0) continue;
    const StreamBinding& binding = state_.streams[stream];
    limit = std::min(limit, VerticesThatFit(binding.buffer->length(),
                                            binding.stride, extent));
  }
  return limit;
}

bool IDirect3DDevice8::IndicesReadable(UINT startIndex, UINT count,
                                       std::uint64_t vertexLimit) const {
  // The caller must have checked that an index buffer is bound.
  const IDirect3DIndexBuffer8& buffer = *state_.indices;
  const bool wide = buffer.format() == D3DFMT_INDEX32;
  const UINT indexSize = wide ? 4 : 2;
  // This comes before any index is read, as it keeps LargestIndex inside the buffer. The sum is
  // taken in 64 bits so that a large start cannot wrap.
  if (std::uint64_t{startIndex} + count > buffer.length() / indexSize) {
    return false;
  }
  const BYTE* first = buffer.data() + std::size_t{startIndex} * indexSize;
  const DWORD largest = wide ? LargestIndex<DWORD>(first, count)
                             : LargestIndex<WORD>(first, count);
  // Checking the largest index covers them all: with base 100 and largest index 49, vertex 149 is
  // read, so the limit must be at least 150.
  return count == 0 ||
         std::uint64_t{state_.baseVertexIndex} + largest < vertexLimit;
}

HRESULT IDirect3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type,
                                               UINT minIndex, UINT numVertices,
                                               UINT startIndex,
                                               UINT primitiveCount) {
  // An empty draw succeeds before anything is checked, even with no layout or buffers bound.
  if (primitiveCount == 0) return D3D_OK;
  const std::uint64_t indexCount = VerticesOfPrimitives(type, primitiveCount);
  const VertexDeclaration* layout = DrawLayout(false);
  if (!layout || !state_.indices || indexCount == 0) {
    return D3DERR_INVALIDCALL;
  }
  // Must follow DrawLayout, whose filtered layout it measures.
  const std::uint64_t vertexLimit = ReadableVertices();
  const std::uint64_t rangeEnd =
      std::uint64_t{state_.baseVertexIndex} + minIndex + numVertices;
  // Both the range the caller states and the indices really stored must stay within the readable
  // vertices. The count is compared with the UINT limit before it is narrowed for IndicesReadable,
  // so the cast loses nothing.
  if (rangeEnd > vertexLimit || indexCount > std::numeric_limits<UINT>::max() ||
      !IndicesReadable(startIndex, static_cast<UINT>(indexCount),
                       vertexLimit)) {
    return D3DERR_INVALIDCALL;
  }
  // Tested only after validation, so a bad draw returns the same error whether or not drawing is
  // on.
  if (!Drawing()) return D3D_OK;
  backend_->Draw(state_,
                 DrawCall{type, state_.baseVertexIndex, minIndex, numVertices,
                          startIndex, primitiveCount, layout});
  return D3D_OK;
}

HRESULT IDirect3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type,
                                          UINT primitiveCount,
                                          const void* vertices, UINT stride) {
  if (primitiveCount == 0) return D3D_OK;
  const std::uint64_t vertexCount = VerticesOfPrimitives(type, primitiveCount);
  const VertexDeclaration* layout = DrawLayout(true);
  // The layout is tested first because StreamExtent dereferences it. Each vertex must fit within
  // the stride, and the total is capped at the largest buffer size, which also keeps the vertex
  // count within a UINT for the cast below, as the stride is not 0 when a position is read.
  if (!layout || !vertices || vertexCount == 0 ||
      StreamExtent(*layout, 0) > stride ||
      vertexCount * stride > kMaxBufferLength) {
    return D3DERR_INVALIDCALL;
  }
  DrawCall call{type,           0,     0, static_cast<UINT>(vertexCount), 0,
                primitiveCount, layout};
  call.userVertices = vertices;
  call.userStride = stride;
  if (Drawing()) backend_->Draw(state_, call);
  // A user-pointer draw leaves stream 0 unbound, even when Drawing() is false, so callers must
  // bind their buffer again before the next indexed draw from it. Empty and refused draws return
  // earlier and leave the binding alone.
  SetStreamSource(0, nullptr, 0);
  return D3D_OK;
}

BOOL IDirect3DDevice8::ShowCursor(BOOL show) {
  // The old state is saved before the flag changes, since the caller is told what it was; nothing
  // else happens here.
  const BOOL previous = cursorShown_ ? TRUE : FALSE;
  cursorShown_ = show != FALSE;
  return previous;
}

void IDirect3DDevice8::SetCursorPosition(int, int, DWORD) {}

// Builds a device on NullBackend, with the same state keeping and draw validation as on any other
// backend. The caller receives a raw pointer and takes charge of the device's lifetime.
IDirect3DDevice8* CreateNullDevice() {
  return new IDirect3DDevice8(std::make_unique<NullBackend>());
}
