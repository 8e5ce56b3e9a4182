/*
 * Scrolls the credits upwards in an endless loop. Update moves the parent transform, and ScrollEnd
 * works out from the children how far it may rise before it jumps back to RestartHeight.
 */
#include "game/scripts/flow/CreditsScroller.h"

#include <algorithm>

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
namespace Movra
{
CreditsScroller::CreditsScroller(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> CreditsScroller::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void CreditsScroller::Update()
{
    float speed = Speed;
    // Speeding up is blocked while an object named DialogueEnd is found. The instance test comes
    // before the key queries so that they are not made without an input system.
    if (OrvelEngine::GameObject::Find("DialogueEnd") == nullptr && OrvelEngine::Input::instance != nullptr &&
        (OrvelEngine::Input::GetKey(OrvelEngine::KeyCode::Space) || OrvelEngine::Input::GetKey(OrvelEngine::KeyCode::MouseLeft)))
        speed = FastSpeed;
    OrvelEngine::Transform* own = transform();
    own->Translate(OrvelEngine::Vector2(0.0f, OrvelEngine::Time::GetDeltaTime() * speed));
    if (own->localPosition().y > ScrollEnd())
        own->SetLocalPosition(OrvelEngine::Vector2(0.0f, RestartHeight));
}

// The limit is where the lowest edge has risen to -RestartHeight, capped by WrapHeight. If
// RestartHeight were -500 and the lowest edge -2000, it would be 500 + 2000 = 2500, unless
// WrapHeight is smaller.
float CreditsScroller::ScrollEnd() const
{
    OrvelEngine::Transform* own = const_cast<CreditsScroller*>(this)->transform();
    if (own->childCount() == 0)
        return WrapHeight;
    float lowest = 0.0f;
    for (int i = 0; i < own->childCount(); ++i)
    {
        OrvelEngine::Transform* line = own->GetChild(i);
        float bottom = line->localPosition().y;
        // Half the height is taken off because the position is treated as the line's centre.
        if (const auto* rect = dynamic_cast<const OrvelEngine::UI::RectTransform*>(line))
            bottom -= rect->GetHeight() * 0.5f;
        // The first child seeds the minimum; starting from 0 would be wrong when all the lines lie
        // above it.
        lowest = i == 0 ? bottom : std::min(lowest, bottom);
    }
    return std::min(WrapHeight, -RestartHeight - lowest);
}
} // namespace Movra
} // namespace Game

RTTR_REGISTRATION
{
    RegisterGameScript<Game::Movra::CreditsScroller>("CreditsScroller", GameScriptPools::CreditsScroller);
}
