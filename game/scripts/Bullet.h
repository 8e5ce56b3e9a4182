#pragma once
#include "engine/scene/Script.h"

// The base of the game's bullets. So far only its identity is used: a tilemap collider on a game
// object named "Water" lets everything that carries a Bullet pass.
class Bullet : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Bullet(OrvelEngine::GameObject* owner) : Script(owner) {}
    ~Bullet() override = default;
};
