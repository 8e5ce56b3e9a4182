/*
 * Gives the logging test components their object pools and the Clone overrides through which a
 * copied object gets its own.
 */
#include "tests/engine/scene/FrameFixture.h"

OBJECT_POOL(SceneTests::Probe, 64);
OBJECT_POOL(SceneTests::Drawer, 64);

namespace SceneTests
{
stde::shared_ptr<OrvelEngine::Component> Probe::Clone(GameObject& newOwner)
{
    return CloneBehavior(*this, newOwner);
}

stde::shared_ptr<OrvelEngine::Component> Drawer::Clone(GameObject& newOwner)
{
    return ObjectPool<Drawer>::Create(&newOwner);
}
} // namespace SceneTests
