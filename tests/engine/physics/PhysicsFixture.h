/*
 * Builds a minimal physical world around a test and gives it helpers to fill that world and read
 * back what happened. The constructor brings up the engine's singletons, a scene and a camera, and
 * the destructor takes them down again. In between, a test places objects with Root or Child,
 * gives them bodies and colliders, attaches a ContactLog with Listen, steps the physics and
 * compares TakeEvents and PositionOf with what it expects. The logs share one list for the whole
 * process, which is why it is emptied at both ends of a test.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Debug.h"
#include "core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Script.h"
#include "engine/scene/Transform.h"

namespace PhysicsTests
{
using OrvelEngine::BoxCollider2D;
using OrvelEngine::Camera;
using OrvelEngine::CircleCollider2D;
using OrvelEngine::Collider2D;
using OrvelEngine::GameObject;
using OrvelEngine::Physics;
using OrvelEngine::PhysicsMaterial;
using OrvelEngine::Rigidbody2D;
using OrvelEngine::RigidbodyType2D;
using OrvelEngine::Time;
using OrvelEngine::Vector2;
using OrvelEngine::SceneManagement::Scene;
using OrvelEngine::SceneManagement::SceneManager;

// Every contact hook of every ContactLog script, in firing order, as "<receiver>.<hook>:<other>".
inline std::vector<std::string>& ContactEvents()
{
    // Being local to an inline function, this is one single list for the whole program, whichever
    // source file asks for it, and it is constructed on first use.
    static std::vector<std::string> events;
    return events;
}

// A script that writes the contact events its game object receives.
class ContactLog : public OrvelEngine::Script
{
public:
    explicit ContactLog(GameObject* owner) : Script(owner) {}

    // The hooks differ only in the label they pass on: a log on "ball" that enters "trigger"
    // appends "ball.TriggerEnter:trigger".
    void OnColliderEnter(GameObject& other) override { Record("ColliderEnter", other); }
    void OnTriggerEnter(GameObject& other) override { Record("TriggerEnter", other); }
    void OnTriggerStay(GameObject& other) override { Record("TriggerStay", other); }
    void OnTriggerExit(GameObject& other) override { Record("TriggerExit", other); }

    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override
    {
        // An empty pointer: asking a log for a copy yields no second log.
        return stde::shared_ptr<OrvelEngine::Component>();
    }

private:
    void Record(const char* hook, GameObject& other)
    {
        // Both names are copied into the text at once, so an entry stays readable after either
        // object is destroyed.
        ContactEvents().push_back(gameObject->name() + "." + hook + ":" + other.name());
    }
};

// The smallest physical world: an active scene with a main camera at the origin (so the grid spans
// -2000..2000 by -1000..1000), time with a fixed step of 0.02, physics without gravity and with an
// extrusion rate of 100, and a seeded random generator for the push-out of coincident centres.
class PhysicsFixture : public ::testing::Test
{
protected:
    // The order matters: SceneManager must exist before currentScene is assigned, and the scene
    // must be in place before Root, which adds to whichever scene is active.
    PhysicsFixture()
    {
        OrvelEngine::Debug::Instantiate();
        SceneManager::Instantiate();
        OrvelEngine::FrameUpdater::Instantiate();
        OrvelEngine::MatrixStack::Instantiate();
        Time::Instantiate();
        Time::Configure(0.1f, 0.02f, 1);
        OrvelEngine::Random::Instantiate();
        // A fixed seed makes every test start from the same random sequence, so results that
        // depend on a draw can be repeated.
        OrvelEngine::Random::SetSeed(7);
        Physics::Instantiate();
        Physics::SetGravityAndExtrusion(Vector2(0.0f, 0.0f), 100.0f);
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("physics"));
        Camera::ResetMain();
        cameraObject = Root("Main Camera", Vector2(0.0f, 0.0f));
        cameraObject->AddComponent<Camera>()->SetOrthographicSize(100.0f);
        ContactEvents().clear();
    }

    // SceneManager goes before Physics, Random, Time and Debug, so whatever it tears down can
    // still reach them. The contact list is cleared last, so an exit event logged during teardown
    // cannot show up in the next test.
    ~PhysicsFixture() override
    {
        Camera::ResetMain();
        SceneManager::Destroy();
        Physics::Destroy();
        OrvelEngine::Random::Destroy();
        Time::Destroy();
        OrvelEngine::MatrixStack::Destroy();
        OrvelEngine::FrameUpdater::Destroy();
        OrvelEngine::FrameUpdater::SetGameRunsQuery(nullptr);
        OrvelEngine::Debug::Destroy();
        ContactEvents().clear();
    }

    // Looked up on each call, so after a test replaces currentScene, Root fills the new scene.
    // There must be an active scene, as the pointer is dereferenced unchecked.
    static Scene& scene() { return *SceneManager::GetActiveScene(); }

    // A root of the active scene with a Transform at position.
    static GameObject* Root(const char* name, const Vector2& position, bool active = true)
    {
        // The local pointer ends with this function. From then on the scene's ownership keeps the
        // object alive, and the raw pointer returned is good only for that long.
        stde::shared_ptr<GameObject> g(new GameObject(name, active));
        g->AddTransform()->SetPosition(position);
        scene().AddRootGameObject(g);
        return g.get();
    }

    static GameObject* Child(GameObject* parent, const char* name, const Vector2& position, bool active = true)
    {
        // Not added to the scene as a root: the child belongs to the tree through its parent's
        // transform alone. The position is set after the parent, so attaching it cannot alter the
        // final place.
        stde::shared_ptr<GameObject> g(new GameObject(name, active));
        g->AddTransform();
        g->transform()->SetParent(parent->transform(), false);
        g->transform()->SetPosition(position);
        return g.get();
    }

    static Rigidbody2D* AddBody(GameObject* g, RigidbodyType2D type = RigidbodyType2D::Dynamic)
    {
        // The type is assigned once the component exists. Returning the body lets callers set
        // velocity or simulated in the same statement.
        Rigidbody2D* body = g->AddComponent<Rigidbody2D>();
        body->bodyType = type;
        return body;
    }

    static CircleCollider2D* AddCircle(GameObject* g, float radius, bool trigger = false)
    {
        // Radius and trigger flag are filled in after AddComponent returns, so the collider first
        // exists with its default values.
        CircleCollider2D* circle = g->AddComponent<CircleCollider2D>();
        circle->radius = radius;
        circle->isTrigger = trigger;
        return circle;
    }

    static BoxCollider2D* AddBox(GameObject* g, float width, float height, bool trigger = false)
    {
        BoxCollider2D* box = g->AddComponent<BoxCollider2D>();
        box->width = width;
        box->height = height;
        box->isTrigger = trigger;
        return box;
    }

    // A game object that logs its contact events.
    static void Listen(GameObject* g)
    {
        // Attach the log before the step whose contacts matter; earlier events are not recorded
        // for this object.
        g->AttachComponent(stde::shared_ptr<OrvelEngine::Component>(new ContactLog(g)));
    }

    static std::vector<std::string> TakeEvents()
    {
        // Copies the list and then empties it, so each call returns just the events since the
        // previous one, and an ignored result serves to discard them.
        std::vector<std::string> events = ContactEvents();
        ContactEvents().clear();
        return events;
    }

    static String TakeLog()
    {
        // Works like TakeEvents, but on the text of the engine's debug log.
        String text = OrvelEngine::Debug::instance->logText;
        OrvelEngine::Debug::instance->logText.clear();
        return text;
    }

    static Vector2 PositionOf(GameObject* g) { return g->transform()->position(); }

    // Belongs to the scene made in the constructor; a test that replaces currentScene must not
    // count on it afterwards.
    GameObject* cameraObject;
};

// Within 1e-4 of each other, per component.
inline ::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-4f)
{
    // A difference equal to the tolerance still passes. A NaN component makes the comparison false
    // and so fails, with both vectors in the message.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.ToString() << ", expected " << expected.ToString();
}
} // namespace PhysicsTests
