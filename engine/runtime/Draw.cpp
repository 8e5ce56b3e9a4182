#include "engine/runtime/Draw.h"

#include <cmath>

#include "engine/runtime/Camera.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Sprite.h"
#include "platform/Gl.h"

namespace OrvelEngine
{
Matrix3x3 Draw::GetProjectionMatrix()
{
    float size = fallbackOrthographicSize;
    if (EditorState::IsEditing())
    {
        if (EditorState::sceneCamera != nullptr)
            size = EditorState::sceneCamera->orthographicSize;
    }
    else if (Camera* main = Camera::GetMain())
    {
        size = main->orthographicSize();
    }
    const float aspect = static_cast<float>(Screen::GetWidth()) / static_cast<float>(Screen::GetHeight());
    return Matrix3x3::CreateScale(Vector2(1.0f / (aspect * size), 1.0f / size));
}

void Draw::Line(const Vector2& a, const Vector2& b, const Color& color, const Matrix3x3& model)
{
    DrawLineGL(a, b, color, GetProjectionMatrix() * model);
}

void Draw::Circle(float radius, const Color& color, const Matrix3x3& model, int32_t segments)
{
    DrawCircleGL(radius, color, GetProjectionMatrix() * model, segments);
}

void Draw::Rect(float width, float height, const Color& color, const Matrix3x3& model)
{
    DrawRectGL(width, height, color, GetProjectionMatrix() * model);
}

void Draw::FillRect(float width, float height, const Color& color, const Matrix3x3& model)
{
    FillRectGL(width, height, color, GetProjectionMatrix() * model);
}

void Draw::Mesh(uint32_t texture, const Color& color, const OrvelEngine::Mesh& mesh, const Matrix3x3& model)
{
    DrawMeshGL(texture, color, mesh, GetProjectionMatrix() * model);
}

void Draw::Mesh(const stde::shared_ptr<Sprite>& sprite, const Color& color, const OrvelEngine::Mesh& mesh,
                const Matrix3x3& model)
{
    DrawSpriteMeshGL(sprite, color, mesh, GetProjectionMatrix() * model);
}

namespace
{
// The state every untextured primitive starts from.
void BeginUntextured(const Color& color)
{
    glColor4f(color.r, color.g, color.b, color.a);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Vertex(const Matrix3x3& matrix, const Vector2& point)
{
    const Vector2 p = matrix.MultiplyPoint(point);
    glVertex2f(p.x, p.y);
}

void LineBatch(const Matrix3x3& matrix, const Vector2& a, const Vector2& b)
{
    glBegin(GL_LINES);
    Vertex(matrix, a);
    Vertex(matrix, b);
    glEnd();
}
} // namespace

void DrawLineGL(const Vector2& a, const Vector2& b, const Color& color, const Matrix3x3& matrix)
{
    if (!Platform::GlContext::Exists())
        return;
    BeginUntextured(color);
    LineBatch(matrix, a, b);
}

void DrawCircleGL(float radius, const Color& color, const Matrix3x3& matrix, int32_t segments)
{
    if (!Platform::GlContext::Exists())
        return;
    BeginUntextured(color);
    const float step = 6.2831855f / static_cast<float>(segments);
    glBegin(GL_LINE_LOOP);
    for (int32_t i = 0; i <= segments; ++i)
    {
        const float angle = static_cast<float>(i) * step;
        Vertex(matrix, Vector2(radius * std::cos(angle), std::sin(angle) * radius));
    }
    glEnd();
}

void DrawRectGL(float width, float height, const Color& color, const Matrix3x3& matrix)
{
    if (!Platform::GlContext::Exists())
        return;
    BeginUntextured(color);
    const float x = width / 2.0f;
    const float y = height / 2.0f;
    LineBatch(matrix, Vector2(-x, y), Vector2(x, y));   // top
    LineBatch(matrix, Vector2(-x, -y), Vector2(x, -y)); // bottom
    LineBatch(matrix, Vector2(x, -y), Vector2(x, y));   // right
    LineBatch(matrix, Vector2(-x, y), Vector2(-x, -y)); // left
}

void FillRectGL(float width, float height, const Color& color, const Matrix3x3& matrix)
{
    if (!Platform::GlContext::Exists())
        return;
    BeginUntextured(color);
    const float x = width / 2.0f;
    const float y = height / 2.0f;
    glBegin(GL_QUADS);
    Vertex(matrix, Vector2(-x, y));
    Vertex(matrix, Vector2(x, y));
    Vertex(matrix, Vector2(x, -y));
    Vertex(matrix, Vector2(-x, -y));
    glEnd();
}

void DrawMeshGL(uint32_t texture, const Color& color, const Mesh& mesh, const Matrix3x3& matrix)
{
    if (!Platform::GlContext::Exists())
        return;
    if (color.a < 1e-5f)
        return;
    glColor4f(color.r, color.g, color.b, color.a);
    if (texture != 0)
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    else
    {
        glDisable(GL_TEXTURE_2D);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_TRIANGLES);
    for (const MeshTriangle& t : mesh.triangles)
    {
        glTexCoord2f(t.uv0.x, t.uv0.y);
        Vertex(matrix, t.p0);
        glTexCoord2f(t.uv1.x, t.uv1.y);
        Vertex(matrix, t.p1);
        glTexCoord2f(t.uv2.x, t.uv2.y);
        Vertex(matrix, t.p2);
    }
    glEnd();
    if (texture != 0)
    {
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
    }
}

void DrawSpriteMeshGL(const stde::shared_ptr<Sprite>& sprite, const Color& color, const Mesh& mesh,
                      const Matrix3x3& matrix)
{
    uint32_t texture = 0;
    if (sprite && sprite->texture)
        texture = sprite->texture->texture;
    DrawMeshGL(texture, color, mesh, matrix);
}
} // namespace OrvelEngine
