#pragma once
#include "core/SharedPtr.h"
#include "game/scripts/combat/Bullet.h"

class CameraShake;

// The chainsaw launcher's saw: it flies at a constant speed and grinds through enemies on trigger
// contacts, slowed and shaking the camera while it grinds. It hits on entering, once a second while
// it stays (HitCooldown), and once more on leaving; walls end it, destructibles let it pass.
class RPCBullet : public Bullet
{
    RTTR_ENABLE(Bullet)

public:
    explicit RPCBullet(OrvelEngine::GameObject* owner);
    ~RPCBullet() override = default;

    void Awake() override;
    // The plain start, then the camera shake of "Main Camera".
    void Start() override;
    // Leaves the physics area like a plain bullet; otherwise keeps the body at Speed (x SlowFactor on a
    // grinding frame) along its current heading.
    void Update() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerStay(OrvelEngine::GameObject& other) override;
    void OnTriggerExit(OrvelEngine::GameObject& other) override;

    // A copy with the registered settings and Speed.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    float HitCooldown = 0.0f;  // seconds before enter or stay may hit again
    float Speed = 0.0f;        // world units per second; set by the firing gun
    float SlowFactor = 0.0f;   // factor on Speed while grinding (registered)
    bool Grinding = false;     // a contact marked this frame as grinding
    stde::observer_ptr<CameraShake> ShakeTarget; // of "Main Camera", taken at Start; empty without one

private:
    bool IsEnemy(OrvelEngine::GameObject& other) const;
    // A hit on other's Health with Damage, not critical, counted for the combo and the damage dealt
    // whatever it leaves; nothing without a Health.
    void Grind(OrvelEngine::GameObject& other);
    // A hit on the player, counted as damage taken first.
    void GrindPlayer(OrvelEngine::GameObject& player);
};
