#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace Game
{
namespace Movra
{
// Scrolls the credits up at 80 units a second, and at 2000 while Space or the left mouse button is
// held once the closing dialogue (the object "DialogueEnd") is gone. They start at (0, -450), the
// bottom edge of the 900-unit view, and start over from there once their last line has left the top
// edge: the scroll is as long as the text (its children's rectangles), 9000 at most and without lines.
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

private:
    // The height past which the credits start over: where the lowest edge of the lines (the children)
    // has gone above the view's top edge, which lies as far above the view's centre as the start lies
    // below it; WrapHeight when that is higher or there are no lines.
    float ScrollEnd() const;
};
} // namespace Movra
} // namespace Game
