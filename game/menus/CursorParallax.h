#pragma once
#include "core/String.h"
#include "engine/scene/Script.h"

// Moves with the mouse by a factor: its world position is the mouse position from the view centre
// times scale, so a small scale moves it only a little.
class CursorParallax : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit CursorParallax(OrvelEngine::GameObject* owner);
    ~CursorParallax() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Update() override;

    float scale; // factor on the mouse position (registered)
};
