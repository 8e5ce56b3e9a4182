/*
 * Moves its object smoothly after the player. Start takes the player's Transform once, and each
 * unpaused Update works out a goal, either the nearest point within the bounds or a point towards
 * the mouse, then covers part of the gap to it. Without a live target the object stays where it
 * is.
 */
#include "game/scripts/combat/FollowPlayer.h"

#include <algorithm>

#include <rttr/registration>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

namespace Game
{
FollowPlayer::FollowPlayer(OrvelEngine::GameObject* owner) : Script(owner)
{
    boundArea = true;
    lerpSpeed = 2.0f;
}

stde::shared_ptr<OrvelEngine::Component> FollowPlayer::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void FollowPlayer::Start()
{
    // Nothing here looks for the player again, so the player has to exist by the time Start runs.
    if (!Player::instance.expired())
        Target = Player::instance->transform()->observer_from_this<OrvelEngine::Transform>();
}

void FollowPlayer::Update()
{
    if (GameManager::IsPaused() || Target.expired())
        return;
    using OrvelEngine::Vector2;
    // A frame of 0.016 s at speed 2 covers 0.032 of the gap. A stall of 0.6 s would give 1.2 and
    // overshoot the goal, so the share is held at 1.
    const float t = std::min(1.0f, OrvelEngine::Time::GetDeltaTime() * lerpSpeed);
    const Vector2 own = transform()->position();
    const Vector2 target = Target->position();
    Vector2 goal;
    if (boundArea)
    {
        // With the player at x = 10 and a halfBound.x of 3, a rig at 5 gets the goal 7, while one
        // at 9 is already inside and keeps its place. halfBound must not be negative, or the
        // limits would swap.
        goal = Vector2(MathUtil::Clamp(own.x, target.x - halfBound.x, target.x + halfBound.x),
                       MathUtil::Clamp(own.y, target.y - halfBound.y, target.y + halfBound.y));
    }
    else
    {
        Vector2 mouse = OrvelEngine::Input::GetMousePosition(true);
        if (OrvelEngine::Camera* camera = OrvelEngine::Camera::GetMain())
            mouse = camera->transform()->TransformPoint(mouse);
        // Normalizing keeps only the direction, so the lead is unitsFront long however far away
        // the mouse is.
        goal = target + (mouse - target).normalized() * unitsFront;
    }
    transform()->SetPosition(own + (goal - own) * t);
}
} // namespace Game

RTTR_REGISTRATION
{
    RegisterGameScript<Game::FollowPlayer>("FollowPlayer", GameScriptPools::FollowPlayer)
        .property("lerpSpeed", &Game::FollowPlayer::lerpSpeed)
        .property("boundArea", &Game::FollowPlayer::boundArea)
        .property("unitsFront", &Game::FollowPlayer::unitsFront)
        .property("halfBound", &Game::FollowPlayer::halfBound);
}
