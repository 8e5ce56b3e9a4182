#pragma once
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// Carries its game object into every following scene; only a root can be carried (a child is refused
// with a warning).
class DontDestroyOnLoad : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit DontDestroyOnLoad(OrvelEngine::GameObject* owner);
    ~DontDestroyOnLoad() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Awake() override;
};
} // namespace Game
