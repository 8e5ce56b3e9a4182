#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace Game
{
// A button that erases every record and writes the empty records at once, then shows the
// "DataResetWindow" confirmation by moving it to its parent's origin.
class ResetData : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ResetData(OrvelEngine::GameObject* owner);
    ~ResetData() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Listens to the first button of its game object.
    void Start() override;
    void OnClick();

    stde::shared_ptr<Listener<void, ResetData>> clickListener; // bound to OnClick
};
} // namespace Game
