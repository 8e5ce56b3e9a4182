#pragma once
#include "core/SharedPtr.h"
#include "game/scripts/combat/Bullet.h"

namespace OrvelEngine
{
class AudioClip;
}

// The Equinox gun's bullet: on an enemy it splits into Fragments light bullets fanned out at equal
// angles from +x and ends without dealing damage itself; every other contact follows the plain rules.
class EquinoxBullet : public Bullet
{
    RTTR_ENABLE(Bullet)

public:
    explicit EquinoxBullet(OrvelEngine::GameObject* owner);
    ~EquinoxBullet() override = default;

    // Awake is left empty on purpose: nothing here needs resetting.
    void Awake() override;
    void OnColliderEnter(OrvelEngine::GameObject& other) override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    unsigned int Fragments = 0;     // light bullets of one split (registered)
    float FragmentDamage = 0.0f;    // stored with the prefab; the fragments roll their own damage (registered)
    float FragmentDamageMax = 0.0f; // stored with the prefab; no rule reads it (registered)
    float FragmentSpeed = 0.0f;     // speed of each fragment, world units per second (registered)
    stde::shared_ptr<OrvelEngine::Prefab> lightBullet; // the fragment; may be empty: nothing is spawned (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> SplitSFX; // played once on the bullet's AudioSource at a split (registered)
};
