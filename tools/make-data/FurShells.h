// Fur as shells: copies of a surface pushed out along its normals, each
// drawn with a speckled, alpha-masked texture so that the specks of the
// stacked shells read as hairs.
#pragma once

#include <string>

#include "make-data/MeshBuilder.h"

namespace make_data {

// The surface itself with `skin`, then `shells` shells out to `length`
// (in the surface's own units) with `fur`.
void AddFur(MeshBuilder& mesh, const Surface& surface, int columns, int rows,
            const Matrix4& place, const std::string& skin,
            const std::string& fur, int shells, float length, UvMapping uv);

}  // namespace make_data
