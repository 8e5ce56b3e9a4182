#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace Game
{
namespace Movra
{
// Scrolls the credits up at 80 units a second, and at 2000 while Space or the left mouse button is
// held once the closing dialogue (the object "DialogueEnd") is gone; past a height of 9000 they
// start over from (0, -450).
class CreditsScroller : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    static constexpr float Speed = 80.0f;
    static constexpr float FastSpeed = 2000.0f;
    static constexpr float WrapHeight = 9000.0f;
    static constexpr float RestartHeight = -450.0f;

    explicit CreditsScroller(OrvelEngine::GameObject* owner);
    ~CreditsScroller() override = default;

    // A copy with the behaviour state; there is nothing else to copy.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Update() override;
};
} // namespace Movra
} // namespace Game
