#pragma once
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine
{
// What part of the 2D world the game shows: the orthographic size is the vertical half-extent of
// the view in world units, the game object's transform gives the view. A game object holds at most
// one camera (family "Camera"). Cameras come from a pool of 79.
class Camera : public Behavior, public IDrawGizmosHandler
{
    RTTR_ENABLE(Behavior)

public:
    explicit Camera(GameObject* owner);
    ~Camera() override = default;

    const float& orthographicSize() const;
    // Stored within 1 to 1000000 (below 1 gives 1).
    void SetOrthographicSize(const float& value);

    const char* GetUniqueTypeName() const override;
    // The same enabled flag and size, not started.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    void OnDrawGizmos() override;

    float orthographicSizeValue; // half the view height in world units; 0 at creation
};
} // namespace OrvelEngine
