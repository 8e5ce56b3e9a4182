/*
 * Replaces the bullet's hit on an enemy with a split into a ring of light bullets. The contact
 * handler spawns the fragments, gives each its velocity, plays the sound and destroys the bullet,
 * then always passes the contact on to Bullet. The destroyed flag links the two halves: it blocks
 * a second split and tells the base rules that this bullet is finished.
 */
#include "game/scripts/combat/EquinoxBullet.h"

#include <rttr/registration>

#include "core/Matrix3x3.h"
#include "core/ObjectPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

EquinoxBullet::EquinoxBullet(OrvelEngine::GameObject* owner) : Bullet(owner)
{
}

// Being an override, this empty body also keeps any Awake inherited from Bullet from running.
void EquinoxBullet::Awake()
{
}

void EquinoxBullet::OnColliderEnter(OrvelEngine::GameObject& other)
{
    // A second enemy touched in the same physics step finds the bullet already split.
    if (other.tags().Contains("enemy") && !gameObject->destroyed)
    {
        const OrvelEngine::Vector2 at = transform()->position();
        // Eight fragments give 45 degrees between neighbours. With Fragments at 0 the division
        // yields infinity, but the loop then never runs and the value goes unused.
        const float step = 360.0f / static_cast<float>(Fragments);
        for (unsigned int i = 0; i < Fragments; ++i)
        {
            // An exhausted pool or an empty prefab skips the fragment.
            OrvelEngine::GameObject* fragment = OrvelEngine::Prefab::Instantiate(lightBullet, BulletsRoot(), at, false);
            if (fragment == nullptr)
                continue;
            // A vector of length FragmentSpeed along +x is turned by i steps, so four fragments
            // leave at 0, 90, 180 and 270 degrees with equal speed. A fragment without a
            // Rigidbody2D stays spawned but gets no velocity here.
            if (auto* body = fragment->GetComponent<OrvelEngine::Rigidbody2D>())
                body->SetVelocity(OrvelEngine::Matrix3x3::CreateRotation(static_cast<float>(i) * step)
                                      .MultiplyVector(OrvelEngine::Vector2(1.0f, 0.0f) * FragmentSpeed));
        }
        if (auto* source = gameObject->GetComponent<OrvelEngine::AudioSource>())
            source->PlayOneShot(SplitSFX, 1.0f);
        gameObject->Destroy();
    }
    // After a split the plain rules find the bullet destroyed: the splitting bullet deals no damage.
    Bullet::OnColliderEnter(other);
}

stde::shared_ptr<OrvelEngine::Component> EquinoxBullet::Clone(OrvelEngine::GameObject& newOwner)
{
    // CloneRegistered can return an empty pointer, which has to be passed back before the copy is
    // dereferenced. CopyBulletStateTo then adds the Bullet state to the registered settings.
    stde::shared_ptr<EquinoxBullet> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    CopyBulletStateTo(*copy);
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<EquinoxBullet>("EquinoxBullet", GameScriptPools::EquinoxBullet)
        .property("lightBullet", &EquinoxBullet::lightBullet)
        .property("FragmentDamage", &EquinoxBullet::FragmentDamage)
        .property("FragmentDamageMax", &EquinoxBullet::FragmentDamageMax)
        .property("FragmentSpeed", &EquinoxBullet::FragmentSpeed)
        .property("Fragments", &EquinoxBullet::Fragments)
        .property("SplitSFX", &EquinoxBullet::SplitSFX);
}
