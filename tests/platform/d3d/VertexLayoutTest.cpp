// Vertex layouts from format codes and declarations.
#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d/VertexLayout.h"

namespace {

TEST(VertexLayoutTest, FvfStrides) {
  // Strides are sums of the parts. The skinned format has position 12, four blend slots 16 with
  // the last one holding byte indices, normal 12 and coordinates 8, which makes 48. In the last
  // case coordinate set 0 has one float and set 1 has three, so the sizes must be read per set and
  // not taken as two floats each.
  const struct {
    DWORD fvf;
    UINT stride;
  } cases[] = {
      {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32},
      {D3DFVF_XYZB4 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL | D3DFVF_TEX1, 48},
      {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28},
      {D3DFVF_XYZ | D3DFVF_DIFFUSE, 16},
      {D3DFVF_XYZB2 | D3DFVF_SPECULAR, 24},
      {D3DFVF_XYZ | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(1) |
           D3DFVF_TEXCOORDSIZE1(0),
       12 + 4 + 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FvfStride(c.fvf), c.stride) << std::hex << c.fvf;
  }
}

TEST(VertexLayoutTest, SkinnedFormatPlacesWeightsIndicesNormalAndUv) {
  // 0x111C is the code of the skinned case above. Of its four blend slots three are float weights,
  // at 12 to 23, and the fourth is four byte indices at 24, so the normal starts at 28.
  const VertexDeclaration layout = LayoutFromFvf(0x111C);
  const std::vector<VertexElement> expected = {
      {0, D3DVSDE_POSITION, D3DVSDT_FLOAT3, 0},
      {0, D3DVSDE_BLENDWEIGHT, D3DVSDT_FLOAT3, 12},
      {0, D3DVSDE_BLENDINDICES, D3DVSDT_UBYTE4, 24},
      {0, D3DVSDE_NORMAL, D3DVSDT_FLOAT3, 28},
      {0, D3DVSDE_TEXCOORD0, D3DVSDT_FLOAT2, 40},
  };
  EXPECT_EQ(layout.elements, expected);
  EXPECT_FALSE(layout.pretransformed);
  EXPECT_TRUE(LayoutFromFvf(0x144).pretransformed);
}

TEST(VertexLayoutTest, DeclarationWithTwoStreamsAndASkip) {
  // A skip counts in DWORDs, so the normal starts at 12 + 4 = 16. Offsets begin again at 0 when
  // the stream changes.
  const DWORD tokens[] = {D3DVSD_STREAM(0),
                          D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3),
                          D3DVSD_SKIP(1),
                          D3DVSD_REG(D3DVSDE_NORMAL, D3DVSDT_FLOAT3),
                          D3DVSD_STREAM(1),
                          D3DVSD_REG(D3DVSDE_POSITION2, D3DVSDT_FLOAT3),
                          D3DVSD_REG(D3DVSDE_DIFFUSE, D3DVSDT_D3DCOLOR),
                          D3DVSD_END()};
  const auto layout = ParseDeclaration(tokens);
  ASSERT_TRUE(layout);
  const std::vector<VertexElement> expected = {
      {0, D3DVSDE_POSITION, D3DVSDT_FLOAT3, 0},
      {0, D3DVSDE_NORMAL, D3DVSDT_FLOAT3, 16},
      {1, D3DVSDE_POSITION2, D3DVSDT_FLOAT3, 0},
      {1, D3DVSDE_DIFFUSE, D3DVSDT_D3DCOLOR, 12},
  };
  EXPECT_EQ(layout->elements, expected);
  // The extent is the end of the stream's last element: 16 + 12 = 28 for stream 0 and 12 + 4 = 16
  // for stream 1.
  EXPECT_EQ(StreamExtent(*layout, 0), 28u);
  EXPECT_EQ(StreamExtent(*layout, 1), 16u);
}

TEST(VertexLayoutTest, MalformedDeclarationsAreRefused) {
  const DWORD reg = D3DVSD_REG(D3DVSDE_POSITION, D3DVSDT_FLOAT3);
  // Each list is properly ended, so a refusal comes from the one bad token and not from a missing
  // end.
  const std::vector<std::vector<DWORD>> bad = {
      {reg, D3DVSD_END()},                                  // no stream first
      {D3DVSD_STREAM(0), D3DVSD_REG(0, 9), D3DVSD_END()},   // unknown type
      {D3DVSD_STREAM(0), D3DVSD_REG(17, 0), D3DVSD_END()},  // no such register
      {D3DVSD_STREAM(2), reg, D3DVSD_END()},                // no such stream
      {D3DVSD_STREAM(0), reg, D3DVSD_STREAM(0), D3DVSD_END()},  // twice
      {D3DVSD_STREAM(0), 0x60000000u, D3DVSD_END()},  // tessellator token
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    EXPECT_FALSE(ParseDeclaration(bad[i].data())) << i;
  }
  // The parser gets a pointer without a length, so only the end token or the token limit can stop
  // it. This list has no end token and is one longer than the limit, so the parser must give up at
  // the limit.
  std::vector<DWORD> endless(kMaxDeclarationTokens + 1, 0);
  endless[0] = D3DVSD_STREAM(0);
  EXPECT_FALSE(ParseDeclaration(endless.data()));
}

}  // namespace
