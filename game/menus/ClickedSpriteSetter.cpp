/*
 * Start subscribes to the button and resolves both names through ImageOf into observers; OnClick
 * then copies the sprite from one image to the other, provided both are still alive.
 */
#include "game/menus/ClickedSpriteSetter.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "engine/ui/Image.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
namespace
{
// An observer of the named game object's graphic when that is an image; empty otherwise.
stde::observer_ptr<System::Object> ImageOf(const String& name)
{
    OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(name);
    // A dynamic_cast of null gives null, so this one test turns away both a game object without a
    // graphic and one whose graphic is not an image.
    if (found == nullptr || dynamic_cast<OrvelEngine::UI::Image*>(found->graphic) == nullptr)
        return stde::observer_ptr<System::Object>();
    return found->graphic->observer_from_this();
}
} // namespace

ClickedSpriteSetter::ClickedSpriteSetter(OrvelEngine::GameObject* owner)
    : Script(owner),
      clickListener(new Listener<void, ClickedSpriteSetter>(&ClickedSpriteSetter::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> ClickedSpriteSetter::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ClickedSpriteSetter::Start()
{
    SubscribeToButtonClick(*this, clickListener);
    // A name that finds no image at this point leaves its observer empty, and clicks then do
    // nothing.
    sourceImage = ImageOf(source);
    destinationImage = ImageOf(destination);
}

void ClickedSpriteSetter::OnClick()
{
    // Either image may be destroyed after Start; the destination then keeps the sprite it has.
    if (destinationImage.expired() || sourceImage.expired())
        return;
    // The observers hold System::Object, so the image type has to be recovered before its sprite
    // can be used.
    auto* to = dynamic_cast<OrvelEngine::UI::Image*>(destinationImage.get());
    auto* from = dynamic_cast<OrvelEngine::UI::Image*>(sourceImage.get());
    // The same sprite object, as the source holds it at this click.
    if (to != nullptr && from != nullptr)
        to->SetSprite(from->GetSprite());
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::ClickedSpriteSetter;
    RegisterGameScript<ClickedSpriteSetter>("ClickedSpriteSetter", 128)
        .property("source", &ClickedSpriteSetter::source)
        .property("destination", &ClickedSpriteSetter::destination);
}
