/*
 * Start subscribes the click listener and keeps an observer of the target's graphic; OnClick
 * colours the graphic through that observer, so the two must run in this order.
 */
#include "game/menus/ClickedColorSetter.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "engine/ui/Graphic.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
ClickedColorSetter::ClickedColorSetter(OrvelEngine::GameObject* owner)
    : Script(owner),
      clickListener(new Listener<void, ClickedColorSetter>(&ClickedColorSetter::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> ClickedColorSetter::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ClickedColorSetter::Start()
{
    SubscribeToButtonClick(*this, clickListener);
    // Resolved once: a target made later is never found.
    OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(target);
    // A missing target, or one without a graphic, leaves the observer empty and later clicks
    // change nothing.
    if (found != nullptr && found->graphic != nullptr)
        targetGraphic = found->graphic->observer_from_this();
}

void ClickedColorSetter::OnClick()
{
    // Covers both a graphic that was never found and one destroyed since Start.
    if (targetGraphic.expired())
        return;
    // The observer is typed as System::Object, so a cast is needed to reach SetColor.
    if (auto* graphic = dynamic_cast<OrvelEngine::UI::Graphic*>(targetGraphic.get()))
        graphic->SetColor(color);
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::ClickedColorSetter;
    RegisterGameScript<ClickedColorSetter>("ClickedColorSetter", 128)
        .property("color", &ClickedColorSetter::color)
        .property("target", &ClickedColorSetter::target);
}
