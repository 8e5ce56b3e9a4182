#pragma once
#include "core/Singleton.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
// The 2D physics world: the game loop steps it once per fixed step, right after the fixed-update
// walk, with the scaled fixed timestep. Bodies, colliders and contacts are not part of it yet, so a
// step moves nothing.
class Physics : public Orvel::Singleton<Physics>
{
public:
    Physics();
    ~Physics() override = default;

    // One step of dt seconds (dt may be 0 at a time scale of 0).
    static void Step(const float& dt);
    // Called once by the front end with the configuration's gravity and extrusion rate.
    static void SetGravityAndExtrusion(const Vector2& gravity, const float& extrusionRate);
    // The editor's "Physics Manager".
    static void SetExtrusionRate(const float& extrusionRate);

    Vector2 gravity;     // acceleration added to every body, scaled by its gravity scale; (0, 0) at creation
    float extrusionRate; // units per second at which overlapping solid bodies are pushed apart; 0 at creation
};
} // namespace OrvelEngine
