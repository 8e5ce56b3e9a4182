/*
 * Checks that the matrix stack combines pushed transforms in parent-to-child order, gives each
 * earlier matrix back on pop, and survives a pop too many. The fixture builds the log and the
 * stack afresh for each test, and the tests read the log to prove both that an error was reported
 * and that correct use stays silent.
 */
#include "engine/runtime/MatrixStack.h"

#include <gtest/gtest.h>

#include "core/Debug.h"

namespace
{
using OrvelEngine::Matrix3x3;
using OrvelEngine::MatrixStack;
using OrvelEngine::Vector2;

class MatrixStackTest : public ::testing::Test
{
protected:
    // The log is created before the stack and destroyed after it, so it exists for as long as the
    // stack may report to it.
    MatrixStackTest()
    {
        OrvelEngine::Debug::Instantiate();
        MatrixStack::Instantiate();
    }
    ~MatrixStackTest() override
    {
        MatrixStack::Destroy();
        OrvelEngine::Debug::Destroy();
    }

    // Empties the log as it reads it, so each check sees just the lines written since the last
    // call.
    static String TakeLog()
    {
        String text = OrvelEngine::Debug::instance->logText;
        OrvelEngine::Debug::instance->logText.clear();
        return text;
    }

    // Compares exactly, without a tolerance: a pop has to give back the saved values, not
    // recompute them.
    static bool Same(const Matrix3x3& a, const Matrix3x3& b)
    {
        for (int i = 0; i < 16; ++i)
            if (a.m[i] != b.m[i])
                return false;
        return true;
    }
};

TEST_F(MatrixStackTest, APushAppliesItsMatrixFirstToPointsAndPopsRestoreInReverse)
{
    EXPECT_TRUE(MatrixStack::GetCurrent().IsIdentity());
    const Matrix3x3 move = Matrix3x3::CreateTranslation(Vector2(10.0f, 0.0f));
    const Matrix3x3 scale = Matrix3x3::CreateScale(Vector2(2.0f, 3.0f));

    // The point (1, 1) is scaled to (2, 3) and then moved to (12, 3). In the opposite order x
    // would be (1 + 10) * 2 = 22.
    MatrixStack::Push(move);
    MatrixStack::Push(scale);
    // The child's scale acts before the parent's move.
    const Vector2 p = MatrixStack::GetCurrent().MultiplyPoint(Vector2(1.0f, 1.0f));
    EXPECT_EQ(p.x, 12.0f);
    EXPECT_EQ(p.y, 3.0f);
    EXPECT_EQ(MatrixStack::instance->saved.Count(), 2u);

    MatrixStack::Pop();
    EXPECT_TRUE(Same(MatrixStack::GetCurrent(), move));
    MatrixStack::Pop();
    EXPECT_TRUE(Same(MatrixStack::GetCurrent(), Matrix3x3()));
    EXPECT_EQ(MatrixStack::instance->saved.Count(), 0u);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(MatrixStackTest, APopWithNothingPushedIsReportedAndKeepsTheCurrentMatrix)
{
    // The frame resets the current matrix to a value of its own; a stray pop must not undo it.
    const Matrix3x3 view = Matrix3x3::CreateTranslation(Vector2(-4.0f, 2.0f));
    // GetCurrent gives a reference, so this replaces the current matrix without saving anything;
    // the pop below finds an empty stack.
    MatrixStack::GetCurrent() = view;
    MatrixStack::Pop();
    EXPECT_TRUE(Same(MatrixStack::GetCurrent(), view));
    EXPECT_EQ(MatrixStack::instance->saved.Count(), 0u);
    EXPECT_EQ(TakeLog(), "ERROR____ : Matrix3x3Stack pop without a push.\n");

    // The stack still works afterwards.
    MatrixStack::Push(Matrix3x3::CreateScale(Vector2(2.0f, 2.0f)));
    MatrixStack::Pop();
    EXPECT_TRUE(Same(MatrixStack::GetCurrent(), view));
    EXPECT_EQ(TakeLog(), "");
}
} // namespace
