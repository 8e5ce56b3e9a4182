#include "game/scripts/enemies/AI_Base.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/GameScriptPools.h"

OBJECT_POOL(AI_Base, GameScriptPools::AI_Base);

AI_Base::AI_Base(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void AI_Base::Awake()
{
    // Member pointers to virtual operations dispatch virtually, so a subclass's override runs.
    const StateHandler handlers[] = {&AI_Base::OnDeathState, &AI_Base::OnIdleState, &AI_Base::OnAttackState,
                                     &AI_Base::OnMoveState};
    for (int key = DeathState; key <= MoveState; ++key)
        if (!stateTable.ContainsKey(key))
            stateTable.Add(key, handlers[key]);
    knockbackTimer = KnockbackCD;
    stunTimer = StunDuration;
    blinkTime = 0.0f;
    blinkActive = false;
    blinkReturning = false;
    state = IdleState;
    flinchTimer = 0.5f;
}

void AI_Base::TakeHit(const OrvelEngine::Vector2&)
{
}

void AI_Base::StartHitBlink()
{
    blinkActive = true;
}

void AI_Base::OnDeathState()
{
}

void AI_Base::OnIdleState()
{
}

void AI_Base::OnAttackState()
{
}

void AI_Base::OnMoveState()
{
}

void AI_Base::RunState()
{
    StateHandler handler = nullptr;
    if (stateTable.TryGetValue(state, handler) && handler != nullptr)
        (this->*handler)();
}

void AI_Base::UpdateState()
{
}

void AI_Base::UpdateAnimation()
{
}

void AI_Base::LateStateHook()
{
}

stde::shared_ptr<OrvelEngine::Component> AI_Base::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<AI_Base> copy = ObjectPool<AI_Base>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<OrvelEngine::Component>();
    CopyEnemyTo(*copy);
    return copy;
}

void AI_Base::CopyEnemyTo(AI_Base& copy) const
{
    CopyStateTo(copy);
    copy.Speed = Speed;
    copy.Damage = Damage;
    copy.KnockbackCD = KnockbackCD;
    copy.StunDuration = StunDuration;
    copy.CoinPrefab = CoinPrefab;
    copy.PoofPrefab = PoofPrefab;
    copy.AreaClearName = AreaClearName;
    copy.CoinMinValue = CoinMinValue;
    copy.CoinMaxValue = CoinMaxValue;
}

namespace
{
const bool creatorInstalled = GameScriptFactory::SetCreator(
    "AI_Base", [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* { return owner.AddComponent<AI_Base>(); });
}

RTTR_REGISTRATION
{
    rttr::registration::class_<AI_Base>("AI_Base")
        .property("Speed", &AI_Base::Speed)
        .property("Damage", &AI_Base::Damage)
        .property("KnockbackCD", &AI_Base::KnockbackCD)
        .property("StunDuration", &AI_Base::StunDuration)
        .property("CoinPrefab", &AI_Base::CoinPrefab)
        .property("PoofPrefab", &AI_Base::PoofPrefab)
        .property("AreaClearName", &AI_Base::AreaClearName)
        .property("CoinMinValue", &AI_Base::CoinMinValue)
        .property("CoinMaxValue", &AI_Base::CoinMaxValue);
}
