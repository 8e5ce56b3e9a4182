#pragma once
#include "core/List.h"
#include "core/Singleton.h"

namespace OrvelEngine
{
// The combined state of the canvas groups above the object being drawn or hit-tested. Entering a game
// object with a group saves the state and combines the group into it; leaving restores the saved
// state, so nested groups multiply and siblings never see each other's groups. The game loop resets
// the state at the start of every unpaused frame and checks after drawing that every push was popped.
//
// The interactable and blocksRaycasts flags are carried along but nothing acts on them.
class CanvasGroupStack : public Orvel::Singleton<CanvasGroupStack>
{
public:
    // One saved state: what was current before a group was entered.
    struct State
    {
        float alpha;
        bool interactable;
        bool blocksRaycasts;
    };

    CanvasGroupStack();
    ~CanvasGroupStack() override = default;

    // alpha 1, interactable and blocksRaycasts true. The saved states stay: a walk that left some
    // behind keeps being reported by CheckBalanced.
    static void Reset();
    // Logs the error "CanvasGroupStack push not equals pop this frame." while saved states remain.
    static void CheckBalanced();

    // Saves the current state, then combines the group's values into it: with ignoreParentGroups the
    // group's values replace it; otherwise the alphas multiply and a cleared flag stays cleared.
    static void Push(const float& groupAlpha, const bool& groupInteractable, const bool& groupBlocksRaycasts,
                     const bool& ignoreParentGroups);
    // The most recently saved state becomes current again and is removed. Nothing is saved: nothing
    // happens (the current state is kept).
    static void Pop();

    float alpha;         // product of the groups' alphas; 1 at creation and after Reset
    bool interactable;   // every group above is interactable; true at creation and after Reset
    bool blocksRaycasts; // every group above blocks raycasts; true at creation and after Reset
    // One entry per group entered and not yet left, the latest last.
    System::Collections::Generic::List<State> saved;
};
} // namespace OrvelEngine
