#pragma once
#include "core/List.h"
#include "core/Matrix3x3.h"
#include "core/ObjectPool.h"
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "engine/runtime/Mesh.h"
#include "engine/ui/Graphic.h"

namespace OrvelEngine
{
class Sprite;
}

namespace OrvelEngine::UI
{
// A sprite drawn over its game object's RectTransform rectangle: stretched, tiled, or cut by a
// stencil mask that shows a part of it from the left, from the bottom or as a clockwise sector. Its
// pooled creation requires a "RectTransform" beside it. Images come from a pool of 2048.
//
// Only the fill amount and the rect transform's size mark the geometry dirty: a new type or repeat
// count shows once something else rebuilds the mesh, while switching to Filled shows at once since
// every draw reads the type. A filled image clears the depth buffer and rewrites the whole stencil
// buffer at each draw, and leaves the stencil test off.
class Image : public Graphic
{
    RTTR_ENABLE(Graphic)

public:
    // How the sprite covers the rectangle.
    enum class Type
    {
        Simple = 0, // the whole sprite stretched over the rectangle
        Tiled = 1,  // the sprite repeated tiledRepeats times, centred
        Filled = 2, // as Simple, cut by the fill mask
    };
    // Which part of a filled image shows.
    enum class FillMethod
    {
        Horizontal = 0, // from the left edge, fillAmount of the width
        Vertical = 1,   // from the bottom edge, fillAmount of the height
        Radial = 2,     // a sector from the right-pointing direction, clockwise, fillAmount of a turn
    };

    explicit Image(GameObject* owner);
    ~Image() override = default;

    // The enabled flag, colour, raycast target, type, sprite, fill amount, fill method and repeats,
    // dirty; no fade state.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    // Two triangles over the rectangle grown by 0.1 on every side.
    void Rebuild() override;
    // Simple and Tiled draw the mesh; Filled draws it through the fill mask; any other type nothing.
    void Render() override;

    // With the model matrix m: clears the depth buffer, writes the fill shape (by fillMethod and
    // fillAmount) into a freshly cleared stencil buffer with colour and depth writes off, then leaves
    // the stencil test passing only inside the shape. Any other fill method leaves the shape empty.
    void DrawFillMask(const Matrix3x3& m);
    // The shapes, each given P = projection * model, sent as screen-space vertices.
    void DrawHorizontalFillMask(const Matrix3x3& p);
    void DrawVerticalFillMask(const Matrix3x3& p);
    void DrawRadialFillMask(const Matrix3x3& p);
    // The vertices of the shapes above (quads: the box spanned by the two transformed corners, so a
    // rotated image is cut by a screen-aligned box; radial: the centre, then the arc points).
    System::Collections::Generic::List<Vector2> HorizontalFillMaskPoints(const Matrix3x3& p) const;
    System::Collections::Generic::List<Vector2> VerticalFillMaskPoints(const Matrix3x3& p) const;
    System::Collections::Generic::List<Vector2> RadialFillMaskPoints(const Matrix3x3& p) const;

    const stde::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    // Stores it; the geometry does not depend on the sprite, so nothing is marked dirty.
    void SetSprite(const stde::shared_ptr<Sprite>& value) { sprite = value; }
    const float& GetFillAmount() const { return fillAmount; }
    // Stores the value clamped to [0, 1] and marks the geometry dirty.
    void SetFillAmount(const float& value);
    const FillMethod& GetFillMethod() const { return fillMethod; }
    void SetFillMethod(const FillMethod& value) { fillMethod = value; }
    const Type& GetType() const { return type; }
    void SetType(const Type& value) { type = value; }
    const Vector2& GetTiledRepeats() const { return tiledRepeats; }
    void SetTiledRepeats(const Vector2& value) { tiledRepeats = value; }

    stde::shared_ptr<Sprite> sprite; // the picture; empty draws the mesh untextured
    Mesh mesh;                       // two triangles, rebuilt by Rebuild while dirty
    FillMethod fillMethod;           // Horizontal at creation
    float fillAmount;                // the filled part, 0 to 1
    Vector2 tiledRepeats;            // repeats across and down for a tiled image; (0, 0) at creation
    Type type;                       // Simple at creation

protected:
    // The rectangle's width and height; false when the game object has no RectTransform.
    bool GetRectSize(float& width, float& height) const;
    // The Image fields of a clone (everything but the fade state); the enabled flag included.
    void CopyImageTo(Image& clone) const;
};
} // namespace OrvelEngine::UI

// An image is made together with its demand for a rect transform.
template <>
struct ObjectPoolAfterCreate<OrvelEngine::UI::Image>
{
    static void Run(OrvelEngine::UI::Image& image) { image.requiredComponents.Add("RectTransform"); }
};
