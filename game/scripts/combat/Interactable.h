#pragma once
#include "engine/scene/Script.h"

// The base of objects the player uses with the key E while standing in their trigger. A press acts
// once, on the frame the key goes down, and never while the game is paused. Abstract: only its
// subclasses exist, each in a pool of its own.
class Interactable : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Interactable(OrvelEngine::GameObject* owner);
    ~Interactable() override = default;

    // What using the object does.
    virtual void Interact() = 0;

    // Clears Interacted, so the next frame may act again.
    void Update() override;
    // Interacts when E went down this frame, other is the live player's object and the game is not
    // paused; at most once until the next Update.
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    bool Interacted = false; // the interaction already ran this frame; Update clears it
};
