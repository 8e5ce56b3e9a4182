#pragma once
#include "core/SharedPtr.h"
#include "game/scripts/player/Weapon.h"

namespace OrvelEngine
{
class AudioClip;
class AudioSource;
} // namespace OrvelEngine

// The engraved shotgun: each shot is a volley of Pellets bullets, each with its own speed, its own
// turn of up to Spread degrees off the aim and its own damage roll, with a bang and the muzzle flash.
// The volley costs one round. The boss's shotgun derives from it and aims through PelletAim.
class EngravedShotgun : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit EngravedShotgun(OrvelEngine::GameObject* owner);
    ~EngravedShotgun() override = default;

    // The gun's Start, then its own audio source.
    void Start() override;
    // One volley when a shot is due.
    void Fire() override;

    // A copy with the gun's registered settings, ammunition, fire clock and the five volley settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    OrvelEngine::AudioSource* ShotgunSource = nullptr;   // the gun object's first audio source, from Start; null without one
    float Spread = 0.0f;                                 // degrees either side of the aim (registered)
    unsigned int Pellets = 0;                            // bullets per volley (registered)
    float MinSpeed = 0.0f;                               // pellet speed range (registered)
    float MaxSpeed = 0.0f;
    stde::shared_ptr<OrvelEngine::AudioClip> ShotgunAudio; // the bang of a volley; may be empty (registered)

protected:
    // One pellet at "FirePoint" with the rolled damage and the gun's DamageMax, flying along
    // PelletAim from where it appears; null when none could be made.
    Bullet* ShootPellet();
    // Unit direction a pellet leaving from flies along before its turn: the mouse aim here.
    virtual OrvelEngine::Vector2 PelletAim(const OrvelEngine::Vector2& from);
};
