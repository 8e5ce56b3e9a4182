/*
 * Moves a support enemy after a leader and plays its scream as a short sequence paced by
 * animations. OnMoveState follows and turns and, when close with the cooldown spent, sets
 * AttackState and plays "ScreamStart". From then on RunState and UpdateState stand aside and
 * Update advances the sequence: when "ScreamStart" ends it calls OnAttackState, refills
 * screamTimer and plays "ScreamEnd", and when that ends it returns to MoveState.
 */
#include "game/scripts/enemies/Songstress.h"

#include <cmath>

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "engine/animation/Animator.h"
#include "engine/physics/EntityGrid.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/enemies/EnemyActions.h"
#include "game/scripts/enemies/Scream.h"
#include "game/scripts/player/Player.h"

Songstress::Songstress(OrvelEngine::GameObject* owner) : AI_Base(owner)
{
    turnThreshold = 0.3f;
}

stde::shared_ptr<OrvelEngine::Component> Songstress::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<Songstress> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    CopyEnemyStateTo(*copy);
    // Neither of these two is registered, so CloneRegistered leaves them out.
    copy->screamTimer = screamTimer;
    copy->turnThreshold = turnThreshold;
    return copy;
}

void Songstress::Start()
{
    AI_Base::Start();
    if (!navAgent.expired() && !Player::instance.expired())
        navAgent->SetDestination(Player::instance->transform()->position());
    EnemyActions::PlayUnlessCurrent(animator, "Cower");
}

void Songstress::Update()
{
    if (!EnemyActions::RunBaseUpdate(*this))
        return;
    if (screamTimer > 1e-6f)
        screamTimer -= OrvelEngine::Time::GetDeltaTime();
    if (state != AttackState)
        return;
    // OnMoveState still sets a walking velocity in the call that starts the scream; this holds the
    // Songstress still until the scream is over.
    SetVelocity(OrvelEngine::Vector2(0.0f, 0.0f));
    if (!animator.expired() && animator->IsPlaying())
        return;
    if (EnemyActions::IsCurrent(animator, "ScreamStart"))
    {
        // The effect is moved to the Songstress, whatever its own offsets say.
        EnemyActions::SpawnAt(ScreamEffect, transform()->parent(), transform()->position());
        OnAttackState();
        // The cooldown starts before "ScreamEnd" and runs on through it: with a coolDown of 5 and
        // a "ScreamEnd" of 1 second, 4 seconds are left when it walks again.
        screamTimer = coolDown;
        EnemyActions::PlayUnlessCurrent(animator, "ScreamEnd");
    }
    else if (EnemyActions::IsCurrent(animator, "ScreamEnd"))
    {
        state = MoveState;
        EnemyActions::PlayUnlessCurrent(animator, "Move");
    }
}

// Called by Update once "ScreamStart" has ended, since RunState holds back the base dispatch
// during AttackState. The camera shake is asked for even when no ring can be made.
void Songstress::OnAttackState()
{
    CameraShake::ShakeIfAlive(CameraShake::OnMainCamera(), 1.0f, 10.0f);
    OrvelEngine::GameObject* ring = OrvelEngine::Prefab::Instantiate(ScreamSpawn, transform()->parent());
    if (ring == nullptr)
        return;
    if (Scream* scream = ring->GetComponent<Scream>())
        scream->transform()->SetPosition(transform()->position());
}

void Songstress::OnDeathState()
{
    state = DeathState;
    EnemyActions::SpawnAt(PoofPrefab, GameLookups::EnemiesRoot(), transform()->position());
    GameLookups::CountKill();
    gameObject->Destroy();
}

void Songstress::OnMoveState()
{
    if (status.flags[Status::Stunned] || state == AttackState)
        return;
    using OrvelEngine::Vector2;
    const Vector2 own = transform()->position();
    OrvelEngine::GameObject* leader = OrvelEngine::AI::NavMesh::FindNearestAgent();
    // Following itself empties its own path, so a Songstress that nobody else leads is its own
    // leader: it holds its place and screams whenever its cooldown allows.
    if (leader == nullptr && !navAgent.expired())
        leader = gameObject;
    const Vector2 leaderAt = leader != nullptr ? leader->transform()->position() : Vector2(0.0f, 0.0f);
    // The null test has to come first: without a leader, leaderAt is only the origin, which may
    // well lie inside the grid.
    if (leader == nullptr || !OrvelEngine::Physics::GetGrid().ContainsPoint(leaderAt))
    {
        moveDirection = Vector2(0.0f, 0.0f);
        EnemyActions::PlayUnlessCurrent(animator, "Cower");
    }
    else
    {
        OrvelEngine::AI::NavMeshAgent* agent = Observers::Live(navAgent);
        if (agent != nullptr)
            agent->SetDestination(leaderAt);
        // The next route point is used only when the agent has a current node and no straight path
        // exists; otherwise it heads directly for the leader.
        if (agent != nullptr && agent->GetCurrentNode() != nullptr && !HasStraightPath(leaderAt))
            moveDirection = (EnemyActions::NextRoutePoint(*this) - own).normalized();
        else
            moveDirection = (leaderAt - own).normalized();
        EnemyActions::PlayUnlessCurrent(animator, "Move");

        // Smaller horizontal gaps leave the facing alone, so it does not flip back and forth when
        // almost level with the leader.
        if (std::fabs(leaderAt.x - own.x) > turnThreshold)
        {
            Vector2& scale = transform()->localScale();
            // The absolute width makes the sign depend on the side alone: a scale.x of -2 becomes
            // 2 with the leader on the right and stays -2 otherwise.
            const float width = std::fabs(scale.x);
            transform()->SetLocalScale(Vector2(leaderAt.x > own.x ? width : -width, scale.y));
        }
        // Squares are compared to spare a square root: a MinDistance of 3 asks for a squared
        // distance below 9.
        if (screamTimer < 1e-6f && own.SqrDistance(leaderAt) < MinDistance * MinDistance)
        {
            state = AttackState;
            if (audioSource != nullptr)
                audioSource->Play();
            EnemyActions::PlayUnlessCurrent(animator, "ScreamStart");
        }
    }
    SetVelocity(moveDirection * Speed);
}

void Songstress::RunState()
{
    if (state != AttackState)
        AI_Base::RunState();
}

void Songstress::UpdateState()
{
    // Picking a state here would cut the scream off before Update has finished it.
    if (state == AttackState)
        return;
    state = OrvelEngine::Physics::GetGrid().Contains(gameObject) ? MoveState : IdleState;
}

RTTR_REGISTRATION
{
    RegisterGameScript<Songstress>("Songstress", GameScriptPools::Songstress)
        .property("coolDown", &Songstress::coolDown)
        .property("MinDistance", &Songstress::MinDistance)
        .property("ScreamSpawn", &Songstress::ScreamSpawn)
        .property("ScreamEffect", &Songstress::ScreamEffect);
}
