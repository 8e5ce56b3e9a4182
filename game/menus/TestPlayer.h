#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace Game
{
namespace Test
{
// A developer behaviour for trying the engine in a bare scene: the keys push its game object's
// Rigidbody2D about (W, A, S, D, or the arrows with arrowKeys), the body's velocity is damped every
// frame, every trigger contact is logged, and at start the navigation agent of "TestAI" is sent to
// its position. It runs whether the game is paused or not.
class TestPlayer : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    // Share of the velocity lost per second.
    static constexpr float Damping = 5.0f;

    explicit TestPlayer(OrvelEngine::GameObject* owner);
    ~TestPlayer() override = default;

    // A copy with force and arrowKeys, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerStay(OrvelEngine::GameObject& other) override;
    void OnTriggerExit(OrvelEngine::GameObject& other) override;

    bool arrowKeys = false; // steer with the arrow keys instead of W, A, S and D
    float force = 0.0f;     // force per second of a held key

private:
    void LogContact(const char* kind, OrvelEngine::GameObject& other) const;
};
} // namespace Test
} // namespace Game

// Registers TestPlayer; run once before the entry point.
void RegisterTestPlayerReflection();
