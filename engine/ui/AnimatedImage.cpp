/*
 * Shows one cell of a sprite sheet as a quad of two triangles. Awake, Clone and the setters change
 * only fields and the dirty flag; the mesh is built in Rebuild, which reads frame, rows and cols
 * as they stand at that moment, so several changes before a draw need just one rebuild. The pool,
 * the creator by name and the reflected properties are set up by the static declarations around
 * the class code.
 */
#include "engine/ui/AnimatedImage.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::UI::AnimatedImage, 12287);

namespace OrvelEngine::UI
{
AnimatedImage::AnimatedImage(GameObject* owner) : Image(owner), cols(1), rows(1), initialFrame(0), frame(0)
{
}

void AnimatedImage::Awake()
{
    Behavior::Awake();
    // The field is written directly, so a frame set before Awake is replaced here.
    frame = initialFrame;
    // Without cells Rebuild would only log its warning, so the flag is left as it was.
    if (rows != 0 && cols != 0)
        dirty = true;
}

stde::shared_ptr<Component> AnimatedImage::Clone(GameObject& newOwner)
{
    stde::shared_ptr<AnimatedImage> copy = ObjectPool<AnimatedImage>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyImageTo(*copy);
    copy->cols = cols;
    copy->rows = rows;
    copy->initialFrame = initialFrame;
    // The clone does not take over the cell shown here: with initialFrame 2 and frame 5 it starts
    // at 2.
    copy->frame = initialFrame;
    copy->dirty = rows != 0 && cols != 0;
    return copy;
}

void AnimatedImage::Rebuild()
{
    if (rows == 0 || cols == 0)
    {
        Debug::LogWarning(gameObject->name() + " AnimatedImage cols or rows is 0");
        return;
    }
    float w;
    float h;
    if (!GetRectSize(w, h))
        return; // nothing to fit; the old quad stays
    // v = 0 at the top of the picture, so row 0 is the top row of the sheet.
    const GridCellUV uv = GetGridCellUV(frame, rows, cols);
    // The quad is centred on the origin: a rectangle of 100 by 40 gives x from -50 to 50 and y
    // from -20 to 20.
    const float hw = w / 2.0f;
    const float hh = h / 2.0f;
    const Vector2 bottomLeft(-hw, -hh);
    const Vector2 bottomRight(hw, -hh);
    const Vector2 topLeft(-hw, hh);
    const Vector2 topRight(hw, hh);
    // Cleared only after both early returns, so a rebuild that cannot finish leaves the previous
    // quad in place.
    mesh.Clear();
    // Both triangles run counter-clockwise with y up and share the diagonal from bottom right to
    // top left. The lower edge takes uv.bottom, the larger v: with 2 rows, 4 cols and frame 5 the
    // cell is row 1, column 1, so u runs from 0.25 to 0.5 and v from 0.5 at the top to 1 at the
    // bottom.
    mesh.AddTriangle(MeshTriangle(bottomLeft, Vector2(uv.left, uv.bottom), bottomRight, Vector2(uv.right, uv.bottom),
                                  topLeft, Vector2(uv.left, uv.top)));
    mesh.AddTriangle(MeshTriangle(bottomRight, Vector2(uv.right, uv.bottom), topRight, Vector2(uv.right, uv.top),
                                  topLeft, Vector2(uv.left, uv.top)));
}

void AnimatedImage::SetCols(const int& value)
{
    // A count of 0 is accepted here; Rebuild is where it is caught.
    cols = value;
    dirty = true;
}

void AnimatedImage::SetRows(const int& value)
{
    rows = value;
    dirty = true;
}

void AnimatedImage::SetFrame(const int& value)
{
    frame = value;
    dirty = true;
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "AnimatedImage", [](GameObject& owner) -> Component* { return owner.AddComponent<AnimatedImage>(); });
}
} // namespace OrvelEngine::UI

RTTR_REGISTRATION
{
    using OrvelEngine::UI::AnimatedImage;
    rttr::registration::class_<AnimatedImage>("AnimatedImage")
        .property("cols", &AnimatedImage::GetCols, &AnimatedImage::SetCols)
        .property("rows", &AnimatedImage::GetRows, &AnimatedImage::SetRows)
        .property("initialFrame", &AnimatedImage::initialFrame)
        .property("frame", &AnimatedImage::GetFrame, &AnimatedImage::SetFrame);
}
