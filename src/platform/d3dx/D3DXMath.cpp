// Matrix and vector builders, in single precision and with the row-vector,
// left-handed conventions of the device.
#include <cmath>

#include "platform/d3dx/D3DX.h"

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX{};
  out->_11 = out->_22 = out->_33 = out->_44 = 1.0f;
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  D3DXMatrixIdentity(out);
  out->_41 = x;
  out->_42 = y;
  out->_43 = z;
  return out;
}

namespace {

// Both perspective matrices map view-space depth zNear..zFar to 0..1 after
// the divide by w = z: z' = z * zf/(zf-zn) - zn*zf/(zf-zn).
D3DXMATRIX* PerspectiveLH(D3DXMATRIX* out, float xScale, float yScale,
                          float zNear, float zFar) {
  *out = D3DXMATRIX{};
  const float depthScale = zFar / (zFar - zNear);
  out->_11 = xScale;
  out->_22 = yScale;
  out->_33 = depthScale;
  out->_34 = 1.0f;
  out->_43 = -zNear * depthScale;
  return out;
}

}  // namespace

// yScale = cot(fovY / 2), xScale = yScale / aspect.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY,
                                       float aspect, float zNear, float zFar) {
  const float yScale = 1.0f / std::tan(fovY * 0.5f);
  return PerspectiveLH(out, yScale / aspect, yScale, zNear, zFar);
}

// The view volume is width x height at the near plane.
D3DXMATRIX* D3DXMatrixPerspectiveLH(D3DXMATRIX* out, float width, float height,
                                    float zNear, float zFar) {
  return PerspectiveLH(out, 2.0f * zNear / width, 2.0f * zNear / height, zNear,
                       zFar);
}
