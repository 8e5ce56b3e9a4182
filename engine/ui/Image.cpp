#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <rttr/registration>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "platform/Gl.h"

OBJECT_POOL(OrvelEngine::UI::Image, 2048);

namespace OrvelEngine::UI
{
using System::Collections::Generic::List;

namespace
{
// Sends the vertices as one filled shape of the given mode, in white.
void SendShape(GLenum mode, const List<Vector2>& points)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_POLYGON_SMOOTH);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(mode);
    for (const Vector2& p : points)
        glVertex2f(p.x, p.y);
    glEnd();
    glDisable(GL_POLYGON_SMOOTH);
}

// Limits the scissor box to the window pixels the mesh's triangles can cover under the transform p to
// the viewport's -1..1 square, with a pixel to spare on each side.
void ScissorAround(const Mesh& mesh, const Matrix3x3& p)
{
    float lowX = 1.0f;
    float lowY = 1.0f;
    float highX = -1.0f;
    float highY = -1.0f;
    for (const MeshTriangle& t : mesh.triangles)
        for (const Vector2& corner : {t.p0, t.p1, t.p2})
        {
            const Vector2 q = p.MultiplyPoint(corner);
            lowX = std::min(lowX, q.x);
            lowY = std::min(lowY, q.y);
            highX = std::max(highX, q.x);
            highY = std::max(highY, q.y);
        }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const auto pixel = [](float ndc, GLint origin, GLint size) {
        return static_cast<double>(origin) + (static_cast<double>(ndc) + 1.0) * 0.5 * static_cast<double>(size);
    };
    const double x0 = std::floor(pixel(lowX, viewport[0], viewport[2])) - 1.0;
    const double y0 = std::floor(pixel(lowY, viewport[1], viewport[3])) - 1.0;
    const double x1 = std::ceil(pixel(highX, viewport[0], viewport[2])) + 1.0;
    const double y1 = std::ceil(pixel(highY, viewport[1], viewport[3])) + 1.0;
    // Nothing covered (no triangles, or all off to one side): an empty box clears nothing.
    if (!(x1 > x0 && y1 > y0))
    {
        glScissor(0, 0, 0, 0);
        return;
    }
    // Clamped to the viewport, which the triangles cannot leave.
    const double left = std::max(x0, static_cast<double>(viewport[0]));
    const double bottom = std::max(y0, static_cast<double>(viewport[1]));
    const double right = std::min(x1, static_cast<double>(viewport[0] + viewport[2]));
    const double top = std::min(y1, static_cast<double>(viewport[1] + viewport[3]));
    glScissor(static_cast<GLint>(left), static_cast<GLint>(bottom), static_cast<GLsizei>(std::max(0.0, right - left)),
              static_cast<GLsizei>(std::max(0.0, top - bottom)));
}

// The screen-aligned box spanned by the corners a and b after the transform p.
List<Vector2> BoxPoints(const Matrix3x3& p, const Vector2& a, const Vector2& b)
{
    const Vector2 ta = p.MultiplyPoint(a);
    const Vector2 tb = p.MultiplyPoint(b);
    return List<Vector2>{Vector2(ta.x, ta.y), Vector2(tb.x, ta.y), Vector2(tb.x, tb.y), Vector2(ta.x, tb.y)};
}
} // namespace

Image::Image(GameObject* owner)
    : Graphic(owner),
      fillMethod(FillMethod::Horizontal),
      fillAmount(0.0f),
      tiledRepeats(0.0f, 0.0f),
      type(Type::Simple)
{
}

void Image::CopyImageTo(Image& clone) const
{
    CopyStateTo(clone);
    clone.color = color;
    clone.raycastTarget = raycastTarget;
    clone.type = type;
    clone.sprite = sprite;
    clone.fillAmount = fillAmount;
    clone.fillMethod = fillMethod;
    clone.tiledRepeats = tiledRepeats;
}

stde::shared_ptr<Component> Image::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Image> copy = ObjectPool<Image>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyImageTo(*copy);
    copy->dirty = true;
    return copy;
}

bool Image::GetRectSize(float& width, float& height) const
{
    const RectTransform* rect = dynamic_cast<const RectTransform*>(gameObject->transform());
    if (rect == nullptr)
        return false;
    width = rect->width;
    height = rect->height;
    return true;
}

void Image::Rebuild()
{
    float w;
    float h;
    if (!GetRectSize(w, h))
        return; // nothing to fit; the old mesh stays
    const float hw = w * 0.5f + 0.1f;
    const float hh = h * 0.5f + 0.1f;
    const Vector2 topLeft(-hw, hh);
    const Vector2 bottomLeft(-hw, -hh);
    const Vector2 topRight(hw, hh);
    const Vector2 bottomRight(hw, -hh);
    mesh.Clear();
    // v = 0 is the top edge of the picture.
    if (type == Type::Tiled)
    {
        const float hx = tiledRepeats.x * 0.5f;
        const float hy = tiledRepeats.y * 0.5f;
        mesh.AddTriangle(MeshTriangle(bottomLeft, Vector2(-hx, hy), bottomRight, Vector2(hx, hy), topLeft,
                                      Vector2(-hx, -hy)));
        mesh.AddTriangle(MeshTriangle(bottomRight, Vector2(hx, hy), topRight, Vector2(hx, -hy), topLeft,
                                      Vector2(-hx, -hy)));
        return;
    }
    mesh.AddTriangle(MeshTriangle(bottomLeft, Vector2(0.0f, 1.0f), bottomRight, Vector2(1.0f, 1.0f), topLeft,
                                  Vector2(0.0f, 0.0f)));
    mesh.AddTriangle(MeshTriangle(bottomRight, Vector2(1.0f, 1.0f), topRight, Vector2(1.0f, 0.0f), topLeft,
                                  Vector2(0.0f, 0.0f)));
}

void Image::Render()
{
    const Matrix3x3 m = MatrixStack::GetCurrent();
    Color drawColor;
    GetDrawColor(drawColor);
    switch (type)
    {
    case Type::Simple:
    case Type::Tiled:
        Draw::Mesh(sprite, drawColor, mesh, m);
        break;
    case Type::Filled:
        DrawFillMask(m);
        Draw::Mesh(sprite, drawColor, mesh, m);
        if (Platform::GlContext::Exists())
        {
            Draw::Flush(); // the sprite goes out while the mask holds
            glDisable(GL_STENCIL_TEST);
        }
        break;
    default:
        break;
    }
}

void Image::DrawFillMask(const Matrix3x3& m)
{
    if (!Platform::GlContext::Exists())
        return;
    Draw::Flush(); // what was drawn before goes out unmasked
    // Depth cleared and stencil cleared to 0 in one clear: the depth and stencil of a pixel share one
    // word, and a software renderer clears one of the two alone by reading and rewriting every word.
    // Only the pixels the sprite can land on are cleared, since its triangles test the stencil nowhere
    // else (and nothing tests depth): a clear of the whole window for every filled image was a pass of
    // the software renderer over every pixel.
    glStencilMask(0xFF);
    glClearStencil(0);
    glEnable(GL_SCISSOR_TEST);
    ScissorAround(mesh, Draw::GetProjectionMatrix() * m);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Every fragment of the shape writes 1 into the stencil buffer and nothing else.
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_NEVER, 1, 0xFF);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);

    const Matrix3x3 p = Draw::GetProjectionMatrix() * m;
    switch (fillMethod)
    {
    case FillMethod::Horizontal:
        DrawHorizontalFillMask(p);
        break;
    case FillMethod::Vertical:
        DrawVerticalFillMask(p);
        break;
    case FillMethod::Radial:
        DrawRadialFillMask(p);
        break;
    default:
        break; // no shape: the image stays hidden
    }

    // The sprite that follows lands only where the shape was drawn.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
}

List<Vector2> Image::HorizontalFillMaskPoints(const Matrix3x3& p) const
{
    float w = 0.0f;
    float h = 0.0f;
    GetRectSize(w, h);
    return BoxPoints(p, Vector2(-w / 2.0f, -h / 2.0f), Vector2(-w / 2.0f + w * fillAmount, h / 2.0f));
}

List<Vector2> Image::VerticalFillMaskPoints(const Matrix3x3& p) const
{
    float w = 0.0f;
    float h = 0.0f;
    GetRectSize(w, h);
    return BoxPoints(p, Vector2(-w / 2.0f, -h / 2.0f), Vector2(w / 2.0f, -h / 2.0f + h * fillAmount));
}

List<Vector2> Image::RadialFillMaskPoints(const Matrix3x3& p) const
{
    float w = 0.0f;
    float h = 0.0f;
    GetRectSize(w, h);
    // The larger side as radius, so a full turn covers the whole rectangle.
    const float r = MathUtil::Max(w, h);
    List<Vector2> points;
    points.Add(p.MultiplyPoint(Vector2(0.0f, 0.0f)));
    // A full turn in 1000 steps, from the right-pointing direction clockwise.
    const int n = static_cast<int>(fillAmount * 1000.0f) + 1;
    for (int i = 0; i < n; ++i)
    {
        const float a = MathUtil::FullTurn - static_cast<float>(i) * 0.0062831854f;
        points.Add(p.MultiplyPoint(Vector2(std::cos(a) * r, std::sin(a) * r)));
    }
    return points;
}

void Image::DrawHorizontalFillMask(const Matrix3x3& p)
{
    SendShape(GL_QUADS, HorizontalFillMaskPoints(p));
}

void Image::DrawVerticalFillMask(const Matrix3x3& p)
{
    SendShape(GL_QUADS, VerticalFillMaskPoints(p));
}

void Image::DrawRadialFillMask(const Matrix3x3& p)
{
    SendShape(GL_POLYGON, RadialFillMaskPoints(p));
}

void Image::SetFillAmount(const float& value)
{
    fillAmount = MathUtil::Clamp01(value);
    dirty = true;
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Image", [](GameObject& owner) -> Component* { return owner.AddComponent<Image>(); });
}
} // namespace OrvelEngine::UI

RTTR_REGISTRATION
{
    using OrvelEngine::UI::Image;
    rttr::registration::class_<Image>("Image")
        .property("sprite", &Image::GetSprite, &Image::SetSprite)
        .property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
        .property("type", &Image::GetType, &Image::SetType)
        .property("tiledRepeats", &Image::GetTiledRepeats, &Image::SetTiledRepeats);
    rttr::registration::enumeration<Image::FillMethod>("Image.FillMethod")(
        rttr::value("Radial", Image::FillMethod::Radial), rttr::value("Vertical", Image::FillMethod::Vertical),
        rttr::value("Horizontal", Image::FillMethod::Horizontal));
    rttr::registration::enumeration<Image::Type>("Image.Type")(rttr::value("Tiled", Image::Type::Tiled),
                                                               rttr::value("Filled", Image::Type::Filled),
                                                               rttr::value("Simple", Image::Type::Simple));
}
