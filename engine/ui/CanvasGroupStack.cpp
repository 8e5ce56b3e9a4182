/*
 * Keeps the combined alpha and flags for the point a walk has reached. Push saves the whole state
 * before combining, so Pop restores it by copying; dividing the alpha back out would fail for a
 * group with alpha 0. The static methods dereference the shared instance untested, so it must
 * exist before they are called.
 */
#include "engine/ui/CanvasGroupStack.h"

#include "core/Debug.h"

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
    if (instance->saved.Count() != 0)
        Debug::LogError("CanvasGroupStack push not equals pop this frame.");
}

void CanvasGroupStack::Push(const float& groupAlpha, const bool& groupInteractable, const bool& groupBlocksRaycasts,
                            const bool& ignoreParentGroups)
{
    CanvasGroupStack& stack = *instance;
    stack.saved.Add(State{stack.alpha, stack.interactable, stack.blocksRaycasts});
    if (ignoreParentGroups)
    {
        // The inherited state plays no part, so this branch can turn a flag true again that a
        // parent cleared.
        stack.alpha = groupAlpha;
        stack.interactable = groupInteractable;
        stack.blocksRaycasts = groupBlocksRaycasts;
        return;
    }
    // An inherited 0.5 and a group alpha of 0.5 give 0.25 below; the matching Pop brings back 0.5.
    stack.alpha *= groupAlpha;
    // A group can only clear a flag; a true flag never sets back what a parent cleared.
    if (!groupInteractable)
        stack.interactable = false;
    if (!groupBlocksRaycasts)
        stack.blocksRaycasts = false;
}

void CanvasGroupStack::Pop()
{
    CanvasGroupStack& stack = *instance;
    if (stack.saved.Count() == 0)
        return;
    // Taken by value, because the entry is gone after the Erase.
    const State last = stack.saved.Last();
    stack.saved.Erase(stack.saved.end() - 1);
    stack.alpha = last.alpha;
    stack.interactable = last.interactable;
    stack.blocksRaycasts = last.blocksRaycasts;
}
} // namespace OrvelEngine
