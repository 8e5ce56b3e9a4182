/*
 * Fires in two phases: a turn towards the player, then the shot. TurnShotgunToPlayer clears idle
 * and starts the turn, Update spends its frames on that turn until the angle is reached, and only
 * then fires the chosen gun. A shotgun shot sets idle again, so each wave needs a new turn, while
 * the other two guns go on firing every frame as long as idle stays false. If the right hand has
 * marked a point-blank shot as pending, the shotgun shot also frees the player and puts the arm to
 * rest.
 */
#include "game/scripts/enemies/Lucina_Left_Hand.h"

#include <cmath>

#include <rttr/registration>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "core/Observers.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/enemies/Lucida_Right_Arm.h"
#include "game/scripts/enemies/Twin_Souls.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Lucina_Deathline.h"
#include "game/scripts/player/Lucina_Shotgun.h"
#include "game/scripts/player/Lucina_Teatime.h"
#include "game/scripts/player/Player.h"

namespace
{
// Observes the concrete gun as its base Weapon so that all three fit one array. A gun that was not
// found gives an empty observer, which CurrentWeapon reports as null.
template <class T>
stde::observer_ptr<Weapon> ObserveGun(T* gun)
{
    return gun != nullptr ? gun->template observer_from_this<Weapon>() : stde::observer_ptr<Weapon>();
}
} // namespace

Lucina_Left_Hand::Lucina_Left_Hand(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void Lucina_Left_Hand::Awake()
{
    idle = true;
    intervalTimer = 0.0f;
    waves = 0;
}

void Lucina_Left_Hand::Start()
{
    Twin_Souls* boss = GetComponentInParent<Twin_Souls>();
    twin = Observers::Observe(boss);
    weapons[Shotgun] = ObserveGun(gameObject->GetComponentInChildren<Lucina_Shotgun>());
    weapons[Deathline] = ObserveGun(gameObject->GetComponentInChildren<Lucina_Deathline>());
    weapons[Teatime] = ObserveGun(gameObject->GetComponentInChildren<Lucina_Teatime>());
    weapon = Teatime;
}

void Lucina_Left_Hand::Update()
{
    if (GameManager::IsPaused() || idle)
        return;
    OrvelEngine::Transform* own = transform();
    // The exact comparison works because -1 is assigned as it stands and never computed; a turn
    // starts at 0 and counts up.
    if (turnProgress != -1.0f)
    {
        turnProgress += OrvelEngine::Time::GetDeltaTime() * 2.0f;
        // Each step starts from the rotation reached so far, with a growing share, so the turn
        // speeds up. From 0 to 90 degrees at 0.1 s a frame, the shares 0.2, 0.4 and 0.6 give 18,
        // 46.8 and 72.72.
        const float rotation = MathUtil::Lerp(own->localRotation(), targetAngle, turnProgress);
        own->SetLocalRotation(rotation);
        if (std::fabs(rotation - targetAngle) < 1e-6f)
            turnProgress = -1.0f;
        // The frame that completes the turn returns as well, so the first shot falls on the next
        // one.
        return;
    }
    Weapon* gun = CurrentWeapon();
    if (gun == nullptr)
        return;
    gun->Fire();
    if (weapon != Shotgun)
        return;
    // The shot has already been fired above, so the player is still held when it goes off and is
    // released only afterwards.
    if (shootState == PointBlankPending)
    {
        shootState = VolleyOver;
        if (!twin.expired() && !twin->rightArm.expired())
        {
            twin->rightArm->holding = false;
            twin->rightArm->armState = Lucida_Right_Arm::Rest;
        }
        if (!Player::instance.expired())
            Player::instance->Grabbed = false;
    }
    idle = true;
}

void Lucina_Left_Hand::ChooseWeapon()
{
    // The old gun is hidden before the index changes, because ShowCurrentWeapon reaches only the
    // current one. Without a live player it stays hidden and the choice is unchanged.
    ShowCurrentWeapon(false);
    if (Player::instance.expired())
        return;
    const float distance = (transform()->position() - Player::instance->transform()->position()).magnitude();
    // Both limits are inclusive: with 200 and 500, a distance of 200 gives the shotgun, 350 the
    // tea sprayer and 501 the death line. The shotgun starts no turn here.
    if (distance <= shotgun_dist_)
        weapon = Shotgun;
    else
    {
        weapon = distance <= teatime_dist_ ? Teatime : Deathline;
        TurnShotgunToPlayer();
    }
    ShowCurrentWeapon(true);
}

void Lucina_Left_Hand::TurnShotgunToPlayer()
{
    // Direction and angle begin with the last values because Aim leaves them alone without a live
    // player; the hand then turns to its previous target.
    auto* shotgun = dynamic_cast<Lucina_Shotgun*>(Observers::Live(weapons[Shotgun]));
    OrvelEngine::Vector2 direction = shotgun != nullptr ? shotgun->AimDirection : OrvelEngine::Vector2();
    float angle = targetAngle;
    Aim(direction, angle);
    if (shotgun != nullptr)
        shotgun->AimDirection = direction;
    targetAngle = HandAngle(angle);
    idle = false;
    turnProgress = 0.0f;
}

void Lucina_Left_Hand::Aim(OrvelEngine::Vector2& direction, float& angle) const
{
    if (Player::instance.expired())
        return;
    direction = (Player::instance->transform()->position() - transform()->position()).normalized();
    angle = direction.ToAngle();
}

float Lucina_Left_Hand::HandAngle(float angle)
{
    // For example, -90 becomes 270, while 45 stays 45.
    return angle < 0.0f ? angle + 360.0f : angle;
}

Weapon* Lucina_Left_Hand::CurrentWeapon() const
{
    if (weapon < Shotgun || weapon > Teatime || weapons[weapon].expired())
        return nullptr;
    return weapons[weapon].get();
}

void Lucina_Left_Hand::ShowCurrentWeapon(bool shown)
{
    if (Weapon* gun = CurrentWeapon())
        gun->gameObject->SetActive(shown);
}

stde::shared_ptr<OrvelEngine::Component> Lucina_Left_Hand::Clone(OrvelEngine::GameObject& newOwner)
{
    // The registered fields, then the working state a copy carries too.
    stde::shared_ptr<Lucina_Left_Hand> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (copy)
        copy->intervalTimer = intervalTimer;
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<Lucina_Left_Hand>("Lucina_Left_Hand", GameScriptPools::Lucina_Left_Hand)
        .property("point_blank_damage_", &Lucina_Left_Hand::point_blank_damage_)
        .property("max_interval_", &Lucina_Left_Hand::max_interval_)
        .property("max_wave_", &Lucina_Left_Hand::max_wave_)
        .property("shotgun_dist_", &Lucina_Left_Hand::shotgun_dist_)
        .property("teatime_dist_", &Lucina_Left_Hand::teatime_dist_);
}
