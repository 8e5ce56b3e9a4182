#pragma once
#include "engine/scene/Transform.h"

namespace OrvelEngine::UI
{
// A Transform with a width and a height: the rectangle, centred on the transform's origin, that
// images fill, texts lay out in and the hit test uses. There is no pivot and there are no anchors:
// children are placed by their own local positions only. It keeps the family "Transform", so a game
// object holds either a Transform or a RectTransform. RectTransforms come from a pool of 12287.
class RectTransform : public Transform
{
    RTTR_ENABLE(Transform)

public:
    explicit RectTransform(GameObject* owner);
    // Takes over everything of the Transform it replaces (owner, required names, destroyed flag,
    // local values, cached matrix and parent); 100 by 100.
    explicit RectTransform(const Transform& replaced);
    ~RectTransform() override = default;

    // A pooled RectTransform built from replaced; null when the pool is exhausted.
    static stde::shared_ptr<RectTransform> CreateFrom(const Transform& replaced);

    // The local values, width and height, for newOwner.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    const float& GetWidth() const { return width; }
    const float& GetHeight() const { return height; }
    // Store the value and mark the game object's graphic dirty, so that it rebuilds its geometry for
    // the new size at its next draw.
    void SetWidth(const float& value);
    void SetHeight(const float& value);

    float width;  // in the coordinates of the game object's own transform; 100 at creation
    float height; // likewise

private:
    void MarkGraphicDirty();
};
} // namespace OrvelEngine::UI
