// The stack of parent matrices used while walking a node tree. Popped
// entries keep their storage, so a stack reused from frame to frame
// allocates only when it grows deeper than ever before.
#pragma once

#include <vector>

#include "engine/math/Matrix4.h"

class MatrixStack {
 public:
  void Push(const Matrix4& matrix);
  // The top matrix; the zero matrix when the stack is empty.
  Matrix4 Top() const;
  // Removes and returns the top matrix; the zero matrix (and no change) when
  // the stack is empty.
  Matrix4 Pop();
  void Clear();
  bool IsEmpty() const { return matrices_.empty(); }

 private:
  std::vector<Matrix4> matrices_;
};
