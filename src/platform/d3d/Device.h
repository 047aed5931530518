// The device front end: the operations of the fixed-function device the show
// calls, with every piece of state kept here (so Get* give back what Set*
// stored) and drawing handed to a backend.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/d3d/DeviceBackend.h"
#include "platform/d3d/DeviceState.h"
#include "platform/d3d/Resources.h"
#include "platform/d3d/VertexLayout.h"

class IDirect3DDevice8 : public Unknown {
 public:
  explicit IDirect3DDevice8(std::unique_ptr<DeviceBackend> backend);
  ~IDirect3DDevice8() override;

  // Frame.
  HRESULT BeginScene();
  HRESULT EndScene();
  HRESULT Present(const RECT* source, const RECT* dest, HWND override,
                  const void* dirtyRegion);
  // Clears the viewport; rectangles are not supported (count must be 0).
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color,
                float z, DWORD stencil);

  // State.
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                               DWORD value);
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                               DWORD* value);
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix);
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix);
  HRESULT SetMaterial(const D3DMATERIAL8* material);
  HRESULT GetMaterial(D3DMATERIAL8* material);
  HRESULT SetLight(DWORD index, const D3DLIGHT8* light);
  HRESULT GetLight(DWORD index, D3DLIGHT8* light);
  HRESULT LightEnable(DWORD index, BOOL enable);
  HRESULT GetLightEnable(DWORD index, BOOL* enable);
  HRESULT SetViewport(const D3DVIEWPORT8* viewport);
  HRESULT GetViewport(D3DVIEWPORT8* viewport);

  // Bindings. The device holds a reference to every bound object.
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture);
  HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8** texture);
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer,
                          UINT stride);
  HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer8** buffer,
                          UINT* stride);
  HRESULT SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertexIndex);
  HRESULT GetIndices(IDirect3DIndexBuffer8** indices, UINT* baseVertexIndex);
  // handle: a vertex format code (D3DFVF_*) or a CreateVertexShader handle.
  HRESULT SetVertexShader(DWORD handle);
  HRESULT GetVertexShader(DWORD* handle);

  // Resources.
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                        D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture8** texture);
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                             IDirect3DVertexBuffer8** buffer);
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format,
                            D3DPOOL pool, IDirect3DIndexBuffer8** buffer);
  // A declaration only (function must be null); tokens end with D3DVSD_END.
  HRESULT CreateVertexShader(const DWORD* declaration, const DWORD* function,
                             DWORD* handle, DWORD usage);
  HRESULT DeleteVertexShader(DWORD handle);

  // Drawing. A draw that would read past the bound buffers, or whose vertex
  // layout cannot be resolved, returns D3DERR_INVALIDCALL and draws nothing.
  // Elements on streams with no buffer bound are left out of the layout.
  // A draw of no primitives succeeds and draws nothing.
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex,
                               UINT numVertices, UINT startIndex,
                               UINT primitiveCount);
  // Draws from caller memory with stream 0's elements of the layout; as the
  // interface defines it, stream 0 is unbound afterwards.
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount,
                          const void* vertices, UINT stride);

  // Cursor (the window layer hides the system cursor; these are accepted).
  BOOL ShowCursor(BOOL show);
  void SetCursorPosition(int x, int y, DWORD flags);

  // Not part of the classic interface: every state and binding back to a
  // new device's; the resources and vertex declarations made stay.
  void ResetState();
  // The backend, which also offers the presentation beside the drawing
  // (platform::PresentationOf).
  DeviceBackend& backend() { return *backend_; }
  const DeviceState& state() const { return state_; }

 private:
  void ReleaseBindings();
  const VertexDeclaration* ResolveLayout();
  // The layout of the vertex shader in use, restricted to the streams a draw
  // reads (all bound streams, or stream 0 of a user-pointer draw); null when
  // it cannot be resolved or has no position.
  const VertexDeclaration* DrawLayout(bool userPointer);
  // How many vertices every stream the draw layout reads can supply.
  std::uint64_t ReadableVertices() const;
  bool IndicesReadable(UINT startIndex, UINT count,
                       std::uint64_t vertexLimit) const;

  // Whether clears, draws and presents reach the backend.
  bool Drawing() const { return !presentation_.framesHidden(); }

  std::unique_ptr<DeviceBackend> backend_;
  const platform::Presentation& presentation_;
  DeviceState state_;
  // Indexed by handle - kFirstDeclarationHandle; deleted ones are empty.
  std::vector<std::optional<VertexDeclaration>> declarations_;
  VertexDeclaration fvfLayout_;  // cache for the FVF in use
  DWORD fvfLayoutCode_ = ~0u;
  VertexDeclaration drawLayout_;  // reused by every draw
  bool inScene_ = false;
  bool cursorShown_ = true;
};

// A device that draws nothing: for tools and tests.
IDirect3DDevice8* CreateNullDevice();
