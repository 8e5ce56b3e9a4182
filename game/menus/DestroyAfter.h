#pragma once
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// Destroys its game object once more than duration seconds of scaled time have passed since its
// first update; disabling it pauses the count.
class DestroyAfter : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit DestroyAfter(OrvelEngine::GameObject* owner);
    ~DestroyAfter() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Update() override;

    float duration; // seconds of scaled time to live (registered)
    float elapsed;  // seconds of scaled time counted so far
};
} // namespace Game
