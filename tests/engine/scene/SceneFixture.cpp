#include "tests/engine/scene/SceneFixture.h"

OBJECT_POOL(SceneTests::Recorder, 64);
OBJECT_POOL(SceneTests::OwnAwake, 64);

namespace SceneTests
{
stde::shared_ptr<OrvelEngine::Component> Recorder::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Recorder> copy = ObjectPool<Recorder>::Create(&newOwner);
    if (copy)
        CopyStateTo(*copy);
    return copy;
}

stde::shared_ptr<OrvelEngine::Component> OwnAwake::Clone(GameObject& newOwner)
{
    stde::shared_ptr<OwnAwake> copy = ObjectPool<OwnAwake>::Create(&newOwner);
    if (copy)
        CopyStateTo(*copy);
    return copy;
}
} // namespace SceneTests
