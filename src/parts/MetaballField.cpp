// The metaball field: the charges' changes passed on to their field.
#include "parts/MetaballField.h"

void MetaballField::Update(float dt) {
  chargeField_.Invalidate();
  motion_.Update(dt, walk_.cell());
}

void MetaballField::DrawSurface() { walk_.DrawSurface(motion_.charges()); }

Metaball& MetaballField::EditMetaball(int index) {
  chargeField_.Invalidate();
  return motion_.metaball(index);
}

void MetaballField::SetCount(int count) {
  motion_.SetCount(count);
  chargeField_.Invalidate();
}
