#pragma once
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine::UI
{
// The base of everything the user interface draws. A game object holds at most one graphic (family
// "Graphic") and keeps a pointer to it in its graphic slot.
class Graphic : public Behavior, public IDrawHandler, public IUpdateHandler
{
    RTTR_ENABLE(Behavior)

public:
    explicit Graphic(GameObject* owner) : Behavior(owner) {}
    ~Graphic() override = default;

    const char* GetUniqueTypeName() const override { return "Graphic"; }
};
} // namespace OrvelEngine::UI
