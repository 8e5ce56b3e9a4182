/*
 * Turns held keys into forces on a 2D body each frame, damps the body's velocity and logs trigger
 * contacts. Start only gives the navigation agent its destination, and the three trigger callbacks
 * share LogContact. Registration runs from a static initialiser at the end, which calls the public
 * registration function.
 */
#include "game/menus/TestPlayer.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
namespace Test
{
TestPlayer::TestPlayer(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> TestPlayer::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void TestPlayer::Start()
{
    // The destination is this object's position at start; it is not updated when the player moves.
    // A scene without "TestAI", or one where it has no agent, is accepted silently.
    OrvelEngine::GameObject* ai = OrvelEngine::GameObject::Find("TestAI");
    if (ai == nullptr)
        return;
    if (OrvelEngine::AI::NavMeshAgent* agent = ai->GetComponent<OrvelEngine::AI::NavMeshAgent>())
        agent->SetDestination(transform()->position());
}

void TestPlayer::Update()
{
    using OrvelEngine::Input;
    using OrvelEngine::KeyCode;
    // The body is looked up every frame instead of being kept, so one added or removed later is
    // handled.
    OrvelEngine::Rigidbody2D* body = gameObject->GetComponent<OrvelEngine::Rigidbody2D>();
    if (body == nullptr || Input::instance == nullptr)
        return;
    const float dt = OrvelEngine::Time::GetDeltaTime();
    // With force 600 and a frame of 0.02 s, each held key pushes with 12.
    const float d = dt * force;
    // The four keys are tested independently: opposite keys cancel out, and two neighbouring keys
    // push by d along both axes.
    if (Input::GetKey(arrowKeys ? KeyCode::Up : KeyCode::W))
        body->AddForce(OrvelEngine::Vector2(0.0f, d));
    if (Input::GetKey(arrowKeys ? KeyCode::Left : KeyCode::A))
        body->AddForce(OrvelEngine::Vector2(-d, 0.0f));
    if (Input::GetKey(arrowKeys ? KeyCode::Down : KeyCode::S))
        body->AddForce(OrvelEngine::Vector2(0.0f, -d));
    if (Input::GetKey(arrowKeys ? KeyCode::Right : KeyCode::D))
        body->AddForce(OrvelEngine::Vector2(d, 0.0f));
    const OrvelEngine::Vector2 velocity = body->velocity;
    // Damping is scaled by the frame time: at 0.02 s the body keeps 1 - 5 * 0.02 = 0.9 of its
    // velocity.
    body->SetVelocity(velocity - velocity * (Damping * dt));
}

void TestPlayer::LogContact(const char* kind, OrvelEngine::GameObject& other) const
{
    // kind brings its own trailing space; this object's name comes first, then the other's.
    OrvelEngine::Debug::Log(String(kind) + gameObject->name() + " " + other.name());
}

void TestPlayer::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    LogContact("TriggerEnter ", other);
}

void TestPlayer::OnTriggerStay(OrvelEngine::GameObject& other)
{
    LogContact("TriggerStay ", other);
}

void TestPlayer::OnTriggerExit(OrvelEngine::GameObject& other)
{
    LogContact("TriggerExit ", other);
}
} // namespace Test
} // namespace Game

void RegisterTestPlayerReflection()
{
    using Game::Test::TestPlayer;
    RegisterGameScript<TestPlayer>("TestPlayer", 79)
        .property("force", &TestPlayer::force)
        .property("arrowKeys", &TestPlayer::arrowKeys);
}

namespace
{
// The comma expression runs the registration while this unit's statics are initialised; the value
// itself carries no information.
const bool testPlayerRegistered = (RegisterTestPlayerReflection(), true);
}
