/*
 * Start subscribes to the button, and each click finds the target by name and writes the text into
 * its graphic. No pointer to the target is kept between clicks.
 */
#include "game/menus/ClickedTextSetter.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "engine/ui/Text.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
ClickedTextSetter::ClickedTextSetter(OrvelEngine::GameObject* owner)
    : Script(owner),
      clickListener(new Listener<void, ClickedTextSetter>(&ClickedTextSetter::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> ClickedTextSetter::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ClickedTextSetter::Start()
{
    SubscribeToButtonClick(*this, clickListener);
}

void ClickedTextSetter::OnClick()
{
    // Looked up here and not in Start, so a target made or replaced later is still reached.
    OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(target);
    if (found == nullptr)
        return;
    // The cast gives null for a missing graphic as well as for one of another kind, and the click
    // then changes nothing.
    if (OrvelEngine::UI::Text* label = dynamic_cast<OrvelEngine::UI::Text*>(found->graphic))
        label->SetText(text);
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::ClickedTextSetter;
    RegisterGameScript<ClickedTextSetter>("ClickedTextSetter", 128)
        .property("text", &ClickedTextSetter::text)
        .property("target", &ClickedTextSetter::target);
}
