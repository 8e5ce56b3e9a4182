#include "game/scripts/player/Player.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/GameScriptPools.h"

OBJECT_POOL(Player, GameScriptPools::Player);

stde::observer_ptr<Player> Player::instance;

Player::Player(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> Player::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<Player> copy = ObjectPool<Player>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<OrvelEngine::Component>();
    CopyStateTo(*copy);
    copy->Tutorial = Tutorial;
    copy->DashDuration = DashDuration;
    copy->DashCooldown = DashCooldown;
    copy->BraidBashCooldown = BraidBashCooldown;
    copy->KnockbackCooldown = KnockbackCooldown;
    copy->AreaClearName = AreaClearName;
    copy->DeathScreenName = DeathScreenName;
    copy->DashSpeed = DashSpeed;
    copy->Health100Portrait = Health100Portrait;
    copy->Health75Portrait = Health75Portrait;
    copy->Health50Portrait = Health50Portrait;
    copy->Health25Portrait = Health25Portrait;
    copy->DashAudio = DashAudio;
    copy->FootStepsAudio = FootStepsAudio;
    copy->BraidBashAudio = BraidBashAudio;
    copy->PlayerSpeed = PlayerSpeed;
    copy->BraidBashPrefab = BraidBashPrefab;
    return copy;
}

namespace
{
const bool creatorInstalled = GameScriptFactory::SetCreator(
    "Player", [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* { return owner.AddComponent<Player>(); });
}

RTTR_REGISTRATION
{
    rttr::registration::class_<Player>("Player")
        .property("Tutorial", &Player::Tutorial)
        .property("DashDuration", &Player::DashDuration)
        .property("DashCooldown", &Player::DashCooldown)
        .property("BraidBashCooldown", &Player::BraidBashCooldown)
        .property("KnockbackCooldown", &Player::KnockbackCooldown)
        .property("AreaClearName", &Player::AreaClearName)
        .property("DeathScreenName", &Player::DeathScreenName)
        .property("DashSpeed", &Player::DashSpeed)
        .property("Health100Portrait", &Player::Health100Portrait)
        .property("Health75Portrait", &Player::Health75Portrait)
        .property("Health50Portrait", &Player::Health50Portrait)
        .property("Health25Portrait", &Player::Health25Portrait)
        .property("DashAudio", &Player::DashAudio)
        .property("FootStepsAudio", &Player::FootStepsAudio)
        .property("BraidBashAudio", &Player::BraidBashAudio)
        .property("PlayerSpeed", &Player::PlayerSpeed)
        .property("BraidBashPrefab", &Player::BraidBashPrefab);
}
