/*
 * Hands the tilemap of its game object to the navigation service on waking and builds the grid
 * straight away.
 */
#include "engine/physics/NavMeshSurface.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/Tilemap.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::AI::NavMeshSurface, 4);

namespace OrvelEngine::AI
{
NavMeshSurface::NavMeshSurface(GameObject* owner) : Behavior(owner) {}

stde::shared_ptr<Component> NavMeshSurface::Clone(GameObject& newOwner)
{
    stde::shared_ptr<NavMeshSurface> clone = ObjectPool<NavMeshSurface>::Create(&newOwner);
    // Cloning copies the behaviour state but builds nothing; that waits for the clone's own Awake.
    if (clone)
        CopyStateTo(*clone);
    return clone;
}

void NavMeshSurface::Awake()
{
    Behavior::Awake();
    if (NavMesh::instance == nullptr)
        return;
    // Must precede Build, which works on the service's tilemap. The service only observes it and
    // doesn't keep it alive.
    if (Tilemaps::Tilemap* map = gameObject->GetComponent<Tilemaps::Tilemap>())
        NavMesh::instance->tilemap = map->observer_from_this<Tilemaps::Tilemap>();
    NavMesh::Build();
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "NavMeshSurface", [](GameObject& owner) -> Component* { return owner.AddComponent<NavMeshSurface>(); });
}
} // namespace OrvelEngine::AI

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::AI::NavMeshSurface>("NavMeshSurface");
}
