/*
 * Runs a fuse that cannot be undone through the base class's states. UpdateState chooses between
 * chasing and the fuse by distance, and once the fuse is lit it lets only death end it.
 * OnAttackState counts BlinkDuration down while fading the image, then spawns the explosion and
 * switches to the death state, whose step drops the coin, leaves the poof and destroys the object.
 * A Polyps killed earlier takes that same step without the explosion.
 */
#include "game/scripts/enemies/Polyps.h"

#include <rttr/registration>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Explosion.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/enemies/EnemyActions.h"
#include "game/scripts/player/Player.h"

Polyps::Polyps(OrvelEngine::GameObject* owner) : AI_Base(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> Polyps::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<Polyps> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    CopyEnemyStateTo(*copy);
    return copy;
}

void Polyps::Awake()
{
    AI_Base::Awake();
    blinkPhase = 0.0f;
    blinkFading = false;
    blinkSpeed = 1.0f;
}

void Polyps::Start()
{
    AI_Base::Start();
    auto* image = dynamic_cast<OrvelEngine::UI::Image*>(gameObject->graphic);
    fuseImage = image != nullptr ? image->observer_from_this<OrvelEngine::UI::Image>()
                                 : stde::observer_ptr<OrvelEngine::UI::Image>();
}

void Polyps::OnAttackState()
{
    // The end is tested before the countdown, so the blast comes on the frame after the fuse runs
    // out, and a BlinkDuration of 0 blasts on the first attack frame.
    if (BlinkDuration <= 1e-6f)
    {
        EnemyActions::SpawnAt(ExplosionPrefab, GameLookups::EnemiesRoot(), transform()->position());
        if (!health.expired())
            health->Invulnerable = true;
        state = DeathState;
        return;
    }
    const float dt = OrvelEngine::Time::GetDeltaTime();
    BlinkDuration -= dt;
    if (blinkPhase < 1.0f)
    {
        // The speed is never reset between halves, so each tends to be shorter. At 0.1 s a frame
        // the first takes six steps (0.12, 0.26, 0.42, 0.60, 0.80, 1.02) and the second four.
        blinkSpeed += 0.2f;
        blinkPhase += dt * blinkSpeed;
    }
    else
    {
        // Phase and direction change together, so the alpha carries on where the last half ended:
        // a fade-in ends at about 1 and the fade-out starts at 1.
        blinkPhase = 0.0f;
        blinkFading = !blinkFading;
    }
    if (fuseImage.expired())
        return;
    OrvelEngine::Color colour = fuseImage->GetColor();
    colour.a = blinkFading ? MathUtil::Lerp(1.0f, 0.0f, blinkPhase) : MathUtil::Lerp(0.0f, 1.0f, blinkPhase);
    fuseImage->SetColor(colour);
}

void Polyps::OnDeathState()
{
    DropCoin();
    // The poof may fail to spawn or lack an Explosion; the damage is then not handed on, but the
    // object is still destroyed.
    if (OrvelEngine::GameObject* poof =
            EnemyActions::SpawnAt(PoofPrefab, GameLookups::EnemiesRoot(), transform()->position()))
        if (Explosion* blast = poof->GetComponent<Explosion>())
            blast->Damage = Damage;
    gameObject->Destroy();
}

void Polyps::UpdateState()
{
    // Death is tested first so that it can cut a burning fuse short; the attack test after it
    // keeps the fuse lit when the player runs away.
    if (EnemyActions::IsDead(*this))
    {
        state = DeathState;
        return;
    }
    if (state == AttackState)
        return;
    const bool far = !Player::instance.expired() &&
                     Player::instance->transform()->position().Distance(transform()->position()) > MinDistance;
    state = far ? MoveState : AttackState;
}

RTTR_REGISTRATION
{
    RegisterGameScript<Polyps>("Polyps", GameScriptPools::Polyps)
        .property("ExplosionPrefab", &Polyps::ExplosionPrefab)
        .property("MinDistance", &Polyps::MinDistance)
        .property("ExpansionRate", &Polyps::ExpansionRate)
        .property("BlinkDuration", &Polyps::BlinkDuration)
        .property("MaxRadius", &Polyps::MaxRadius);
}
