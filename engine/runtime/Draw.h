#pragma once
#include <cstdint>

#include "core/Color.h"
#include "core/Matrix3x3.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"
#include "core/Vector2.h"
#include "engine/runtime/Mesh.h"

namespace OrvelEngine
{
class Sprite;

// The engine's own drawing: every shape of the UI, tilemaps, particles, gizmos and debug drawing is
// one of these operations. Each multiplies the projection by the caller's model matrix (usually
// MatrixStack::GetCurrent) and hands the product to one immediate-mode primitive below.
//
// World units are mapped by an orthographic projection alone: y up, the origin at the centre of the
// viewport, twice the camera's orthographic size high and that times the screen aspect wide. It
// holds no camera position: views are pushed by those who want one (camera-space canvases,
// particles).
//
// A service with no state; created and deleted by the front end with the others.
class Draw : public Orvel::Singleton<Draw>
{
public:
    // What the projection uses when there is no camera to ask: the main camera is missing, or the
    // editor shows its scene view without having given it a camera.
    static constexpr float fallbackOrthographicSize = 1.0f;

    Draw() = default;
    ~Draw() override = default;

    // Scale by 1 / (aspect * size) across and 1 / size up, recomputed on every call. The size is the
    // main camera's, except while the editor is editing (enabled, no play session, paused or not),
    // when it is the scene view camera's.
    static Matrix3x3 GetProjectionMatrix();

    static void Line(const Vector2& a, const Vector2& b, const Color& color, const Matrix3x3& model);
    // An outline around the model-space origin, segments straight pieces long.
    static void Circle(float radius, const Color& color, const Matrix3x3& model, int32_t segments);
    // The outline of a width by height rectangle centred on the model-space origin.
    static void Rect(float width, float height, const Color& color, const Matrix3x3& model);
    // The same rectangle filled.
    static void FillRect(float width, float height, const Color& color, const Matrix3x3& model);
    // The mesh's triangles, textured with the GL texture name unless it is 0.
    static void Mesh(uint32_t texture, const Color& color, const OrvelEngine::Mesh& mesh, const Matrix3x3& model);
    // The same with the sprite's texture; an empty sprite or one without a texture draws untextured.
    static void Mesh(const stde::shared_ptr<Sprite>& sprite, const Color& color, const OrvelEngine::Mesh& mesh,
                     const Matrix3x3& model);

    // Sends the meshes gathered so far (FlushDrawingGL). Whoever makes OpenGL calls of its own between
    // drawing operations (a stencil mask, a framebuffer switch, a texture upload, the editor's ImGui
    // pass, a read of the pixels) calls it first; the game loop calls it at the end of the render pass.
    static void Flush();
};

// The primitives, each given the full matrix (projection times model) that maps model-space points to
// the viewport. They are the only code that issues these shapes' GL calls.
//
// Meshes are batched: their corners are transformed on the processor as they come and gathered with
// their texture coordinates and their mesh's colour; consecutive meshes of one texture (or of none)
// go to OpenGL as one GL_TRIANGLES draw from client-side arrays, sent when the texture changes, when
// an outline, line or filled rectangle comes (those are sent at once, in immediate mode) and at
// FlushDrawingGL. Nothing is kept in OpenGL between draws. The order of the triangles, their corners,
// colours and blending are those of one draw per mesh.
//
// The primitives remember what they set (texturing, the bound texture, blending, the arrays) and make
// a state call only when that state changes; FlushDrawingGL forgets it. After FlushDrawingGL, OpenGL
// holds what the last primitive left when each drew at once: the colour, texturing and alpha blending
// (source alpha, one minus source alpha), with a textured mesh's texture still bound and texturing and
// blending off after it, and no client arrays on. The untextured ones always issue their calls, at
// alpha 0 too. Without an OpenGL context (a headless window) they draw nothing.
void DrawLineGL(const Vector2& a, const Vector2& b, const Color& color, const Matrix3x3& matrix);
// A line loop of segments + 1 points, the last one falling back on the first.
void DrawCircleGL(float radius, const Color& color, const Matrix3x3& matrix, int32_t segments);
// Four separate lines: top, bottom, right, left.
void DrawRectGL(float width, float height, const Color& color, const Matrix3x3& matrix);
void FillRectGL(float width, float height, const Color& color, const Matrix3x3& matrix);
// Adds the mesh's triangles to the batch. A colour of alpha below 1e-5 draws nothing and changes no
// state. Once sent, a textured mesh leaves texturing and blending off; an untextured one leaves
// blending on.
void DrawMeshGL(uint32_t texture, const Color& color, const Mesh& mesh, const Matrix3x3& matrix);
// DrawMeshGL with the sprite's texture name, 0 when the sprite is empty or has no texture.
void DrawSpriteMeshGL(const stde::shared_ptr<Sprite>& sprite, const Color& color, const Mesh& mesh,
                      const Matrix3x3& matrix);
// Sends the batch and leaves OpenGL as described above.
void FlushDrawingGL();
} // namespace OrvelEngine
