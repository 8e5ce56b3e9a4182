#include "game/scripts/flow/CreditsScroller.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

const bool registered = RegisterGameScript<Game::Movra::CreditsScroller>("CreditsScroller", GameScriptPools::CreditsScroller);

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
    if (OrvelEngine::GameObject::Find("DialogueEnd") == nullptr && OrvelEngine::Input::instance != nullptr &&
        (OrvelEngine::Input::GetKey(OrvelEngine::KeyCode::Space) || OrvelEngine::Input::GetKey(OrvelEngine::KeyCode::MouseLeft)))
        speed = FastSpeed;
    OrvelEngine::Transform* own = transform();
    own->Translate(OrvelEngine::Vector2(0.0f, OrvelEngine::Time::GetDeltaTime() * speed));
    if (own->localPosition().y > WrapHeight)
        own->SetLocalPosition(OrvelEngine::Vector2(0.0f, RestartHeight));
}
} // namespace Movra
} // namespace Game

RTTR_REGISTRATION
{
    rttr::registration::class_<Game::Movra::CreditsScroller>("CreditsScroller");
}
