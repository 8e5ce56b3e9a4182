/*
 * Start subscribes to the button, and a click passes the stored value to the engine's Time, where
 * it applies to the whole game and not just to this object.
 */
#include "game/menus/ClickedTimeScaleSetter.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "engine/runtime/Time.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
// The time scale starts at 0.0, so without the property a click stops scaled time.
ClickedTimeScaleSetter::ClickedTimeScaleSetter(OrvelEngine::GameObject* owner)
    : Script(owner),
      timeScaleValue(0.0f),
      clickListener(new Listener<void, ClickedTimeScaleSetter>(&ClickedTimeScaleSetter::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> ClickedTimeScaleSetter::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ClickedTimeScaleSetter::Start()
{
    SubscribeToButtonClick(*this, clickListener);
}

void ClickedTimeScaleSetter::OnClick()
{
    // The previous scale is not kept, so going back takes another call with that value.
    OrvelEngine::Time::SetTimeScale(timeScaleValue);
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::ClickedTimeScaleSetter;
    RegisterGameScript<ClickedTimeScaleSetter>("ClickedTimeScaleSetter", 8)
        .property("timeScaleValue", &ClickedTimeScaleSetter::timeScaleValue);
}
