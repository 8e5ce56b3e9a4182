/*
 * Finds a target graphic by name and puts the normal, highlighted or pressed look on it. Awake
 * does the lookup and keeps an observer, so later uses test for expiry first. The pointer handlers
 * record the press in a flag owned by the calling widget and end in Show, which chooses sprite or
 * colour by the transition. ApplyNormalState bypasses Show, as it also fills missing sprites, and
 * has an effect only once a target is resolved.
 */
#include "engine/ui/Selectable.h"

#include <rttr/registration>

#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

OBJECT_POOL(OrvelEngine::UI::Selectable, 512);

namespace OrvelEngine::UI
{
Selectable::Selectable(GameObject* owner) : Behavior(owner), transition(Transition::None)
{
}

stde::shared_ptr<Component> Selectable::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Selectable> copy = ObjectPool<Selectable>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopySelectableTo(*copy);
    return copy;
}

void Selectable::CopySelectableTo(Selectable& clone) const
{
    CopyStateTo(clone);
    clone.colorState = colorState;
    clone.spriteState = spriteState;
    clone.transition = transition;
    // Only the name goes along. The clone's own Awake resolves it, so with an empty name the clone
    // drives the graphic of its new owner, not the source's.
    clone.targetGraphic = targetGraphic;
}

void Selectable::Awake()
{
    target = FindGraphic(targetGraphic);
}

stde::observer_ptr<Graphic> Selectable::FindGraphic(const String& name) const
{
    GameObject* holder = name.empty() ? gameObject : GameObject::Find(name);
    if (holder == nullptr || holder->graphic == nullptr)
        return stde::observer_ptr<Graphic>();
    // An observer does not keep the graphic alive: once the graphic is destroyed the target reads
    // as expired, and the widget shows nothing instead of touching freed memory.
    return holder->graphic->observer_from_this<Graphic>();
}

void Selectable::ApplyNormalState()
{
    if (transition == Transition::SpriteSwap && !target.expired())
    {
        // For a graphic that is not an image the cast gives null, and the empty sprites then stay
        // unfilled too.
        if (Image* image = dynamic_cast<Image*>(target.get()))
        {
            image->SetSprite(spriteState.normal);
            // Without the fill, hovering a widget that has only a normal sprite would put an empty
            // sprite on the image. Normal A, highlighted empty, pressed B becomes A, A, B. The
            // result is stored, so clones made later copy it, and a later change of normal does
            // not reach the filled sprites.
            if (!spriteState.highlighted)
                spriteState.highlighted = spriteState.normal;
            if (!spriteState.pressed)
                spriteState.pressed = spriteState.normal;
        }
    }
    else if (transition == Transition::ColorTint && !target.expired())
        target->SetColor(colorState.normal);
}

void Selectable::ShowNormal()
{
    Show(spriteState.normal, colorState.normal);
}

void Selectable::ShowHighlighted()
{
    Show(spriteState.highlighted, colorState.highlighted);
}

void Selectable::ShowPressed()
{
    Show(spriteState.pressed, colorState.pressed);
}

void Selectable::Show(const stde::shared_ptr<Sprite>& sprite, const Color& colour)
{
    if (target.expired())
        return;
    if (transition == Transition::SpriteSwap)
    {
        if (Image* image = dynamic_cast<Image*>(target.get()))
            image->SetSprite(sprite);
    }
    else if (transition == Transition::ColorTint)
        target->SetColor(colour);
}

void Selectable::HandlePointerDown(EventSystems::PointerEventData& e, bool& pressed)
{
    // An event already taken leaves the pressed flag alone, so the next enter still shows
    // highlighted rather than pressed.
    if (e.used)
        return;
    e.used = true;
    pressed = true;
    ShowPressed();
}

void Selectable::HandlePointerUp(EventSystems::PointerEventData&, bool& pressed)
{
    pressed = false;
    ShowNormal();
}

void Selectable::HandlePointerEnter(EventSystems::PointerEventData& e, const bool& pressed)
{
    e.used = true;
    // The flag outlives an exit. Dragging a held press off the widget and back shows pressed,
    // normal, pressed; if the button is released outside, HandlePointerUp clears the flag and the
    // next enter shows highlighted.
    if (pressed)
        ShowPressed();
    else
        ShowHighlighted();
}

void Selectable::HandlePointerExit(EventSystems::PointerEventData&)
{
    ShowNormal();
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Selectable", [](GameObject& owner) -> Component* { return owner.AddComponent<Selectable>(); });
}
} // namespace OrvelEngine::UI

// Button's and Toggle's own rows (and Toggle's enumeration) are registered in their files.
RTTR_REGISTRATION
{
    using namespace OrvelEngine::UI;
    rttr::registration::class_<Selectable>("Selectable")
        .property("transition", &Selectable::transition)
        .property("colorState", &Selectable::colorState)
        .property("spriteState", &Selectable::spriteState)
        .property("targetGraphic", &Selectable::targetGraphic)
        .property("animationState", &Selectable::animationState);
    rttr::registration::enumeration<Selectable::Transition>("Selectable.Transition")(
        rttr::value("Animation", Selectable::Transition::Animation),
        rttr::value("ColorTint", Selectable::Transition::ColorTint),
        rttr::value("SpriteSwap", Selectable::Transition::SpriteSwap),
        rttr::value("None", Selectable::Transition::None));
    rttr::registration::class_<ColorState>("ColorState")
        .property("normal", &ColorState::normal)
        .property("highlighted", &ColorState::highlighted)
        .property("pressed", &ColorState::pressed);
    rttr::registration::class_<SpriteState>("SpriteState")
        .property("normal", &SpriteState::normal)
        .property("highlighted", &SpriteState::highlighted)
        .property("pressed", &SpriteState::pressed);
    rttr::registration::class_<AnimationState>("AnimationState")
        .property("normal", &AnimationState::normal)
        .property("highlighted", &AnimationState::highlighted)
        .property("pressed", &AnimationState::pressed)
        .property("disabled", &AnimationState::disabled);
}
