/*
 * Creates obstacles from their pool and registers the type by name with the component factory and
 * with reflection.
 */
#include "engine/physics/NavMeshObstacle.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::AI::NavMeshObstacle, 2048);

namespace OrvelEngine::AI
{
NavMeshObstacle::NavMeshObstacle(GameObject* owner) : Component(owner) {}

stde::shared_ptr<Component> NavMeshObstacle::Clone(GameObject& newOwner)
{
    // There is no state to copy; a fresh obstacle on the new owner marks its tilemap just as well.
    return ObjectPool<NavMeshObstacle>::Create(&newOwner);
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "NavMeshObstacle", [](GameObject& owner) -> Component* { return owner.AddComponent<NavMeshObstacle>(); });
}
} // namespace OrvelEngine::AI

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::AI::NavMeshObstacle>("NavMeshObstacle");
}
