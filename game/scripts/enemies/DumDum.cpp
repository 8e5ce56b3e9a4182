/*
 * A melee enemy whose Update settles pause and death first, then stun, animation, chase and
 * cooldown in that order. The attacked flag joins the two halves: OnColliderEnter sets it with a
 * hit and refuses further hits until Update clears it.
 */
#include "game/scripts/enemies/DumDum.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/enemies/EnemyActions.h"
#include "game/scripts/player/Player.h"

DumDum::DumDum(OrvelEngine::GameObject* owner) : AI_Base(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> DumDum::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<DumDum> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    CopyEnemyStateTo(*copy);
    copy->attackTimer = attackTimer;
    copy->attacked = attacked;
    return copy;
}

void DumDum::Update()
{
    // A false result may mean that OnDeathState has just destroyed the object, so nothing after it
    // may run.
    if (!EnemyActions::RunBaseUpdate(*this))
        return;
    // Leaving here also freezes the cooldown: attackTimer does not run down while the enemy is
    // stunned or flinching.
    if (status.flags[Status::Stunned] || status.flags[Status::Flinch])
    {
        EnemyActions::PlayUnlessCurrent(animator, "Move");
        return;
    }
    // A finished attack animation is handed back to the walk here. IsCurrent is false without a
    // live animator, which guards the calls that follow.
    if (EnemyActions::IsCurrent(animator, "Attack") && !animator->IsPlaying())
        animator->Play("Move");
    if (!Player::instance.expired() &&
        Player::instance->transform()->position().Distance(transform()->position()) > MinDistance)
        OnMoveState();
    if (!attacked)
        return;
    // With AttackCD 2, the first hit finds the timer at 0, so the next Update clears attacked and
    // loads 2; the second hit then waits out those 2 seconds.
    if (attackTimer <= 1e-6f)
    {
        attacked = false;
        attackTimer = AttackCD;
    }
    else
    {
        attackTimer -= OrvelEngine::Time::GetDeltaTime();
    }
}

void DumDum::OnColliderEnter(OrvelEngine::GameObject& other)
{
    if (attacked || !GameLookups::IsPlayer(other))
        return;
    EnemyActions::PlayUnlessCurrent(animator, "Attack");
    GameLookups::HurtPlayer(Damage);
    attacked = true;
}

void DumDum::OnDeathState()
{
    DropCoin();
    EnemyActions::SpawnAt(PoofPrefab, GameLookups::EnemiesRoot(), transform()->position());
    GameLookups::CountKill();
    gameObject->Destroy();
}

RTTR_REGISTRATION
{
    RegisterGameScript<DumDum>("DumDum", GameScriptPools::DumDum)
        .property("AttackCD", &DumDum::AttackCD)
        .property("MinDistance", &DumDum::MinDistance);
}
