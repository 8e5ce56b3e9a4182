#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class CircleCollider2D;
namespace UI
{
class RectTransform;
}
} // namespace OrvelEngine

// The swell of a buffed enemy: once activated, its rect and its circle collider grow along
// sin(t) + 1 for GrowTime seconds (never past MaxSize), hold for the rest of five seconds, shrink back
// along the same curve, and the enemy's buffed flag is cleared at the end.
class TransformResizeGrow : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit TransformResizeGrow(OrvelEngine::GameObject* owner);
    ~TransformResizeGrow() override = default;

    // A copy with every working value; the rect and circle are found again by its Start.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Starts a swell that peaks at maxSize times the base size.
    void Activate(const float& maxSize);

    bool Active = false;     // a swell is running
    float GrowTimer = 0.0f;  // seconds of growth left
    float GrowTime = 1.5f;   // seconds the growth lasts
    float HoldTimer = 0.0f;  // seconds of hold left once grown
    float Phase = 0.0f;      // position on the curve, seconds: up while growing, down while shrinking
    float MaxSize = 1.0f;    // the largest size factor
    stde::observer_ptr<OrvelEngine::UI::RectTransform> Rect;     // own Transform as a RectTransform; empty when it is not one
    stde::observer_ptr<OrvelEngine::CircleCollider2D> Circle;    // own collider as a circle; empty when it is not one
    float BaseWidth = 0.0f;  // the rect's size at Start
    float BaseHeight = 0.0f;
    float BaseRadius = 0.0f; // the circle's radius at Start
};
