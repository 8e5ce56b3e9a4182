/*
 * Passes contacts from physics to the picture through one flag. The trigger callbacks raise
 * Touched, and Update picks the colour by it and clears it, so no exit callback is needed.
 */
#include "game/scripts/combat/TransparentOnEnter.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"

TransparentOnEnter::TransparentOnEnter(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> TransparentOnEnter::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void TransparentOnEnter::Awake()
{
    Script::Awake();
    Touched = false;
}

void TransparentOnEnter::Start()
{
    // Without a parent or an image on it, Image stays empty and Update merely clears the flag.
    OrvelEngine::Transform* parent = transform()->parent();
    OrvelEngine::UI::Image* image = parent != nullptr ? parent->gameObject->GetComponent<OrvelEngine::UI::Image>() : nullptr;
    if (image == nullptr)
        return;
    Image = image->observer_from_this<OrvelEngine::UI::Image>();
    NormalColor = image->GetColor();
    SeeThroughColor = NormalColor;
    SeeThroughColor.a = Transparency;
}

void TransparentOnEnter::Update()
{
    // The colour is written every frame, so a change made to this image elsewhere lasts only until
    // the next Update.
    if (!Image.expired())
        Image->SetColor(Touched ? SeeThroughColor : NormalColor);
    Touched = false;
}

void TransparentOnEnter::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (GameLookups::IsPlayer(other) || other.HasTag("enemy"))
        Touched = true;
}

void TransparentOnEnter::OnTriggerStay(OrvelEngine::GameObject& other)
{
    // Update has cleared the flag since the first contact, so a character standing still must
    // raise it again.
    OnTriggerEnter(other);
}

RTTR_REGISTRATION
{
    RegisterGameScript<TransparentOnEnter>("TransparentOnEnter", GameScriptPools::TransparentOnEnter)
        .property("Transparency", &TransparentOnEnter::Transparency);
}
