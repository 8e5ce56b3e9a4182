#pragma once
#include "core/Singleton.h"

namespace OrvelEngine
{
// The combined state of the canvas groups above the object being drawn or hit-tested. The game loop
// resets it at the start of every unpaused frame and checks after drawing that every push was popped.
class CanvasGroupStack : public Orvel::Singleton<CanvasGroupStack>
{
public:
    CanvasGroupStack();
    ~CanvasGroupStack() override = default;

    // alpha 1, interactable and blocksRaycasts true.
    static void Reset();
    // Logs an error when groups pushed this frame were not popped; no group pushes yet, so there is
    // never one.
    static void CheckBalanced();

    float alpha;         // product of the groups' alphas, 0 .. 1; 1 at creation
    bool interactable;   // every group above is interactable; true at creation
    bool blocksRaycasts; // every group above blocks raycasts; true at creation
};
} // namespace OrvelEngine
