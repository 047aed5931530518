// The little matrix arithmetic the pipeline needs on the CPU, in the
// interface's convention: row vectors, points multiplied on the left.
#pragma once

#include "platform/d3d/D3DTypes.h"

// a then b: a point p goes to (p a) b.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b);

// The matrix that carries normals along with `m`: the inverse transpose of
// its upper 3 x 3 part, in a 4 x 4 matrix with no translation. A singular
// part gives its cofactor matrix (the same directions, unscaled).
D3DMATRIX NormalMatrix(const D3DMATRIX& m);

// p m with w = 1, the result's w dropped.
D3DVECTOR TransformPoint(const D3DVECTOR& p, const D3DMATRIX& m);
// v m with w = 0.
D3DVECTOR TransformDirection(const D3DVECTOR& v, const D3DMATRIX& m);
