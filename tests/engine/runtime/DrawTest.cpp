/*
 * Puts recording wrappers in front of the OpenGL calls that drawing makes, then checks the
 * projection, the untextured primitives and the gathered mesh drawing against what was recorded.
 * While GlRecorder records, glBegin and glDrawArrays each add a Batch, and other wrappers fill it
 * or count state calls before handing on to the library. State that no wrapper keeps is read back
 * from OpenGL itself. Meshes reach the recorder only once their batch is flushed, so the recording
 * mesh tests call Draw::Flush before Stop. ScrambleState runs before Start, which keeps its own
 * calls out of the counts.
 */
#include "engine/runtime/Draw.h"

#include <dlfcn.h>

#include <array>

#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/Mesh.h"
#include "engine/runtime/Sprite.h"
#include "tests/engine/runtime/DrawFixture.h"

namespace DrawTests
{
// Off until a test calls Start, so draws made outside a recording only pass through.
bool GlRecorder::recording = false;
std::vector<Batch> GlRecorder::batches;
int GlRecorder::bindings = 0;
int GlRecorder::capabilityCalls = 0;
} // namespace DrawTests

// The recording seam: these stand in for the OpenGL entry points in the whole test program and pass
// every call on to the real ones.
namespace
{
using DrawTests::GlRecorder;

// F must be the exact function pointer type of the named entry point, because the cast from
// dlsym's void pointer checks nothing.
template <class F>
F Real(const char* name)
{
    // RTLD_NEXT searches the libraries loaded after this program. A default lookup could find the
    // wrapper defined here, which would then call itself without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Mirrors OpenGL's current texture coordinate, which outlives a glBegin/glEnd pair. One
// glTexCoord2f can therefore serve several vertices, and glVertex2f copies the value into each.
OrvelEngine::Vector2 currentTexCoord;
} // namespace

// Opens a batch that the following glVertex2f calls append to. Its texture stays 0 whatever is
// bound, since only glDrawArrays looks the texture up.
extern "C" void glBegin(GLenum mode)
{
    // A function-local static, so the lookup happens once, at the first call; the other wrappers
    // do the same.
    static const auto real = Real<void (*)(GLenum)>("glBegin");
    if (GlRecorder::recording)
        GlRecorder::batches.push_back({mode, {}, {}, {}, 0});
    real(mode);
}

// Records nothing: a batch was stored when it began, and it simply stops growing when the next one
// is added.
extern "C" void glEnd()
{
    static const auto real = Real<void (*)()>("glEnd");
    real();
}

// Remembers the coordinate even while recording is off, because one set before Start is still in
// force for vertices sent after it.
extern "C" void glTexCoord2f(GLfloat s, GLfloat t)
{
    static const auto real = Real<void (*)(GLfloat, GLfloat)>("glTexCoord2f");
    currentTexCoord = OrvelEngine::Vector2(s, t);
    real(s, t);
}

extern "C" void glVertex2f(GLfloat x, GLfloat y)
{
    static const auto real = Real<void (*)(GLfloat, GLfloat)>("glVertex2f");
    // Start empties the list, so if it ran between glBegin and this call there would be no batch,
    // and back() on an empty vector is undefined.
    if (GlRecorder::recording && !GlRecorder::batches.empty())
    {
        GlRecorder::batches.back().vertices.push_back(OrvelEngine::Vector2(x, y));
        GlRecorder::batches.back().texCoords.push_back(currentTexCoord);
    }
    real(x, y);
}

namespace
{
// A client array as last pointed at; only float arrays are read back.
struct ArrayPointer
{
    // Floats per element, not bytes: 2 for a position, 4 for a colour with alpha.
    GLint size = 0;
    // Bytes from one element to the next; 0 means the elements are tightly packed, as in OpenGL.
    GLsizei stride = 0;
    const void* pointer = nullptr;

    const float* At(GLint index) const
    {
        // With size 2 and stride 0 the step is 2 * 4 = 8 bytes, so index 3 lies 24 bytes in. With
        // a stride of 32 it lies 96 bytes in, whatever the size.
        const GLsizei step = stride != 0 ? stride : GLsizei(size * sizeof(float));
        // The offset is in bytes, so it is added to a char pointer before the cast to float.
        return reinterpret_cast<const float*>(static_cast<const char*>(pointer) + index * step);
    }
};
// Kept across draws and recordings, as OpenGL keeps its own array pointers: a caller may set them
// once and draw many times.
ArrayPointer vertexArray, texCoordArray, colourArray;
} // namespace

// Stores the address only. The vertices are read at glDrawArrays, so the caller may still fill the
// memory in between. The type is not stored, and At takes the data to be GL_FLOAT.
extern "C" void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    static const auto real = Real<void (*)(GLint, GLenum, GLsizei, const void*)>("glVertexPointer");
    vertexArray = {size, stride, pointer};
    real(size, type, stride, pointer);
}

extern "C" void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    static const auto real = Real<void (*)(GLint, GLenum, GLsizei, const void*)>("glTexCoordPointer");
    texCoordArray = {size, stride, pointer};
    real(size, type, stride, pointer);
}

extern "C" void glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    static const auto real = Real<void (*)(GLint, GLenum, GLsizei, const void*)>("glColorPointer");
    colourArray = {size, stride, pointer};
    real(size, type, stride, pointer);
}

// Copies the vertices out during the call, since the caller is free to reuse the array memory once
// it returns. While recording, all three arrays must have been pointed at and must cover first to
// first + count - 1, because each is read for every vertex.
extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static const auto real = Real<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    if (GlRecorder::recording)
    {
        DrawTests::Batch batch{mode, {}, {}, {}, 0};
        for (GLint i = first; i < first + count; ++i)
        {
            batch.vertices.emplace_back(vertexArray.At(i)[0], vertexArray.At(i)[1]);
            batch.texCoords.emplace_back(texCoordArray.At(i)[0], texCoordArray.At(i)[1]);
            // Four floats are read per colour, so the colour array must have size 4; a size of 3
            // would take the next vertex's first channel as alpha.
            const float* c = colourArray.At(i);
            batch.colours.emplace_back(c[0], c[1], c[2], c[3]);
        }
        GLint bound = 0;
        // Asked of OpenGL rather than remembered by the glBindTexture wrapper, so a texture bound
        // before the recording began is reported too.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        // A name can stay bound while texturing is off. It has no effect on the draw then, so the
        // batch reports 0.
        batch.texture = glIsEnabled(GL_TEXTURE_2D) ? GLuint(bound) : 0;
        GlRecorder::batches.push_back(batch);
    }
    real(mode, first, count);
}

extern "C" void glBindTexture(GLenum target, GLuint texture)
{
    static const auto real = Real<void (*)(GLenum, GLuint)>("glBindTexture");
    // Counts calls, not changes: binding the texture that is already bound adds one as well, which
    // is how a test sees a redundant bind.
    GlRecorder::bindings += GlRecorder::recording ? 1 : 0;
    real(target, texture);
}

// Counts a call even if the capability is on already. glEnableClientState is another entry point,
// so switching the vertex arrays does not enter the count.
extern "C" void glEnable(GLenum capability)
{
    static const auto real = Real<void (*)(GLenum)>("glEnable");
    GlRecorder::capabilityCalls += GlRecorder::recording ? 1 : 0;
    real(capability);
}

extern "C" void glDisable(GLenum capability)
{
    static const auto real = Real<void (*)(GLenum)>("glDisable");
    GlRecorder::capabilityCalls += GlRecorder::recording ? 1 : 0;
    real(capability);
}

namespace DrawTests
{
using OrvelEngine::Draw;
using OrvelEngine::EditorCamera;
using OrvelEngine::Mesh;
using OrvelEngine::MeshTriangle;

// The channels of each colour, comparable and printable.
std::vector<std::array<float, 4>> Channels(const std::vector<Color>& colours)
{
    // std::array brings the equality and the element-wise printing that EXPECT_EQ needs to compare
    // whole lists and show them on failure.
    std::vector<std::array<float, 4>> channels;
    for (const Color& c : colours)
        channels.push_back({c.r, c.g, c.b, c.a});
    return channels;
}

// The state the untextured primitives must leave, read back from OpenGL.
void ExpectUntexturedState(const Color& color)
{
    // Reading a current value or a capability is not wrapped, so these checks leave the recorder's
    // batches and counts alone.
    GLfloat current[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_FLOAT_EQ(current[0], color.r);
    EXPECT_FLOAT_EQ(current[1], color.g);
    EXPECT_FLOAT_EQ(current[2], color.b);
    EXPECT_FLOAT_EQ(current[3], color.a);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

// The opposite of what any primitive leaves, so that each test sees what the primitive set. Like any
// OpenGL caller of its own, it lets the batch go out first.
void ScrambleState(GLuint texture = 0)
{
    // Without this, meshes gathered earlier would go out later, inside the next recording, and be
    // taken for the test's own.
    Draw::Flush();
    // All four channels differ, so a primitive that sets the wrong channel or none shows up. The
    // alpha of 0.4 is also what a later test looks for to prove that the colour was not touched.
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
}

using DrawTest = DrawFixture;
using DrawGlTest = GlDrawFixture;

// The screen is the fixture's 1280 by 720, an aspect of 1.777778. Size 5 puts the top edge at y =
// 5 and the right edge at x = 5 * 1.777778 = 8.888889, and both must land on 1.
TEST_F(DrawTest, TheProjectionSpansTwiceTheMainCameraSizeUpAndTheAspectAcross)
{
    AddCamera(Root("Main Camera"), 5.0f);
    const Matrix3x3 projection = Draw::GetProjectionMatrix();
    EXPECT_TRUE(NearPoints({projection.MultiplyPoint(Vector2(0.0f, 5.0f)),
                            projection.MultiplyPoint(Vector2(8.888889f, 0.0f)),
                            projection.MultiplyPoint(Vector2(-8.888889f, -5.0f))},
                           {Vector2(0.0f, 1.0f), Vector2(1.0f, 0.0f), Vector2(-1.0f, -1.0f)}));
    // Only a scale: no camera position or rotation is in it.
    EXPECT_EQ(projection.GetTranslation().x, 0.0f);
    // The two off-diagonal entries, which a rotation would fill; m[0] and m[5] hold the horizontal
    // and vertical scales.
    EXPECT_EQ(projection.m[1], 0.0f);
    EXPECT_EQ(projection.m[4], 0.0f);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(DrawTest, WhoseSizeTheProjectionUses)
{
    AddCamera(Root("Main Camera"), 5.0f);
    EditorCamera sceneCamera;
    sceneCamera.orthographicSize = 450.0f;
    struct Case
    {
        bool editor, playing, hasSceneCamera, hasMainCamera;
        float size;
        const char* log;
    };
    // The scene camera's 450 is far from the main camera's 5, so a projection that takes the wrong
    // one cannot pass. Rows with an empty log also show that no search for a camera failed on the
    // way.
    const Case cases[] = {
        {false, false, true, true, 5.0f, ""},                   // no editor: the main camera
        {true, false, true, true, 450.0f, ""},                  // editing: the scene view's camera
        {true, true, true, true, 5.0f, ""},                     // a play session, paused or not
        {true, false, false, true, Draw::fallbackOrthographicSize, ""},
        {false, false, true, false, Draw::fallbackOrthographicSize, "LOG______ : No Camera found\n"},
    };
    // An aspect of exactly 2 keeps the expected values simple: for size 450, m[5] is 1/450 and
    // m[0] is 1/900.
    SetScreen(1000, 500);
    for (const Case& c : cases)
    {
        EditorState::enabled = c.editor;
        EditorState::playing = c.playing;
        EditorState::sceneCamera = c.hasSceneCamera ? &sceneCamera : nullptr;
        // The roots are not put back afterwards, so a row without a main camera has to come after
        // all the rows that need one.
        if (!c.hasMainCamera)
        {
            scene().roots.Clear();
            // Drops the kept camera, so that the projection has to search the emptied scene and
            // log that it found none.
            Camera::ResetMain();
        }
        const Matrix3x3 projection = Draw::GetProjectionMatrix();
        EXPECT_FLOAT_EQ(projection.m[5], 1.0f / c.size) << c.size;
        EXPECT_FLOAT_EQ(projection.m[0], 1.0f / (2.0f * c.size)) << c.size;
        // TakeLog also empties the log, so each row is compared with its own messages only.
        EXPECT_EQ(TakeLog(), c.log);
    }
}

TEST_F(DrawGlTest, UntexturedPrimitivesSendTheirPointsThroughTheFullMatrix)
{
    // Projection times model, as the Draw operations form it: size 5 on 1280 by 720, model moved by
    // (1, 2) and scaled by 2.
    AddCamera(Root("Main Camera"), 5.0f);
    Matrix3x3 model;
    model.SetTRS(Vector2(1.0f, 2.0f), 0.0f, Vector2(2.0f, 2.0f));
    // For the corner (-1.5, 1) the model gives (-1.5 * 2 + 1, 1 * 2 + 2) = (-2, 4), and the
    // projection divides by 8.888889 and 5, giving (-0.225, 0.8).
    const Matrix3x3 full = Draw::GetProjectionMatrix() * model;
    auto map = [&](float x, float y) { return full.MultiplyPoint(Vector2(x, y)); };
    const Color red(1.0f, 0.0f, 0.0f, 0.5f);

    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; one that
        // captured a local would not convert.
        void (*draw)(const Color&, const Matrix3x3&);
        std::vector<GLenum> modes;
        std::vector<Vector2> vertices; // every batch's, in order
    };
    // The circle of 4 steps by a quarter turn and sends its first point again at the end, so five
    // vertices are expected although GL_LINE_LOOP would close it. The outline is four separate
    // batches of two vertices, one for each edge.
    const Case cases[] = {
        {"line",
         [](const Color& c, const Matrix3x3& m) { Draw::Line(Vector2(-1.0f, 0.5f), Vector2(2.0f, 1.5f), c, m); },
         {GL_LINES},
         {map(-1.0f, 0.5f), map(2.0f, 1.5f)}},
        {"circle of 4", [](const Color& c, const Matrix3x3& m) { Draw::Circle(1.5f, c, m, 4); },
         {GL_LINE_LOOP},
         {map(1.5f, 0.0f), map(0.0f, 1.5f), map(-1.5f, 0.0f), map(0.0f, -1.5f), map(1.5f, 0.0f)}},
        {"filled rectangle", [](const Color& c, const Matrix3x3& m) { Draw::FillRect(3.0f, 2.0f, c, m); },
         {GL_QUADS},
         {map(-1.5f, 1.0f), map(1.5f, 1.0f), map(1.5f, -1.0f), map(-1.5f, -1.0f)}},
        {"rectangle outline", [](const Color& c, const Matrix3x3& m) { Draw::Rect(3.0f, 2.0f, c, m); },
         {GL_LINES, GL_LINES, GL_LINES, GL_LINES},
         {map(-1.5f, 1.0f), map(1.5f, 1.0f),     // top
          map(-1.5f, -1.0f), map(1.5f, -1.0f),   // bottom
          map(1.5f, -1.0f), map(1.5f, 1.0f),     // right
          map(-1.5f, 1.0f), map(-1.5f, -1.0f)}}, // left
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Repeated for each case, since otherwise the state left by the previous primitive would
        // satisfy the checks for this one.
        ScrambleState();
        GlRecorder::Start();
        c.draw(red, model);
        const std::vector<Batch> batches = GlRecorder::Stop();
        std::vector<GLenum> modes;
        std::vector<Vector2> vertices;
        // Joins the batches into one list of points; how they were split is checked separately
        // through the modes.
        for (const Batch& b : batches)
        {
            modes.push_back(b.mode);
            vertices.insert(vertices.end(), b.vertices.begin(), b.vertices.end());
        }
        EXPECT_EQ(modes, c.modes);
        EXPECT_TRUE(NearPoints(vertices, c.vertices));
        ExpectUntexturedState(red);
        // Reading the error clears it, so a failure here belongs to this case and not to one
        // before it.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// The opposite of meshes, which are dropped when almost transparent: here both the batch and the
// state changes must still happen.
TEST_F(DrawGlTest, AnUntexturedPrimitiveAtAlphaZeroStillDraws)
{
    const Color clear(0.0f, 1.0f, 0.0f, 0.0f);
    ScrambleState();
    GlRecorder::Start();
    OrvelEngine::DrawCircleGL(1.0f, clear, Matrix3x3(), 8);
    EXPECT_EQ(GlRecorder::Stop().size(), 1u);
    ExpectUntexturedState(clear);
}

// Gives the mesh tests two triangles, so six corners for each mesh drawn, and a texture name. No
// image is uploaded, as the tests look at names, vertices and state and never at pixels.
class DrawMeshTest : public GlDrawFixture
{
protected:
    void SetUp() override
    {
        GlDrawFixture::SetUp();
        // GTEST_SKIP in the base SetUp returns from that function only. Without this check the
        // code would go on to glGenTextures with no context.
        if (IsSkipped())
            return;
        // The arguments alternate position and texture coordinate for the three corners. The six
        // coordinates are all different, so a swapped or repeated corner cannot go unnoticed.
        mesh.AddTriangle(MeshTriangle(Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(0.5f, 0.0f), Vector2(1.0f, 1.0f),
                                      Vector2(0.0f, 0.5f), Vector2(0.0f, 0.0f)));
        mesh.AddTriangle(MeshTriangle(Vector2(-0.5f, 0.0f), Vector2(0.25f, 0.5f), Vector2(-0.5f, -0.5f),
                                      Vector2(0.75f, 0.5f), Vector2(0.0f, -0.5f), Vector2(0.5f, 0.25f)));
        glGenTextures(1, &texture);
    }

    void TearDown() override
    {
        // TearDown runs after a skipped SetUp too, where the name is still 0 and there is no
        // context. Otherwise the context is still open, because the fixture's destructor closes
        // the window later.
        if (texture != 0)
            glDeleteTextures(1, &texture);
    }

    Mesh mesh;
    GLuint texture = 0;
    // Halves every coordinate, so each sent vertex shows the matrix was applied.
    Matrix3x3 half = Matrix3x3::CreateScale(Vector2(0.5f, 0.5f));
};

TEST_F(DrawMeshTest, EveryCornerGoesOutInOrderWithItsTextureCoordinateAndColour)
{
    const Color tint(0.25f, 0.5f, 0.75f, 1.0f);
    ScrambleState();
    GlRecorder::Start();
    OrvelEngine::DrawMeshGL(texture, tint, mesh, half);
    EXPECT_TRUE(GlRecorder::batches.empty()); // gathered, not yet sent
    Draw::Flush();
    const std::vector<Batch> batches = GlRecorder::Stop();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].mode, GLenum(GL_TRIANGLES));
    EXPECT_EQ(batches[0].texture, texture);
    // Each position is halved by the matrix, for example (0.5, 0) to (0.25, 0), while the texture
    // coordinates below must come through unchanged.
    EXPECT_TRUE(NearPoints(batches[0].vertices, {Vector2(0.0f, 0.0f), Vector2(0.25f, 0.0f), Vector2(0.0f, 0.25f),
                                                 Vector2(-0.25f, 0.0f), Vector2(-0.25f, -0.25f),
                                                 Vector2(0.0f, -0.25f)}));
    EXPECT_TRUE(NearPoints(batches[0].texCoords, {Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 0.0f),
                                                  Vector2(0.25f, 0.5f), Vector2(0.75f, 0.5f),
                                                  Vector2(0.5f, 0.25f)}));
    // The colour travels with each vertex, so one mesh of six corners carries six copies of the
    // tint.
    EXPECT_EQ(Channels(batches[0].colours), Channels(std::vector<Color>(6, tint)));
}

TEST_F(DrawMeshTest, TheStateAMeshLeavesDependsOnItsTexture)
{
    const Color tint(0.25f, 0.5f, 0.75f, 0.5f);

    // Textured: bound while drawing, then texturing and blending are off again.
    ScrambleState();
    OrvelEngine::DrawMeshGL(texture, tint, mesh, half);
    Draw::Flush();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), texture);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // An array left enabled would be read by a later glDrawArrays of other code, through a pointer
    // that may no longer be valid.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    GLfloat current[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, current);
    // OpenGL leaves the current colour undefined after drawing with a colour array, so the tint's
    // 0.5 has to be set explicitly; 0.4 would be the scrambled colour.
    EXPECT_FLOAT_EQ(current[3], 0.5f);

    // Untextured (name 0, and a sprite that has no texture): blending stays on.
    const stde::shared_ptr<OrvelEngine::Sprite> none;
    for (int form = 0; form < 2; ++form)
    {
        ScrambleState();
        if (form == 0)
            OrvelEngine::DrawMeshGL(0, tint, mesh, half);
        else
            OrvelEngine::DrawSpriteMeshGL(none, tint, mesh, half);
        Draw::Flush();
        ExpectUntexturedState(tint);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(DrawMeshTest, AnAlmostTransparentMeshDrawsNothingAndChangesNoState)
{
    // The two values skipped here and the 0.00002 drawn below enclose the threshold, which lies
    // above 0.000009.
    for (float alpha : {0.0f, 0.000009f})
    {
        // Passes the mesh's own texture, so the invisible draw starts with it bound, texturing on
        // and blending off, and must leave the two switches like that.
        ScrambleState(texture);
        GlRecorder::Start();
        OrvelEngine::DrawMeshGL(texture, Color(1.0f, 1.0f, 1.0f, alpha), mesh, half);
        Draw::Flush();
        EXPECT_TRUE(GlRecorder::Stop().empty());
        GLfloat current[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, current);
        EXPECT_FLOAT_EQ(current[3], 0.4f);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
    // Just above the threshold it draws.
    GlRecorder::Start();
    OrvelEngine::DrawMeshGL(texture, Color(1.0f, 1.0f, 1.0f, 0.00002f), mesh, half);
    Draw::Flush();
    EXPECT_EQ(GlRecorder::Stop().size(), 1u);
}

// Consecutive meshes of one texture go out as one draw, in their order, each corner with its own
// mesh's colour; a change of texture or a primitive of another kind sends what was gathered first.
TEST_F(DrawMeshTest, MeshesOfOneTextureInARowGoOutAsOneDrawInOrder)
{
    GLuint other = 0;
    glGenTextures(1, &other);
    const Color red(1.0f, 0.0f, 0.0f, 1.0f), green(0.0f, 1.0f, 0.0f, 0.5f), unseen(1.0f, 1.0f, 1.0f, 0.0f);
    struct Step
    {
        char kind; // 'a': mesh of texture, 'b': mesh of other, 'u': untextured mesh, 'l': line, '0': invisible mesh
        Color colour;
    };
    struct Sent
    {
        GLenum mode;
        GLuint texture; // 1: texture, 2: other
        size_t vertices;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<Sent> sent;
        int bindings;
    };
    // In "texture, other, texture" the first and last mesh must not be merged across the middle
    // one, as that would change the drawing order, so it costs three draws and three binds. The
    // line splits the meshes as well but leaves the texture bound, so one bind is enough there.
    const Case cases[] = {
        {"one texture, two colours", {{'a', red}, {'a', green}}, {{GL_TRIANGLES, 1, 12}}, 1},
        {"an invisible mesh between", {{'a', red}, {'0', unseen}, {'a', red}}, {{GL_TRIANGLES, 1, 12}}, 1},
        {"texture, other, texture", {{'a', red}, {'b', red}, {'a', red}},
         {{GL_TRIANGLES, 1, 6}, {GL_TRIANGLES, 2, 6}, {GL_TRIANGLES, 1, 6}}, 3},
        {"untextured ones join each other", {{'u', red}, {'u', green}, {'a', red}},
         {{GL_TRIANGLES, 0, 12}, {GL_TRIANGLES, 1, 6}}, 1},
        {"a line between", {{'a', red}, {'l', red}, {'a', green}},
         {{GL_TRIANGLES, 1, 6}, {GL_LINES, 0, 2}, {GL_TRIANGLES, 1, 6}}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScrambleState();
        GlRecorder::Start();
        std::vector<Color> colours;
        for (const Step& step : c.steps)
        {
            if (step.kind == 'l')
            {
                Draw::Line(Vector2(), Vector2(1.0f, 1.0f), step.colour, Matrix3x3());
                continue;
            }
            // The invisible mesh uses the same texture as its neighbours, so its alpha is the only
            // reason for it to be left out.
            const GLuint name = step.kind == 'a' || step.kind == '0' ? texture : step.kind == 'b' ? other : 0;
            OrvelEngine::DrawMeshGL(name, step.colour, mesh, half);
            if (step.kind != '0')
                colours.insert(colours.end(), 6, step.colour);
        }
        Draw::Flush();
        const int bindings = GlRecorder::bindings;
        const std::vector<Batch> batches = GlRecorder::Stop();
        // Fatal on purpose: the loop below indexes c.sent by batch and would run past its end if
        // more batches than expected went out.
        ASSERT_EQ(batches.size(), c.sent.size());
        std::vector<Color> sentColours;
        for (size_t i = 0; i < batches.size(); ++i)
        {
            EXPECT_EQ(batches[i].mode, c.sent[i].mode) << i;
            const GLuint expected = c.sent[i].texture == 1 ? texture : c.sent[i].texture == 2 ? other : 0;
            EXPECT_EQ(batches[i].texture, expected) << i;
            EXPECT_EQ(batches[i].vertices.size(), c.sent[i].vertices) << i;
            sentColours.insert(sentColours.end(), batches[i].colours.begin(), batches[i].colours.end());
        }
        // Compares the colours in sending order across all batches, which shows that merged meshes
        // keep both their own colour and their place.
        EXPECT_EQ(Channels(sentColours), Channels(colours));
        EXPECT_EQ(bindings, c.bindings);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    glDeleteTextures(1, &other);
}

// State calls are made only when the state changes: many meshes of one texture and lines between
// them turn texturing on and off, but bind once and enable blending once.
TEST_F(DrawMeshTest, StateCallsOnlyWhenTheStateChanges)
{
    ScrambleState();
    GlRecorder::Start();
    for (int i = 0; i < 10; ++i)
        OrvelEngine::DrawMeshGL(texture, Color(1.0f, 1.0f, 1.0f, 1.0f), mesh, half);
    Draw::Line(Vector2(), Vector2(1.0f, 1.0f), Color(), Matrix3x3());
    OrvelEngine::DrawMeshGL(texture, Color(1.0f, 1.0f, 1.0f, 1.0f), mesh, half);
    Draw::Flush();
    // Eleven meshes share the texture, and the line between them only switches texturing off, so
    // the binding is still right for the last mesh.
    EXPECT_EQ(GlRecorder::bindings, 1);
    // Texturing and blending on, texturing off for the line and on again for the last mesh; then the
    // flush leaves texturing and blending off, as after a textured mesh.
    EXPECT_EQ(GlRecorder::capabilityCalls, 6);
    // The ten gathered meshes, the line, and the last mesh, which the line keeps from joining the
    // first ten.
    EXPECT_EQ(GlRecorder::Stop().size(), 3u);
}

// DrawTest, unlike DrawGlTest, never opens a context. The wrappers record before they pass a call
// on, so a primitive that reached glBegin or glDrawArrays would leave a batch even with nothing to
// draw on.
TEST_F(DrawTest, WithoutAnOpenGLContextNothingIsSent)
{
    AddCamera(Root("Main Camera"), 5.0f);
    Mesh mesh;
    mesh.AddTriangle(MeshTriangle(Vector2(), Vector2(), Vector2(1.0f, 0.0f), Vector2(), Vector2(0.0f, 1.0f), Vector2()));
    GlRecorder::Start();
    Draw::Line(Vector2(), Vector2(1.0f, 1.0f), Color(), Matrix3x3());
    Draw::Circle(1.0f, Color(), Matrix3x3(), 12);
    Draw::Rect(1.0f, 1.0f, Color(), Matrix3x3());
    Draw::FillRect(1.0f, 1.0f, Color(), Matrix3x3());
    Draw::Mesh(0, Color(), mesh, Matrix3x3());
    EXPECT_TRUE(GlRecorder::Stop().empty());
}
} // namespace DrawTests
