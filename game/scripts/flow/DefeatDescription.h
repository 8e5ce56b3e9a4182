#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace Game
{
// The defeat scene's hint: on awake its game object's Text shows one of the fifteen hints, picked at
// random. A game object holds at most one.
class DefeatDescription : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    static constexpr int HintCount = 15;
    static const char* const Hints[HintCount];

    explicit DefeatDescription(OrvelEngine::GameObject* owner);
    ~DefeatDescription() override = default;

    const char* GetUniqueTypeName() const override;
    // A copy with the behaviour state; there is nothing else to copy.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Shows a random hint; nothing without a Text graphic.
    void Awake() override;
};
} // namespace Game
