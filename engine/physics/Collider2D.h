#pragma once
#include "engine/scene/Component.h"

namespace OrvelEngine
{
// The base of the collider kinds. All of them share one family, "Collider2D", so a game object holds
// at most one collider of any kind, and keeps a pointer to it in its collider2D slot.
class Collider2D : public Component
{
    RTTR_ENABLE(Component)

public:
    explicit Collider2D(GameObject* owner) : Component(owner) {}
    ~Collider2D() override = default;

    const char* GetUniqueTypeName() const override { return "Collider2D"; }
};
} // namespace OrvelEngine
