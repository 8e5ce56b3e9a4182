#pragma once
#include "engine/scene/Script.h"

// The flash shown at a Songstress when it screams. It carries two offsets in its files; the
// Songstress places it on itself, so nothing reads them.
class ScreamEffect : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ScreamEffect(OrvelEngine::GameObject* owner);
    ~ScreamEffect() override = default;

    // A copy with both offsets, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    float OffsetX = 0.0f; // stored in files; nothing reads it
    float OffsetY = 0.0f; // stored in files; nothing reads it
};
