#pragma once
#include "core/List.h"
#include "core/Matrix3x3.h"
#include "core/Singleton.h"

namespace OrvelEngine
{
// The current model matrix while the render pass walks the scene: each transform, canvas scaler and
// camera-space canvas pushes its matrix before its subtree is drawn and pops it afterwards.
class MatrixStack : public Orvel::Singleton<MatrixStack>
{
public:
    MatrixStack();
    ~MatrixStack() override = default;

    // Saves the current matrix, then current = current * m (m applies first to points).
    static void Push(const Matrix3x3& m);
    // current = the most recently saved matrix, which is removed. With nothing saved it logs an error
    // and keeps the current matrix: popping what was never pushed is a caller's fault, and the
    // identity it would otherwise fall back to would move everything still to be drawn.
    static void Pop();
    static Matrix3x3& GetCurrent();

    Matrix3x3 current; // the model matrix in force; identity at creation and at the start of every frame
    // One entry per push not yet popped, the latest last: the push/pop balance of the frame.
    System::Collections::Generic::List<Matrix3x3> saved;
};
} // namespace OrvelEngine
