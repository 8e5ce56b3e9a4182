#pragma once
#include "core/ObjectPool.h"
#include "engine/ui/Graphic.h"

namespace OrvelEngine::UI
{
// A sprite drawn over its game object's RectTransform rectangle. Its pooled creation requires a
// "RectTransform" beside it. Images come from a pool of 2048.
class Image : public Graphic
{
    RTTR_ENABLE(Graphic)

public:
    explicit Image(GameObject* owner);
    ~Image() override = default;

    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    void OnDraw() override;
    void OnUpdate() override;
};
} // namespace OrvelEngine::UI

// An image is made together with its demand for a rect transform.
template <>
struct ObjectPoolAfterCreate<OrvelEngine::UI::Image>
{
    static void Run(OrvelEngine::UI::Image& image) { image.requiredComponents.Add("RectTransform"); }
};
