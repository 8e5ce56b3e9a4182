#include "engine/physics/Physics.h"

namespace OrvelEngine
{
Physics::Physics() : gravity(0.0f, 0.0f), extrusionRate(0.0f)
{
}

void Physics::Step(const float&)
{
}

void Physics::SetGravityAndExtrusion(const Vector2& gravity, const float& extrusionRate)
{
    instance->gravity = gravity;
    instance->extrusionRate = extrusionRate;
}

void Physics::SetExtrusionRate(const float& extrusionRate)
{
    instance->extrusionRate = extrusionRate;
}
} // namespace OrvelEngine
