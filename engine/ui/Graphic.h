#pragma once
#include "core/Color.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine::UI
{
// The base of everything the user interface draws. A graphic rebuilds its geometry only when
// something marked it dirty (a new size, a new fill amount, a new sprite-sheet cell), draws with its
// colour faded by the canvas groups above it and tinted, and runs a timed tint fade in the update
// walk. A game object holds at most one graphic (family "Graphic") and keeps a pointer to it in its
// graphic slot, through which the rect transform and the hit test find it.
class Graphic : public Behavior, public IDrawHandler, public IUpdateHandler
{
    RTTR_ENABLE(Behavior)

public:
    explicit Graphic(GameObject* owner);
    ~Graphic() override = default;

    const char* GetUniqueTypeName() const override { return "Graphic"; }

    // Rebuilds the geometry from the game object's RectTransform.
    virtual void Rebuild() = 0;
    // Draws with the matrix stack's current matrix.
    virtual void Render() = 0;

    // From the render walk when enabled: Rebuild first when dirty (which clears it), then Render.
    void OnDraw() override;
    // From the update walk: one step of the tint fade while one runs.
    void OnUpdate() override;

    const Color& GetColor() const { return color; }
    // Copies r, g, b and a.
    void SetColor(const Color& value);
    const bool& GetRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(const bool& value) { raycastTarget = value; }

    // color with its alpha multiplied by the canvas group stack's alpha, then multiplied channel by
    // channel by tint; written into out, which is returned.
    Color& GetDrawColor(Color& out) const;

    Color color;        // the reflected colour; white at creation
    bool raycastTarget; // the pointer can hover this graphic's game object; false at creation
    bool dirty;         // the geometry must be rebuilt before the next draw; true at creation
    float fadeElapsed;  // seconds run of the current tint fade
    // Length of the current tint fade in seconds; the fade runs while fadeElapsed <= fadeDuration, so
    // the initial -1 means no fade.
    float fadeDuration;
    Color tint;     // multiplies the colour at draw time; moved from fadeFrom to fadeTo by the fade
    Color fadeFrom; // tint at the start of the fade
    Color fadeTo;   // tint at the end of the fade
};
} // namespace OrvelEngine::UI
