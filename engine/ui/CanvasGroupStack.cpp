#include "engine/ui/CanvasGroupStack.h"

namespace OrvelEngine
{
CanvasGroupStack::CanvasGroupStack() : alpha(1.0f), interactable(true), blocksRaycasts(true)
{
}

void CanvasGroupStack::Reset()
{
    instance->alpha = 1.0f;
    instance->interactable = true;
    instance->blocksRaycasts = true;
}

void CanvasGroupStack::CheckBalanced()
{
}
} // namespace OrvelEngine
