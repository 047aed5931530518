// Device values to GL values.
#include "platform/gl/GlTranslate.h"

// Triangle lists have no case of their own: they take the default, and so does a value outside the
// enumeration.
GLenum PrimitiveMode(D3DPRIMITIVETYPE type) {
  switch (type) {
    case D3DPT_POINTLIST:
      return GL_POINTS;
    case D3DPT_LINELIST:
      return GL_LINES;
    case D3DPT_LINESTRIP:
      return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
      return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
      return GL_TRIANGLE_FAN;
    default:
      return GL_TRIANGLES;
  }
}

GLenum BlendFactor(DWORD blend) {
  switch (blend) {
    case D3DBLEND_ZERO:
      return GL_ZERO;
    case D3DBLEND_SRCCOLOR:
      return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
      return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
      return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
      return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
      return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
      return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
      return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
      return GL_SRC_ALPHA_SATURATE;
    // D3DBLEND_ONE arrives here together with each factor that has no case above.
    default:
      return GL_ONE;
  }
}

GLenum BlendEquation(DWORD operation) {
  switch (operation) {
    case D3DBLENDOP_SUBTRACT:
      return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
      return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
      return GL_MIN;
    case D3DBLENDOP_MAX:
      return GL_MAX;
    default:
      return GL_FUNC_ADD;
  }
}

GLenum CompareFunction(DWORD function) {
  switch (function) {
    case D3DCMP_NEVER:
      return GL_NEVER;
    case D3DCMP_LESS:
      return GL_LESS;
    case D3DCMP_EQUAL:
      return GL_EQUAL;
    case D3DCMP_LESSEQUAL:
      return GL_LEQUAL;
    case D3DCMP_GREATER:
      return GL_GREATER;
    case D3DCMP_NOTEQUAL:
      return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
      return GL_GEQUAL;
    // D3DCMP_ALWAYS and unknown values both end here, so a state left at 0 lets everything pass.
    default:
      return GL_ALWAYS;
  }
}

GLenum CulledFace(DWORD cullMode) {
  // GL's front faces wind counter-clockwise on the screen.
  switch (cullMode) {
    // Clockwise triangles are back faces to GL, so culling clockwise means GL_BACK and culling
    // counter-clockwise means GL_FRONT.
    case D3DCULL_CW:
      return GL_BACK;
    case D3DCULL_CCW:
      return GL_FRONT;
    default:
      return GL_NONE;
  }
}

GLenum PolygonMode(DWORD fillMode) {
  switch (fillMode) {
    case D3DFILL_POINT:
      return GL_POINT;
    case D3DFILL_WIREFRAME:
      return GL_LINE;
    default:
      return GL_FILL;
  }
}

GLenum MagnifyFilter(DWORD magFilter) {
  // Only point and none give nearest. Anisotropic and the other filters magnify as linear.
  return magFilter == D3DTEXF_POINT || magFilter == D3DTEXF_NONE ? GL_NEAREST
                                                                 : GL_LINEAR;
}

GLenum MinifyFilter(DWORD minFilter, DWORD mipFilter) {
  // GL packs both device filters into one value, so the filter within a level is settled first and
  // the switch adds the one between levels. Linear minification with point mip filtering gives
  // GL_LINEAR_MIPMAP_NEAREST.
  const bool nearest = minFilter == D3DTEXF_POINT || minFilter == D3DTEXF_NONE;
  switch (mipFilter) {
    case D3DTEXF_NONE:
      // The filters without MIPMAP in their name read the base level alone, which is what no mip
      // filtering means.
      return nearest ? GL_NEAREST : GL_LINEAR;
    case D3DTEXF_POINT:
      return nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    default:  // linear, or anisotropic taken as linear between levels
      return nearest ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
  }
}

GLenum WrapMode(DWORD address) {
  switch (address) {
    case D3DTADDRESS_MIRROR:
      return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
      return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
      // The only result here that depends on the running GL and not on the argument alone.
      return GlOffers().borderColor ? GL_CLAMP_TO_BORDER : GL_CLAMP_TO_EDGE;
    default:
      return GL_REPEAT;
  }
}

GlElementFormat ElementFormat(DWORD type) {
  switch (type) {
    case D3DVSDT_FLOAT1:
    case D3DVSDT_FLOAT2:
    case D3DVSDT_FLOAT3:
    case D3DVSDT_FLOAT4:
      // The four float types are consecutive numbers, so the distance from FLOAT1 gives the size:
      // FLOAT3 is 2 past it, and 2 + 1 is 3 components.
      return {static_cast<GLint>(type - D3DVSDT_FLOAT1) + 1, GL_FLOAT, false};
    case D3DVSDT_D3DCOLOR:
      // Bytes B, G, R, A in memory, read in that order: the vertex shader
      // puts them in place (PipelineBlock::vertexColors), as WebGL2 reads
      // no BGRA attributes.
      return {4, GL_UNSIGNED_BYTE, true};
    case D3DVSDT_UBYTE4:
      // Not normalized, unlike the colour above: a byte of 3 reaches the shader as 3 and not as
      // 3/255.
      return {4, GL_UNSIGNED_BYTE, false};
    case D3DVSDT_SHORT2:
      return {2, GL_SHORT, false};
    // D3DVSDT_SHORT4, and any type without a case.
    default:
      return {4, GL_SHORT, false};
  }
}
