/*
 * Copies the mouse position to the transform at each update, the same as CursorParallax with a
 * scale of 1. The whole position is replaced, so a move made by other code lasts only until the
 * next update.
 */
#include "game/menus/FollowCursor.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
FollowCursor::FollowCursor(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> FollowCursor::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void FollowCursor::Update()
{
    transform()->SetPosition(OrvelEngine::Input::GetMousePosition(true));
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::FollowCursor;
    RegisterGameScript<FollowCursor>("FollowCursor", 32);
}
