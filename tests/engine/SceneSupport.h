#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

// Scene building the engine test fixtures share; all of it works on the active scene.
namespace SceneSupport
{
// A root of the active scene with a Transform.
inline OrvelEngine::GameObject* AddRoot(const char* name, bool active)
{
    stde::shared_ptr<OrvelEngine::GameObject> g(new OrvelEngine::GameObject(name, active));
    g->AddTransform();
    OrvelEngine::SceneManagement::SceneManager::GetActiveScene()->AddRootGameObject(g);
    return g.get();
}

// A child of parent with a Transform; parent owns it.
inline OrvelEngine::GameObject* AddChild(OrvelEngine::GameObject* parent, const char* name, bool active)
{
    stde::shared_ptr<OrvelEngine::GameObject> g(new OrvelEngine::GameObject(name, active));
    g->AddTransform();
    g->transform()->SetParent(parent->transform(), false);
    return g.get();
}
} // namespace SceneSupport
