#pragma once
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "game/scripts/combat/Health.h"
#include "tests/game/scripts/LevelFixture.h"

namespace GameScriptTests
{
using OrvelEngine::Rigidbody2D;

// A level with physics: the manager and its roots, a main camera at the origin (the physics area is
// -2000..2000 by -1000..1000), no gravity, a fixed step of 0.02 s run once in every frame, and the
// prefabs "combat/impact" (a bare object named "Impact"), "combat/number" (a floating number of font
// size 20) and "combat/bullet" (a dynamic body with a circle of radius 2 and a Bullet whose impact is
// "combat/impact").
class CombatFixture : public LevelFixture
{
protected:
    CombatFixture()
    {
        OrvelEngine::Time::Configure(0.1f, 0.02f, 1);
        OrvelEngine::Physics::Instantiate();
        OrvelEngine::Physics::SetGravityAndExtrusion(Vector2(0.0f, 0.0f), 100.0f);
        OrvelEngine::Camera::ResetMain();
        Root("Main Camera")->AddComponent<OrvelEngine::Camera>()->SetOrthographicSize(100.0f);
        WritePrefab("combat/impact", R"({"name": "Impact", "activeSelf": true, "components": [{"name": "Transform"}]})");
        WritePrefab("combat/number", R"({"name": "Number", "activeSelf": true, "components": [
                        {"name": "RectTransform"}, {"name": "Text", "fields": {"fontSize": 20}}]})");
        WritePrefab("combat/bullet", R"({"name": "Bullet", "activeSelf": true, "components": [
                        {"name": "Transform"}, {"name": "Rigidbody2D"},
                        {"name": "CircleCollider2D", "fields": {"radius": 2}},
                        {"name": "Bullet", "fields": {"BulletImpact": "combat/impact"}}]})");
        manager = Level();
    }

    ~CombatFixture() override
    {
        OrvelEngine::Camera::ResetMain();
        OrvelEngine::Physics::Destroy();
    }

    // One frame of dt seconds at the current time scale: start, one fixed step with the physics step,
    // update, destroy; the frame's input ends with it.
    static void Frame(float dt = 0.02f)
    {
        GameFrame::Run(dt, 1, true);
        GameFrame::EndKeys();
        Input::instance->mouseScroll = 0.0f;
    }

    static void Frames(int count, float dt = 0.02f)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }

    // A still, solid object at position: a static body with a 10 by 10 box, tagged with tag unless it
    // is empty; with a Health of maxHealth (showing "combat/number") when maxHealth is above 0.
    static GameObject* Target(const char* name, const std::string& tag, const Vector2& position,
                              float maxHealth = 0.0f)
    {
        GameObject* target = Root(name);
        target->transform()->SetPosition(position);
        if (!tag.empty())
            target->AddTag(tag);
        target->AddComponent<Rigidbody2D>()->bodyType = OrvelEngine::RigidbodyType2D::Static;
        OrvelEngine::BoxCollider2D* box = target->AddComponent<OrvelEngine::BoxCollider2D>();
        box->width = 10.0f;
        box->height = 10.0f;
        if (maxHealth > 0.0f)
        {
            Health* health = dynamic_cast<Health*>(target->AddComponent("Health"));
            health->Reset();
            health->MaxHealth = maxHealth;
            health->FloatingText = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("combat/number");
        }
        return target;
    }

    // The children of a run-time root, by name, oldest first.
    static std::vector<std::string> ChildNames(OrvelEngine::Transform* root)
    {
        std::vector<std::string> names;
        for (int i = 0; root->GetChild(i) != nullptr; ++i)
            names.push_back(root->GetChild(i)->gameObject->name());
        return names;
    }

    GameManager* manager = nullptr;
};
} // namespace GameScriptTests
