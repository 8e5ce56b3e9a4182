/*
 * Draws lines, circles, rectangles and triangle meshes with fixed-function OpenGL, sending as few
 * calls as it can. The Draw methods put the camera's projection in front of the model matrix and
 * pass on to the GL functions. Meshes are only gathered in a shared batch, which goes out when the
 * texture changes, when an untextured primitive needs its turn, or at a flush; this keeps the
 * drawing order. The batch also remembers the OpenGL state last set, so FlushDrawingGL must run
 * before other code draws or changes that state.
 */
#include "engine/runtime/Draw.h"

#include <cmath>
#include <vector>

#include "core/MathUtil.h"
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
    // Stays in use when the editor has no scene camera or the scene has no main camera.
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
    // Maps the visible area to -1 .. 1 on both axes. At 800 x 600 and size 5 the scales are 0.15
    // and 0.2, so the corner (6.67, 5) lands on (1, 1).
    const float aspect = static_cast<float>(Screen::GetWidth()) / static_cast<float>(Screen::GetHeight());
    return Matrix3x3::CreateScale(Vector2(1.0f / (aspect * size), 1.0f / size));
}

void Draw::Line(const Vector2& a, const Vector2& b, const Color& color, const Matrix3x3& model)
{
    // The model matrix applies first, then the projection. The projection is worked out anew for
    // each primitive, so a camera change affects later ones but not meshes already gathered.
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

void Draw::Flush()
{
    FlushDrawingGL();
}

namespace
{
// One corner as the batch sends it: the position already through the full matrix, the texture
// coordinate and the colour of its mesh.
struct BatchVertex
{
    float x, y;
    float u, v;
    float r, g, b, a;
};

// What the primitives last set in OpenGL, so that a call is made only when its state changes. Every
// item starts unknown, and Flush forgets them all: OpenGL calls of others may come after it.
struct GlState
{
    enum : int8_t
    {
        Unknown = -1,
        Off = 0,
        On = 1
    };
    int8_t texturing = Unknown; // GL_TEXTURE_2D
    int8_t blending = Unknown;  // GL_BLEND with (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)
    int8_t arrays = Unknown;    // the vertex, texture coordinate and colour arrays
    bool boundKnown = false;
    GLuint bound = 0;                     // the texture bound to GL_TEXTURE_2D, when boundKnown
    const BatchVertex* arraysAt = nullptr; // where the array pointers point, while arrays is On
};

// The triangles gathered since the last send: consecutive meshes of one texture (0: untextured).
struct Batch
{
    std::vector<BatchVertex> vertices; // three per triangle, in drawing order
    uint32_t texture = 0;
    // What the last primitive leaves once everything is sent, as the unbatched primitives left it:
    // a mesh's colour as the current colour, and after a textured mesh texturing and blending off.
    bool lastWasMesh = false;
    // Both flags and the colour describe the last primitive only; FlushDrawingGL reads them to
    // decide which state to leave behind.
    bool lastWasTextured = false;
    Color lastColor;
    bool drewSinceFlush = false;
    GlState gl;
};

Batch batch;

void SetTexturing(bool on)
{
    const int8_t wanted = on ? GlState::On : GlState::Off;
    if (batch.gl.texturing == wanted)
        return;
    if (on)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    batch.gl.texturing = wanted;
}

void SetBlending()
{
    // On stands for the blend function as well as the enable, so code that changes the function
    // between flushes would go unnoticed here.
    if (batch.gl.blending == GlState::On)
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    batch.gl.blending = GlState::On;
}

void Bind(GLuint texture)
{
    // A separate flag is needed because 0 is a valid texture name and cannot mean unknown.
    if (batch.gl.boundKnown && batch.gl.bound == texture)
        return;
    glBindTexture(GL_TEXTURE_2D, texture);
    batch.gl.bound = texture;
    batch.gl.boundKnown = true;
}

void SetArrays(const BatchVertex* at)
{
    if (batch.gl.arrays != GlState::On)
    {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        batch.gl.arrays = GlState::On;
        batch.gl.arraysAt = nullptr;
    }
    // Gathering more vertices may move the vector's storage, so the address is compared at each
    // send. At an unchanged address the pointers still hold, even with new contents, because
    // OpenGL reads the arrays when it draws.
    if (batch.gl.arraysAt == at)
        return;
    const GLsizei stride = sizeof(BatchVertex);
    glVertexPointer(2, GL_FLOAT, stride, &at->x);
    glTexCoordPointer(2, GL_FLOAT, stride, &at->u);
    glColorPointer(4, GL_FLOAT, stride, &at->r);
    batch.gl.arraysAt = at;
}

// Sends the gathered triangles as one draw.
void SendTriangles()
{
    if (batch.vertices.empty())
        return;
    if (batch.texture != 0)
    {
        SetTexturing(true);
        Bind(batch.texture);
    }
    else
    {
        // The binding can stay as it is, since it has no effect while texturing is off.
        SetTexturing(false);
    }
    SetBlending();
    SetArrays(batch.vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    // Clearing keeps the vector's capacity, so later batches can reuse the storage.
    batch.vertices.clear();
}

// The state every untextured primitive starts from; the triangles before it go out first.
void BeginUntextured(const Color& color)
{
    // The send comes before the colour is set, for two reasons: earlier meshes must be drawn
    // first, and drawing with a colour array leaves OpenGL's current colour undefined.
    SendTriangles();
    glColor4f(color.r, color.g, color.b, color.a);
    SetTexturing(false);
    SetBlending();
    batch.lastWasMesh = false;
    batch.drewSinceFlush = true;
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

// The matrix is applied here and the colour stored per corner, so meshes with different transforms
// and colours can share one draw; only a texture change splits them.
void Corner(const Matrix3x3& matrix, const Vector2& point, const Vector2& uv, const Color& color)
{
    const Vector2 p = matrix.MultiplyPoint(point);
    batch.vertices.push_back(BatchVertex{p.x, p.y, uv.x, uv.y, color.r, color.g, color.b, color.a});
}
} // namespace

void FlushDrawingGL()
{
    if (!Platform::GlContext::Exists())
    {
        // Without a context nothing can be sent, so the gathered triangles are dropped and the
        // remembered state is forgotten with them.
        batch.vertices.clear();
        batch.gl = GlState();
        return;
    }
    // Must come before the colour is restored below, since the draw leaves the current colour
    // undefined.
    SendTriangles();
    if (batch.drewSinceFlush)
    {
        if (batch.lastWasMesh)
        {
            glColor4f(batch.lastColor.r, batch.lastColor.g, batch.lastColor.b, batch.lastColor.a);
            // An untextured mesh leaves blending on and texturing off.
            if (batch.lastWasTextured)
            {
                glDisable(GL_BLEND);
                glDisable(GL_TEXTURE_2D);
            }
        }
        // Enabled arrays would make a later glDrawArrays by other code read from this batch's
        // memory.
        if (batch.gl.arrays == GlState::On)
        {
            glDisableClientState(GL_VERTEX_ARRAY);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisableClientState(GL_COLOR_ARRAY);
        }
    }
    batch.drewSinceFlush = false;
    batch.gl = GlState();
}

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
    const float step = MathUtil::FullTurn / static_cast<float>(segments);
    glBegin(GL_LINE_LOOP);
    // With 4 segments the points lie at 0, 90, 180, 270 and 360 degrees. The last repeats the
    // first, on a loop that OpenGL closes anyway.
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
    // Half extents, so the rectangle is centred on the matrix's origin: width 4 runs from -2 to 2.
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
    // A mesh too transparent to see returns before it touches the batch, so its texture does not
    // split the meshes around it.
    if (color.a < 1e-5f)
        return;
    // The gathered triangles are sent with batch.texture, so this must happen before the new
    // texture is stored. Meshes with textures 5, 5, 7 give one draw when the 7 arrives and another
    // at the flush.
    if (texture != batch.texture)
        SendTriangles();
    batch.texture = texture;
    batch.lastWasMesh = true;
    batch.lastWasTextured = texture != 0;
    batch.lastColor = color;
    batch.drewSinceFlush = true;
    for (const MeshTriangle& t : mesh.triangles)
    {
        Corner(matrix, t.p0, t.uv0, color);
        Corner(matrix, t.p1, t.uv1, color);
        Corner(matrix, t.p2, t.uv2, color);
    }
}

void DrawSpriteMeshGL(const stde::shared_ptr<Sprite>& sprite, const Color& color, const Mesh& mesh,
                      const Matrix3x3& matrix)
{
    // A missing sprite or texture leaves 0, so the mesh is drawn in its plain colour rather than
    // skipped.
    uint32_t texture = 0;
    if (sprite && sprite->texture)
        texture = sprite->texture->texture;
    DrawMeshGL(texture, color, mesh, matrix);
}
} // namespace OrvelEngine
