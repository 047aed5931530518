// Vertex layouts from vertex format codes and from declaration tokens.
#include "platform/d3d/VertexLayout.h"

#include <algorithm>

namespace {

// Turns a vertex format code or a list of declaration tokens into elements, each with its stream,
// register, type and byte offset. The format code path appends fields to a LayoutBuilder in memory
// order, and the layout and the stride come from the same build, so they agree. The token path
// tracks a current stream and offset, and yields nothing for malformed input. Both advance their
// offsets by ElementSize.
constexpr DWORD kFloatSize = 4;

// Relies on the four float type codes being consecutive; count must be 1 to 4.
DWORD FloatType(DWORD count) { return D3DVSDT_FLOAT1 + (count - 1); }

// Appends elements to stream 0, laying them out one after the other.
class LayoutBuilder {
 public:
  void Add(DWORD reg, DWORD type) {
    layout_.elements.push_back(VertexElement{0, reg, type, offset_});
    offset_ += ElementSize(type);
  }
  void Skip(DWORD bytes) { offset_ += bytes; }
  void MarkPretransformed() { layout_.pretransformed = true; }
  // Moves the layout out, so it is the last use of a builder.
  VertexDeclaration Take() { return std::move(layout_); }
  DWORD size() const { return offset_; }

 private:
  VertexDeclaration layout_;
  DWORD offset_ = 0;
};

// Position, then the blend weights ("betas"), the last of which may carry
// four matrix indices.
void AddPosition(DWORD fvf, LayoutBuilder& builder) {
  const DWORD position = fvf & D3DFVF_POSITION_MASK;
  if (position == 0) return;
  if (position == D3DFVF_XYZRHW) {
    builder.Add(D3DVSDE_POSITION, D3DVSDT_FLOAT4);
    builder.MarkPretransformed();
    return;
  }
  builder.Add(D3DVSDE_POSITION, D3DVSDT_FLOAT3);
  // XYZB1 (6) to XYZB5 (14) carry one to five betas.
  const DWORD betas =
      position == D3DFVF_XYZ ? 0 : (position - D3DFVF_XYZRHW) / 2;
  // XYZB4 (12) has (12 - 4) / 2 = 4 betas; with the flag set, three are weights and the fourth
  // holds the indices.
  const bool lastIsIndices = betas > 0 && (fvf & D3DFVF_LASTBETA_UBYTE4);
  const DWORD weights = betas - (lastIsIndices ? 1 : 0);
  if (weights > 0) {
    // One element holds at most four floats. Of five weights the fifth is only skipped, so the
    // next field still starts at 12 + 16 + 4 = 32.
    const DWORD described = std::min<DWORD>(weights, 4);
    builder.Add(D3DVSDE_BLENDWEIGHT, FloatType(described));
    builder.Skip((weights - described) * kFloatSize);
  }
  if (lastIsIndices) builder.Add(D3DVSDE_BLENDINDICES, D3DVSDT_UBYTE4);
}

void AddTextureCoordinates(DWORD fvf, LayoutBuilder& builder) {
  const DWORD sets =
      std::min<DWORD>((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT, 8);
  for (DWORD set = 0; set < sets; ++set) {
    // Two bits per set, from bit 16 up, index the table below: code 0 means two floats, code 3
    // means one.
    const DWORD format = (fvf >> (16 + set * 2)) & 3;
    constexpr DWORD kFloatsOfFormat[] = {2, 3, 4, 1};
    builder.Add(D3DVSDE_TEXCOORD0 + set, FloatType(kFloatsOfFormat[format]));
  }
}

LayoutBuilder BuildFvfLayout(DWORD fvf) {
  LayoutBuilder builder;
  AddPosition(fvf, builder);
  // The order of these steps fixes the offsets. Position, normal and one two-float coordinate set
  // lie at 0, 12 and 24, for a stride of 32.
  if (fvf & D3DFVF_NORMAL) builder.Add(D3DVSDE_NORMAL, D3DVSDT_FLOAT3);
  if (fvf & D3DFVF_PSIZE) builder.Add(D3DVSDE_PSIZE, D3DVSDT_FLOAT1);
  if (fvf & D3DFVF_DIFFUSE) builder.Add(D3DVSDE_DIFFUSE, D3DVSDT_D3DCOLOR);
  if (fvf & D3DFVF_SPECULAR) builder.Add(D3DVSDE_SPECULAR, D3DVSDT_D3DCOLOR);
  AddTextureCoordinates(fvf, builder);
  return builder;
}

constexpr DWORD kTokenTypeMask = 7;
constexpr DWORD kHighestRegister = D3DVSDE_NORMAL2;

}  // namespace

DWORD ElementSize(DWORD type) {
  switch (type) {
    case D3DVSDT_FLOAT1:
    case D3DVSDT_D3DCOLOR:
    case D3DVSDT_UBYTE4:
    case D3DVSDT_SHORT2:
      return 4;
    case D3DVSDT_FLOAT2:
    case D3DVSDT_SHORT4:
      return 8;
    case D3DVSDT_FLOAT3:
      return 12;
    case D3DVSDT_FLOAT4:
      return 16;
    default:
      // Size 0 marks an unknown type, which ParseDeclaration refuses.
      return 0;
  }
}

VertexDeclaration LayoutFromFvf(DWORD fvf) {
  return BuildFvfLayout(fvf).Take();
}

UINT FvfStride(DWORD fvf) { return BuildFvfLayout(fvf).size(); }

std::optional<VertexDeclaration> ParseDeclaration(const DWORD* tokens) {
  if (!tokens) return std::nullopt;
  VertexDeclaration layout;
  std::optional<DWORD> stream;
  DWORD offset = 0;
  DWORD streamsSeen = 0;  // bit per stream
  // Leaving the loop, by a break or by reaching the limit without an end token, gives no layout.
  for (unsigned i = 0; i < kMaxDeclarationTokens; ++i) {
    const DWORD token = tokens[i];
    const DWORD kind = (token >> D3DVSD_TOKENTYPESHIFT) & kTokenTypeMask;
    const bool flagged = (token >> D3DVSD_DATALOADTYPESHIFT) & 1;
    if (token == D3DVSD_END()) return layout;
    if (kind == D3DVSD_TOKEN_NOP && token == 0) continue;
    if (kind == D3DVSD_TOKEN_STREAM && !flagged) {
      const DWORD index = token & 0xF;
      // A stream may be opened only once, since its offset restarts at 0.
      if (index >= kMaxStreams || (streamsSeen & (1u << index))) break;
      streamsSeen |= 1u << index;
      stream = index;
      offset = 0;
      continue;
    }
    // Also catches flagged stream tokens and data that comes before any stream.
    if (kind != D3DVSD_TOKEN_STREAMDATA || !stream) break;
    if (flagged) {
      // The skip is counted in 4-byte units: a count of 3 moves on 12 bytes.
      offset += ((token >> 16) & 0xF) * kFloatSize;
      continue;
    }
    const DWORD type = (token >> 16) & 0xF;
    const DWORD reg = token & 0x1F;
    if (ElementSize(type) == 0 || reg > kHighestRegister) break;
    layout.elements.push_back(VertexElement{*stream, reg, type, offset});
    offset += ElementSize(type);
  }
  return std::nullopt;
}

// The furthest element end, so bytes skipped after the last element do not count. Three floats at
// 0 and a colour at 12 give 16; a stream without elements gives 0.
DWORD StreamExtent(const VertexDeclaration& layout, DWORD stream) {
  DWORD extent = 0;
  for (const VertexElement& element : layout.elements) {
    if (element.stream == stream) {
      extent = std::max(extent, element.offset + ElementSize(element.type));
    }
  }
  return extent;
}
