// The field of the metaball charges, the sum over them of strength / d^2,
// and the surface normal it gives: what the surface walk samples at grid
// points and at vertices.
#pragma once

#include <algorithm>
#include <cstring>

#include "parts/MetaballMotion.h"
#include "parts/Quad.h"
#include "platform/d3dx/D3DX.h"

class ChargeField {
 public:
  // A surface vertex's normal and texture coordinates.
  struct Shading {
    float nx, ny, nz, u, v;
  };

  // The field of the charges of `motion`, which must outlive it.
  explicit ChargeField(const MetaballMotion& motion) : motion_(motion) {}

  // The charges have changed: the next sample reads them again.
  void Invalidate() { stale_ = true; }

  // Sum over the charges of strength / d^2, with d^2 held at 0.001 or more.
  float Value(float x, float y, float z) const;
  // The negative gradient of the field, which points out of the surface,
  // normalised; the texture coordinates map it onto the environment picture.
  Shading ShadingAt(float x, float y, float z) const;

 private:
  // The charges' positions and strengths, one array per component, padded
  // to a multiple of four charges.
  struct Charges {
    float x[MetaballMotion::kMaxMetaballs], y[MetaballMotion::kMaxMetaballs],
        z[MetaballMotion::kMaxMetaballs];
    float strength[MetaballMotion::kMaxMetaballs];
    int count;
  };

  const Charges& Current() const {
    if (stale_) Load();
    return charges_;
  }
  void Load() const;

  const MetaballMotion& motion_;
  mutable Charges charges_{};
  mutable bool stale_ = true;
};

// Both are defined here so that the walk, which samples at every grid point
// and vertex it reaches, has them inline.

// The terms are worked out side by side, from the charges laid out component
// by component (the compiler vectorises that loop), and then added in charge
// order, so the sum has the bits of a plain loop.
inline float ChargeField::Value(float x, float y, float z) const {
  const Charges& c = Current();
  float terms[MetaballMotion::kMaxMetaballs];
  for (int index = 0; index < c.count; ++index) {
    const float dx = x - c.x[index];
    const float dy = y - c.y[index];
    const float dz = z - c.z[index];
    terms[index] =
        c.strength[index] / std::max(dx * dx + dy * dy + dz * dz, 0.001f);
  }
  float value = 0;
  for (int index = 0; index < c.count; ++index) value += terms[index];
  return value;
}

[[gnu::always_inline]] inline ChargeField::Shading ChargeField::ShadingAt(
    float x, float y, float z) const {
  const Charges& c = Current();
  // Four charges at a time, charge c in lane c % 4, loaded straight from the
  // component arrays; the lanes are added pairwise at the end.
  const auto load = [](const float* from) {
    Quad lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
  };
  Quad sx{}, sy{}, sz{};
  for (int first = 0; first < c.count; first += 4) {
    const Quad dx = x - load(c.x + first);
    const Quad dy = y - load(c.y + first);
    const Quad dz = z - load(c.z + first);
    const Quad d2 = dx * dx + dy * dy + dz * dz;
    const Quad weight = 2.0f * load(c.strength + first) / (d2 * d2);
    sx += weight * dx;
    sy += weight * dy;
    sz += weight * dz;
  }
  const auto sum = [](Quad lanes) {
    return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
  };
  D3DXVECTOR3 normal(sum(sx), sum(sy), sum(sz));
  D3DXVec3Normalize(&normal, &normal);
  return {normal.x, normal.y, normal.z, (normal.x + 1.0f) * 0.5f,
          0.5f - normal.y * 0.5f};
}
