#pragma once
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// A cursor sprite: its world position follows the mouse, in world units from the view centre.
class FollowCursor : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit FollowCursor(OrvelEngine::GameObject* owner);
    ~FollowCursor() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Update() override;
};
} // namespace Game
