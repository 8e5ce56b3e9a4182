/*
 * Declares the object pools of the two test behaviours and defines their Clone, which draws a copy
 * through CloneBehavior.
 */
#include "tests/engine/scene/SceneFixture.h"

OBJECT_POOL(SceneTests::Recorder, 64);
OBJECT_POOL(SceneTests::OwnAwake, 64);

namespace SceneTests
{
stde::shared_ptr<OrvelEngine::Component> Recorder::Clone(GameObject& newOwner)
{
    return CloneBehavior(*this, newOwner);
}

stde::shared_ptr<OrvelEngine::Component> OwnAwake::Clone(GameObject& newOwner)
{
    return CloneBehavior(*this, newOwner);
}
} // namespace SceneTests
