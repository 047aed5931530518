// Eight moving point charges and the surface of their field, the pieces tied
// together for the metaballs part: the charges move by MetaballMotion,
// ChargeField gives their field, and SurfaceWalk polygonises its surface
// into the SurfaceBatch, which draws it.
#pragma once

#include "parts/ChargeField.h"
#include "parts/MetaballMotion.h"
#include "parts/SurfaceBatch.h"
#include "parts/SurfaceWalk.h"

class MetaballField {
 public:
  // The charges at the centre, at rest, each with a random target (see
  // MetaballMotion); no grid until SetResolution.
  MetaballField() = default;
  // The pieces refer to one another.
  MetaballField(const MetaballField&) = delete;
  MetaballField& operator=(const MetaballField&) = delete;

  // Cells per axis, 1 to SurfaceWalk::kMaxResolution.
  void SetResolution(int n) { walk_.SetResolution(n); }
  // Moves the charges by one step of dt, each kept a cell inside the walls.
  void Update(float dt);
  // Polygonises and draws the whole surface through the mesh batch.
  void DrawSurface();

  const Metaball& metaball(int index) const { return motion_.metaball(index); }
  // Changing a charge through this reference is seen by the next sample.
  Metaball& EditMetaball(int index);
  int count() const { return motion_.count(); }
  void SetCount(int count);

  SurfaceWalk& walk() { return walk_; }
  const SurfaceWalk& walk() const { return walk_; }
  const ChargeField& chargeField() const { return chargeField_; }

 private:
  MetaballMotion motion_;
  ChargeField chargeField_{motion_};
  SurfaceBatch batch_;
  SurfaceWalk walk_{chargeField_, batch_};
};
