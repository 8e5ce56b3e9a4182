#pragma once
#include "engine/scene/Script.h"

namespace Game
{
// Saves the records every period seconds of real time while its scene runs, paused or not. The file
// is written only when something changed since the last save.
class RecordsSaver : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit RecordsSaver(OrvelEngine::GameObject* owner);
    ~RecordsSaver() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Update() override;

    float period;  // seconds of real time between saves (registered)
    float elapsed; // seconds of real time since the last save; the remainder is dropped at a save
};
} // namespace Game
