#pragma once
#include "core/String.h"
#include "engine/scene/Behavior.h"

// Fills the scene name of the scene-changing button on its own game object from a string record
// (such as "currentLevel" for a retry button), once, on awake.
class RecordsClickedChangeSceneSetter : public OrvelEngine::Behavior
{
    RTTR_ENABLE(OrvelEngine::Behavior)

public:
    // The scene name used when the records hold no such string.
    static constexpr const char* MissingRecordText = "Unexpected: RecordsClickedChangeSceneSetter::recordsKey is empty";

    explicit RecordsClickedChangeSceneSetter(OrvelEngine::GameObject* owner);
    ~RecordsClickedChangeSceneSetter() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Awake() override;

    String recordsKey; // key of a string record that names a scene (registered)
};
