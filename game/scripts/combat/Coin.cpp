/*
 * Carries a coin from its value draw to the player's CoinBag. Two paths lead to Collect: the
 * attraction step in Update and the trigger callbacks, and both can fire for the same coin.
 * Collect is therefore the one place that checks whether the coin is still available, pays out and
 * destroys it.
 */
#include "game/scripts/combat/Coin.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/CoinBag.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/PickupAttraction.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

Coin::Coin(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void Coin::Start()
{
    // Collection by touch relies on trigger callbacks, so the collider is switched to a trigger
    // whatever the prefab says.
    if (OrvelEngine::CircleCollider2D* circle = gameObject->GetComponent<OrvelEngine::CircleCollider2D>())
        circle->SetIsTrigger(true);
    Value = OrvelEngine::Random::Range(MinValue, MaxValue);
    Attracted = false;
}

void Coin::Update()
{
    if (GameManager::IsPaused())
        return;
    // Attracted is kept in the coin between frames and handed to the step, whose true result means
    // the coin is to be collected now.
    if (PickupAttraction::Step(*gameObject, Attracted, AttractDistance))
        Collect();
}

void Coin::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (GameLookups::IsPlayer(other))
        Collect();
}

void Coin::OnTriggerStay(OrvelEngine::GameObject& other)
{
    // A contact whose Enter collected nothing, for example because no player instance was alive,
    // is tried again while it lasts.
    OnTriggerEnter(other);
}

void Coin::Collect()
{
    // The destroyed mark blocks a second payout when the other path calls again before the object
    // is gone.
    if (gameObject->destroyed || Player::instance.expired())
        return;
    OrvelEngine::GameObject* playerObject = Player::instance->gameObject;
    // The effect hangs under the coin's parent rather than the coin, so it does not go away with
    // it; it is then moved to the player.
    if (OrvelEngine::GameObject* kaching = OrvelEngine::Prefab::Instantiate(KachingPrefab, transform()->parent()))
        kaching->transform()->SetPosition(playerObject->transform()->position());
    // A player without a CoinBag gains nothing, but the coin is still used up.
    if (CoinBag* bag = playerObject->GetComponent<CoinBag>())
        bag->AddCoins(Value, CoinType);
    gameObject->Destroy();
}

stde::shared_ptr<OrvelEngine::Component> Coin::Clone(OrvelEngine::GameObject& newOwner)
{
    // The registered fields, then the working state a copy carries too.
    stde::shared_ptr<Coin> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    // Value is not a registered property, so it is copied by hand; the copy's own Start draws a
    // new one.
    if (copy)
        copy->Value = Value;
    return copy;
}

RTTR_REGISTRATION
{
    using rttr::value;
    RegisterGameScript<Coin>("Coin", GameScriptPools::Coin)
        .property("MinValue", &Coin::MinValue)
        .property("MaxValue", &Coin::MaxValue)
        .property("CoinType", &Coin::CoinType)
        .property("KachingPrefab", &Coin::KachingPrefab);
    rttr::registration::enumeration<::CoinType>("CoinType")(
        value("SPECIAL_SINGULARITY", ::CoinType::SPECIAL_SINGULARITY),
        value("SPECIAL_DIVINEPUNISHMENT", ::CoinType::SPECIAL_DIVINEPUNISHMENT), value("PARTS", ::CoinType::PARTS),
        value("COIN", ::CoinType::COIN));
}
