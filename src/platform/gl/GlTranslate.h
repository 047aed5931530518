// The GL value for each device state value the GL backend honours.
#pragma once

#include "platform/gl/GlApi.h"

#include "platform/d3d/D3DTypes.h"

GLenum PrimitiveMode(D3DPRIMITIVETYPE type);
GLenum BlendFactor(DWORD blend);
GLenum BlendEquation(DWORD operation);
GLenum CompareFunction(DWORD function);
// The face GL must cull for a cull mode (GL_NONE: none). The interface
// names windings as seen on the screen, which the frame keeps upright.
GLenum CulledFace(DWORD cullMode);
GLenum PolygonMode(DWORD fillMode);
GLenum MagnifyFilter(DWORD magFilter);
GLenum MinifyFilter(DWORD minFilter, DWORD mipFilter);
// Border addressing clamps to the edge on WebGL2, which has no border colour.
GLenum WrapMode(DWORD address);

// How GL reads an element of type D3DVSDT_*.
struct GlElementFormat {
  GLint size;
  GLenum type;
  bool normalized;
};
GlElementFormat ElementFormat(DWORD type);
