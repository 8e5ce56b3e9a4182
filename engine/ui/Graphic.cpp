#include "engine/ui/Graphic.h"

#include <rttr/registration>

#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroupStack.h"

namespace OrvelEngine::UI
{
Graphic::Graphic(GameObject* owner)
    : Behavior(owner),
      color(1.0f, 1.0f, 1.0f, 1.0f),
      raycastTarget(false),
      dirty(true),
      fadeElapsed(0.0f),
      fadeDuration(-1.0f),
      tint(1.0f, 1.0f, 1.0f, 1.0f),
      fadeFrom(1.0f, 1.0f, 1.0f, 1.0f),
      fadeTo(1.0f, 1.0f, 1.0f, 1.0f)
{
}

void Graphic::OnDraw()
{
    if (dirty)
    {
        Rebuild();
        dirty = false;
    }
    Render();
}

void Graphic::OnUpdate()
{
    if (fadeElapsed > fadeDuration)
        return;
    fadeElapsed += Time::GetDeltaTime();
    // Lerp clamps t, so the step that carries fadeElapsed past the end leaves the tint at fadeTo.
    tint = Color::Lerp(fadeFrom, fadeTo, fadeElapsed / fadeDuration);
}

void Graphic::SetColor(const Color& value)
{
    color.r = value.r;
    color.g = value.g;
    color.b = value.b;
    color.a = value.a;
}

Color& Graphic::GetDrawColor(Color& out) const
{
    Color faded(color.r, color.g, color.b, color.a);
    // Outside a frame (no stack service) no group fades anything.
    if (CanvasGroupStack::instance != nullptr)
        faded.a *= CanvasGroupStack::instance->alpha;
    out = faded * tint;
    return out;
}
} // namespace OrvelEngine::UI

RTTR_REGISTRATION
{
    using OrvelEngine::UI::Graphic;
    rttr::registration::class_<Graphic>("Graphic")
        .property("color", &Graphic::GetColor, &Graphic::SetColor)
        .property("raycastTarget", &Graphic::GetRaycastTarget, &Graphic::SetRaycastTarget);
}
