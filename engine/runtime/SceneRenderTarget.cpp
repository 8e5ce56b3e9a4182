/*
 * Sizes, builds and tears down the framebuffer that the editor's scene is drawn into. The free
 * functions share one SceneRenderTarget, whose GL names are 0 when nothing is held. Each frame
 * runs delete, create, release in that order, since creating overwrites the stored names without
 * deleting what they named. Batched meshes are flushed before each step, so they are drawn under
 * the binding and textures they were queued for.
 */
#include "engine/runtime/SceneRenderTarget.h"

#include "engine/runtime/Draw.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/Screen.h"
#include "platform/Gl.h"

namespace OrvelEngine
{
SceneTargetSize FitSceneRenderTarget(int32_t screenWidth, int32_t screenHeight, int32_t viewWidth,
                                     int32_t viewHeight)
{
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    const float tall = h / w;
    // With a 1920 by 1080 screen, a 600 by 800 view takes this branch: the width is kept and the
    // height is 0.5625 * 600 = 337.5, cut to 337.
    if (viewWidth < viewHeight)
        return {viewWidth, static_cast<int32_t>(tall * static_cast<float>(viewWidth))};
    const int32_t e = static_cast<int32_t>(w / h * static_cast<float>(viewHeight));
    // The full view height is tried first. For the same screen, a 1000 by 500 view gives e = 888,
    // which fits; an 800 by 600 view gives 1066, too wide, so the width rules and the result is
    // 800 by 450.
    if (e <= viewWidth)
        return {e, viewHeight};
    return {viewWidth, static_cast<int32_t>(tall * static_cast<float>(viewWidth))};
}

SceneRenderTarget::~SceneRenderTarget()
{
    if (!Platform::GlContext::Exists())
        return;
    if (depthStencil != 0)
        glDeleteRenderbuffers(1, &depthStencil);
    if (framebuffer != 0)
        glDeleteFramebuffers(1, &framebuffer);
    if (colourTexture != 0)
        glDeleteTextures(1, &colourTexture);
}

SceneRenderTarget& SceneRenderTarget::Get()
{
    static SceneRenderTarget target;
    return target;
}

void DeleteSceneRenderTexture()
{
    SceneRenderTarget& target = SceneRenderTarget::Get();
    if (Platform::GlContext::Exists())
    {
        Draw::Flush();
        // OpenGL ignores the name 0, so the first frame, which has no texture yet, needs no test.
        glDeleteTextures(1, &target.colourTexture);
    }
    // Cleared even without a context, so that the destructor never deletes a stale name.
    target.colourTexture = 0;
}

void CreateSceneRenderTarget()
{
    if (!Platform::GlContext::Exists())
        return;
    Draw::Flush(); // what was drawn before goes to the window
    SceneRenderTarget& target = SceneRenderTarget::Get();
    const SceneTargetSize size = FitSceneRenderTarget(Screen::GetWidth(), Screen::GetHeight(),
                                                      EditorState::imageAreaWidth, EditorState::imageAreaHeight);
    target.size = size;
    glViewport(0, 0, size.width, size.height);

    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);

    glGenTextures(1, &target.colourTexture);
    glBindTexture(GL_TEXTURE_2D, target.colourTexture);
    // The null pointer allocates storage without uploading any pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, size.width, size.height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps; with this single level the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colourTexture, 0);

    glGenRenderbuffers(1, &target.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depthStencil);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ReleaseSceneRenderTarget()
{
    if (!Platform::GlContext::Exists())
        return;
    Draw::Flush(); // the scene's last meshes go to the target
    SceneRenderTarget& target = SceneRenderTarget::Get();
    glDeleteRenderbuffers(1, &target.depthStencil);
    glDeleteFramebuffers(1, &target.framebuffer);
    // The destructor skips names that are 0, so these two are not deleted twice.
    target.depthStencil = 0;
    target.framebuffer = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::GetWidth(), Screen::GetHeight());
}
} // namespace OrvelEngine
