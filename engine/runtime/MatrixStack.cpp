/*
 * Composes nested model matrices by keeping a full copy at each push, so a pop restores the
 * parent's matrix exactly, without computing an inverse.
 */
#include "engine/runtime/MatrixStack.h"

#include "core/Debug.h"

namespace OrvelEngine
{
MatrixStack::MatrixStack() : current(), saved()
{
}

void MatrixStack::Push(const Matrix3x3& m)
{
    // Saved before the product overwrites it: with A current, pushing B saves A and makes A * B
    // current.
    instance->saved.Add(instance->current);
    instance->current = instance->current * m;
}

void MatrixStack::Pop()
{
    System::Collections::Generic::List<Matrix3x3>& saved = instance->saved;
    if (saved.Count() == 0)
    {
        Debug::LogError("Matrix3x3Stack pop without a push.");
        return;
    }
    // Copied out first, since the erase removes that element.
    instance->current = saved.Last();
    saved.Erase(saved.end() - 1);
}

Matrix3x3& MatrixStack::GetCurrent()
{
    return instance->current;
}
} // namespace OrvelEngine
