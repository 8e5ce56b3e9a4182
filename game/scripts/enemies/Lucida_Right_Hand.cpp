/*
 * Moves the hand by two separate routes. Each unpaused frame, Update circles it around the boss
 * unless the chosen attack is the grab, then eases it towards the player in the arm states that
 * leave it free. A touch during a grab goes through OnTriggerEnter instead, which writes the catch
 * straight into the arm, the player and the left hand, and those carry the grab on from there.
 * Awake has to find the arm and the boss first, as a catch needs both.
 */
#include "game/scripts/enemies/Lucida_Right_Hand.h"

#include <rttr/registration>

#include "core/MathUtil.h"
#include "core/Matrix3x3.h"
#include "core/ObjectPool.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "core/Observers.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/enemies/Lucida_Right_Arm.h"
#include "game/scripts/enemies/Lucina_Left_Hand.h"
#include "game/scripts/enemies/Twin_Souls.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

using Observers::Observe;

Lucida_Right_Hand::Lucida_Right_Hand(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void Lucida_Right_Hand::Awake()
{
    arm = Observe(GetComponentInParent<Lucida_Right_Arm>());
    twin = Observe(GetComponentInParent<Twin_Souls>());
    spriteAnimator = Observe(gameObject->GetComponent<MultiSpriteAnimator>());
    audioSource = gameObject->GetComponent<OrvelEngine::AudioSource>();
    orbitStep = 0.0f;
}

void Lucida_Right_Hand::Update()
{
    if (GameManager::IsPaused())
        return;
    OrvelEngine::Transform* own = transform();
    if (!twin.expired() && twin->attackKind != Twin_Souls::GrabAttackKind)
    {
        orbitStep = OrvelEngine::Time::GetDeltaTime() * 90.0f;
        const OrvelEngine::Vector2 centre = twin->transform()->position();
        // The current offset is turned rather than a stored angle, so the hand keeps whatever
        // distance it has from the boss. At 0.02 s a frame the step is 0.02 * 90 = 1.8 degrees.
        const OrvelEngine::Vector2 offset =
            OrvelEngine::Matrix3x3::CreateRotation(orbitStep).MultiplyVector(own->position() - centre);
        own->SetPosition(centre + offset);
    }
    if (arm.expired() || Player::instance.expired())
        return;
    const int state = arm->armState;
    if (state == Lucida_Right_Arm::Warning || state == Lucida_Right_Arm::Waiting || state == Lucida_Right_Arm::Rest)
    {
        const float towards = (Player::instance->transform()->position() - own->position()).ToAngle();
        // The share is a tenth of the remaining angle per frame, not per second: from 90 degrees
        // off, 81 remain after one frame and 72.9 after two.
        own->SetLocalRotation(MathUtil::LerpAngle(own->localRotation(), towards, 0.1f));
    }
}

void Lucida_Right_Hand::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (!GameLookups::IsPlayer(other) || twin.expired() || arm.expired())
        return;
    // The orbiting hand can touch the player too, so a touch counts only while the boss attacks
    // with the grab.
    if (twin->state != AI_Base::AttackState || twin->attackKind != Twin_Souls::GrabAttackKind)
        return;
    // Start point and progress belong together: the pull back runs from restPosition by ratio_, so
    // a ratio_ left over from the flight would begin it part-way.
    arm->restPosition = transform()->position();
    Player& player = *Player::instance;
    // In god mode only this mark is left out; the arm still pulls back with holding set.
    if (!player.GodMode)
        player.Grabbed = true;
    arm->armState = Lucida_Right_Arm::PullBack;
    arm->ratio_ = 0.0f;
    arm->holding = true;
    // Makes the left hand's next shotgun shot the one that ends the grab.
    if (!arm->leftHand.expired())
        arm->leftHand->shootState = Lucina_Left_Hand::PointBlankPending;
    Show("Close");
    PlayOnce(Close);
}

void Lucida_Right_Hand::PlayOnce(const stde::shared_ptr<OrvelEngine::AudioClip>& clip)
{
    if (audioSource != nullptr && clip)
        audioSource->PlayOneShot(clip, 1.0f);
}

void Lucida_Right_Hand::Show(const char* layer)
{
    if (!spriteAnimator.expired())
        spriteAnimator->Play(layer);
}

stde::shared_ptr<OrvelEngine::Component> Lucida_Right_Hand::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

RTTR_REGISTRATION
{
    RegisterGameScript<Lucida_Right_Hand>("Lucida_Right_Hand", GameScriptPools::Lucida_Right_Hand)
        .property("Open", &Lucida_Right_Hand::Open)
        .property("Close", &Lucida_Right_Hand::Close)
        .property("Flight", &Lucida_Right_Hand::Flight);
}
