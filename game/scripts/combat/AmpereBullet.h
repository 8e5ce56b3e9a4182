#pragma once
#include "core/List.h"
#include "core/SharedPtr.h"
#include "game/scripts/combat/Bullet.h"

// The homing chain of the AmperesAudacity gun: it touches nothing on its way and flies from target to
// target of Chain, striking each on arrival, until the list is used up. It has no lifetime of its own
// and does not leave with the physics area. A target that is gone by the time the chain reaches it
// counts as reached, without damage.
class AmpereBullet : public Bullet
{
    RTTR_ENABLE(Bullet)

public:
    explicit AmpereBullet(OrvelEngine::GameObject* owner);
    ~AmpereBullet() override = default;

    // Within 10 of Target: the strike, then on to the next target (destroyed when none is left);
    // otherwise heads for Target at Speed.
    void Update() override;
    // Contacts do nothing: the chain strikes on arrival only.
    void OnColliderEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    float Speed = 0.0f; // world units per second; set by the firing gun
    stde::observer_ptr<OrvelEngine::GameObject> Target; // the target flown at; the first of Chain
    System::Collections::Generic::List<stde::observer_ptr<OrvelEngine::GameObject>> Chain; // targets left, first target first; set by the firing gun

private:
    // Drops the first target (and every other entry for the same object) and takes the next;
    // destroys the bullet when none is left.
    void NextTarget();
};
