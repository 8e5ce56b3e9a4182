#pragma once
#include "engine/scene/Component.h"

namespace OrvelEngine
{
// The physical body of a game object. A game object holds at most one (family "Rigidbody2D") and
// keeps a pointer to it in its rigidbody2D slot.
class Rigidbody2D : public Component
{
    RTTR_ENABLE(Component)

public:
    explicit Rigidbody2D(GameObject* owner) : Component(owner) {}
    ~Rigidbody2D() override = default;

    const char* GetUniqueTypeName() const override { return "Rigidbody2D"; }
};
} // namespace OrvelEngine
