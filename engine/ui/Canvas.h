#pragma once
#include "engine/scene/Behavior.h"

namespace OrvelEngine
{
// Where the subtree below a canvas is placed.
enum class RenderMode
{
    ScreenSpace = 0, // in view units around the screen centre: nothing is pushed
    CameraSpace = 1, // in the world, seen through the main camera
    WorldSpace = 2,  // as ScreenSpace
};
} // namespace OrvelEngine

namespace OrvelEngine::UI
{
// Chooses whether the subtree below it is fixed to the screen or seen through the main camera; the
// game object keeps a pointer to it in its canvas slot. Any number of canvases may sit on one game
// object. Canvases come from a pool of 79.
class Canvas : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit Canvas(GameObject* owner);
    ~Canvas() override = default;

    // The enabled flag and the render mode, not started.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    // For CameraSpace, pushes the main camera's view (the inverse of its game object's world matrix)
    // on the matrix stack; without a main camera, and while the editor is editing (its own camera's
    // view is pushed already), the identity takes its place, so the pop stays paired. Nothing for
    // the other modes.
    void PushCameraSpace();
    // Pops exactly what the last PushCameraSpace pushed, even when the mode changed in between.
    void PopCameraSpace();

    const RenderMode& GetRenderMode() const { return renderMode; }
    void SetRenderMode(const RenderMode& value) { renderMode = value; }

    RenderMode renderMode; // ScreenSpace until set
    bool pushedView;       // the last PushCameraSpace pushed the matrix stack; cleared by the pop
};
} // namespace OrvelEngine::UI
