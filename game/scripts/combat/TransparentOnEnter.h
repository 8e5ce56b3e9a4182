#pragma once
#include "core/Color.h"
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
namespace UI
{
class Image;
}
} // namespace OrvelEngine

// Scenery that turns see-through while the player or an enemy stands behind it: a trigger child of
// the sprite, which shows its parent's image with alpha Transparency in every frame whose physics
// steps reported a contact, and in its own colour otherwise.
class TransparentOnEnter : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit TransparentOnEnter(OrvelEngine::GameObject* owner);
    ~TransparentOnEnter() override = default;

    // A copy with Transparency, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Awake() override;
    // Takes the parent's image and both colours; without an image the sprite never changes.
    void Start() override;
    void Update() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    stde::observer_ptr<OrvelEngine::UI::Image> Image; // the parent's image, taken in Start; empty without one
    bool Touched = false;                 // a contact was reported since the last Update
    float Transparency = 0.0f;            // alpha while see-through
    OrvelEngine::Color NormalColor;       // the image's colour at Start
    OrvelEngine::Color SeeThroughColor;   // NormalColor with alpha Transparency
};
