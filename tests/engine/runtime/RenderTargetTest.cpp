#include "engine/runtime/SceneRenderTarget.h"

#include "engine/runtime/Draw.h"
#include "tests/engine/runtime/DrawFixture.h"

namespace DrawTests
{
using OrvelEngine::CreateSceneRenderTarget;
using OrvelEngine::DeleteSceneRenderTexture;
using OrvelEngine::FitSceneRenderTarget;
using OrvelEngine::ReleaseSceneRenderTarget;
using OrvelEngine::SceneRenderTarget;
using OrvelEngine::SceneTargetSize;

TEST(SceneRenderTargetFit, TheScreenAspectIsFittedInsideTheSceneView)
{
    struct Case
    {
        int screenWidth, screenHeight, viewWidth, viewHeight;
        SceneTargetSize expected;
    };
    const Case cases[] = {
        {1280, 720, 800, 600, {800, 450}},  // 1066 wide at full height does not fit
        {1280, 720, 400, 900, {400, 225}},  // narrower than tall: full width
        {1280, 720, 1200, 500, {888, 500}}, // full height, 888.8889 truncated
        {1280, 720, 0, 0, {0, 0}},
        {720, 1280, 500, 500, {281, 500}},  // a tall screen in a square view
    };
    for (const Case& c : cases)
    {
        const SceneTargetSize size = FitSceneRenderTarget(c.screenWidth, c.screenHeight, c.viewWidth, c.viewHeight);
        EXPECT_EQ(size.width, c.expected.width) << c.viewWidth << "x" << c.viewHeight;
        EXPECT_EQ(size.height, c.expected.height) << c.viewWidth << "x" << c.viewHeight;
    }
}

class SceneRenderTargetTest : public GlDrawFixture
{
protected:
    static GLint Integer(GLenum name)
    {
        GLint value = -1;
        glGetIntegerv(name, &value);
        return value;
    }

    // Counts the framebuffer and renderbuffer deletions made through OpenGL's entry points.
    static int deletions;
    static void CountFramebuffers(GLsizei, const GLuint*) { ++deletions; }
    static void CountRenderbuffers(GLsizei, const GLuint*) { ++deletions; }
};
int SceneRenderTargetTest::deletions = 0;

TEST_F(SceneRenderTargetTest, AFrameDrawsIntoATargetWhoseColourOutlivesIt)
{
    EditorState::imageAreaWidth = 800;
    EditorState::imageAreaHeight = 600;
    DeleteSceneRenderTexture(); // before the first frame there is nothing to delete
    CreateSceneRenderTarget();
    SceneRenderTarget& target = SceneRenderTarget::Get();

    // Bound, complete, at the fitted size, with the viewport on it.
    EXPECT_EQ(GLuint(Integer(GL_FRAMEBUFFER_BINDING)), target.framebuffer);
    EXPECT_NE(target.framebuffer, 0u);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 450);
    glBindTexture(GL_TEXTURE_2D, target.colourTexture);
    GLint width = 0;
    GLint height = 0;
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 450);
    EXPECT_EQ(format, GL_RGB);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencil);
    GLint depthFormat = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &depthFormat);
    EXPECT_EQ(depthFormat, GL_DEPTH24_STENCIL8);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    // Cleared to black, and what is drawn lands in it.
    unsigned char pixel[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 0);
    OrvelEngine::FillRectGL(1.0f, 1.0f, Color(1.0f, 0.0f, 0.0f, 1.0f), Matrix3x3());
    glReadPixels(400, 225, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);

    // Released: back on the window over the screen; only the colour texture is left.
    const GLuint framebuffer = target.framebuffer;
    const GLuint depthStencil = target.depthStencil;
    ReleaseSceneRenderTarget();
    EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING), 0);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1280);
    EXPECT_EQ(viewport[3], 720);
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsRenderbuffer(depthStencil));
    EXPECT_TRUE(glIsTexture(target.colourTexture));

    // The next frame deletes it before making its own.
    const GLuint colour = target.colourTexture;
    DeleteSceneRenderTexture();
    EXPECT_FALSE(glIsTexture(colour));
    EXPECT_EQ(target.colourTexture, 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SceneRenderTargetTest, ATargetLeftAtShutDownIsDeletedOnlyWhileTheContextExists)
{
    const PFNGLDELETEFRAMEBUFFERSPROC realFramebuffers = glDeleteFramebuffers;
    const PFNGLDELETERENDERBUFFERSPROC realRenderbuffers = glDeleteRenderbuffers;
    glDeleteFramebuffers = &CountFramebuffers;
    glDeleteRenderbuffers = &CountRenderbuffers;
    for (bool contextAlive : {true, false})
    {
        if (!contextAlive)
            CloseContext();
        deletions = 0;
        {
            SceneRenderTarget target;
            target.framebuffer = 7;
            target.depthStencil = 8;
        }
        EXPECT_EQ(deletions, contextAlive ? 2 : 0);
    }
    glDeleteFramebuffers = realFramebuffers;
    glDeleteRenderbuffers = realRenderbuffers;

    // The frame's calls make no GL calls either then, and forget the texture that went with the context.
    SceneRenderTarget::Get().colourTexture = 5;
    DeleteSceneRenderTexture();
    EXPECT_EQ(SceneRenderTarget::Get().colourTexture, 0u);
}
} // namespace DrawTests
