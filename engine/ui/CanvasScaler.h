#pragma once
#include "core/Vector2.h"
#include "engine/scene/Behavior.h"

namespace OrvelEngine::UI
{
// Scales the subtree, its own game object's components included, so that a layout made for a
// reference resolution fills the view in the same proportion whatever the camera size and window
// shape. The game object keeps a pointer to it in its canvasScaler slot.
//
// The constructor leaves every field zero; Reset (creation by name) gives the defaults. A zero
// reference component makes the scale infinite. CanvasScalers come from a pool of 79.
class CanvasScaler : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit CanvasScaler(GameObject* owner);
    ~CanvasScaler() override = default;

    // Reference resolution 1600 by 900, matched on the height.
    void Reset() override;
    // The enabled flag and the three fields, not started.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    // Computes the factor from the main camera's orthographic size (also while the editor draws
    // through its own camera) and the screen aspect, stores it in scaleFactor (not while the editor
    // is editing: the edited scene keeps its stored value) and pushes a uniform scale by it. A plain
    // MatrixStack::Pop undoes it. Without a main camera the identity is pushed and scaleFactor keeps
    // its value.
    void PushScale();

    const Vector2& GetReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(const Vector2& value);
    const float& GetMatchWidthOrHeight() const { return matchWidthOrHeight; }
    // Stored clamped to [0, 1].
    void SetMatchWidthOrHeight(const float& value);
    const float& GetScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(const float& value) { scaleFactor = value; }

    Vector2 referenceResolution; // the layout size in reference units; (0, 0) until Reset or a file sets it
    float matchWidthOrHeight;    // 0 fits the width, 1 the height, between blends; 0 .. 1
    float scaleFactor;           // view units per reference unit; rewritten at every push
};
} // namespace OrvelEngine::UI
