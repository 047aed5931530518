/*
 * Checks that matrices come back last in, first out, and that reading or popping an empty stack
 * gives zeros instead of failing.
 */
#include "engine/math/MatrixStack.h"

#include <gtest/gtest.h>

#include "engine/math/MatrixAssertions.h"

namespace {

TEST(MatrixStackTest, EmptyStackGivesTheZeroMatrix) {
  MatrixStack stack;
  ExpectMatrixNear(stack.Top(), Rows{}, 0.0);
  ExpectMatrixNear(stack.Pop(), Rows{}, 0.0);
  EXPECT_TRUE(stack.IsEmpty());
}

TEST(MatrixStackTest, PopsInReverseOrderOfPushes) {
  MatrixStack stack;
  stack.Push(Matrix4::Identity());
  stack.Push(Matrix4::Translation(1, 2, 3));
  EXPECT_EQ(stack.Top()(4, 2), 2.0f);
  EXPECT_EQ(stack.Pop()(4, 3), 3.0f);
  ExpectMatrixNear(stack.Pop(), IdentityRows(), 0.0);
  // A third pop after two pushes: the stack is empty again and answers with zeros.
  ExpectMatrixNear(stack.Pop(), Rows{}, 0.0);

  stack.Push(Matrix4::Identity());
  stack.Clear();
  EXPECT_TRUE(stack.IsEmpty());
}

}  // namespace
