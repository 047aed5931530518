// Push and pop over a vector that keeps its capacity.
#include "engine/math/MatrixStack.h"

void MatrixStack::Push(const Matrix4& matrix) { matrices_.push_back(matrix); }

Matrix4 MatrixStack::Top() const {
  return matrices_.empty() ? Matrix4() : matrices_.back();
}

Matrix4 MatrixStack::Pop() {
  const Matrix4 top = Top();
  if (!matrices_.empty()) matrices_.pop_back();
  return top;
}

void MatrixStack::Clear() { matrices_.clear(); }
