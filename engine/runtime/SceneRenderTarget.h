#pragma once
#include <cstdint>

namespace OrvelEngine
{
// The editor's off-screen scene target: while the editor is on, the render pass draws the scene into
// a framebuffer made anew every frame, and the editor's scene window shows its colour texture.
//
// The target keeps the screen's aspect ratio and is fitted inside the region the scene view offers
// (EditorState::imageAreaWidth by imageAreaHeight, published by that window). Making it anew each
// frame follows any change of either size at once. Framebuffer completeness is not checked.
//
// Each editor frame: DeleteSceneRenderTexture and CreateSceneRenderTarget before the scene is drawn,
// ReleaseSceneRenderTarget after the gizmos. The colour texture outlives the frame's target so that
// the editor window drawn later in the frame shows a finished image; the next frame deletes it.

// Width and height in pixels.
struct SceneTargetSize
{
    int32_t width;
    int32_t height;
};

// The largest size of the screen's aspect (screen width by height) that fits in the scene view
// region (view width by height), each product in single precision and truncated towards zero.
SceneTargetSize FitSceneRenderTarget(int32_t screenWidth, int32_t screenHeight, int32_t viewWidth,
                                     int32_t viewHeight);

// Deletes the colour texture of the previous frame's target.
void DeleteSceneRenderTexture();
// Makes the target at the fitted size (framebuffer, RGB colour texture, depth-stencil buffer), binds
// it, sets the viewport to it and clears its colour (to opaque black) and depth; the stencil is left.
void CreateSceneRenderTarget();
// Unbinds and deletes the framebuffer and its depth-stencil buffer, keeping the colour texture, and
// restores the viewport to the screen.
void ReleaseSceneRenderTarget();

// The GL names of the current target; each 0 when there is none.
class SceneRenderTarget
{
public:
    // Deletes what is left (the colour texture between frames) while the OpenGL context exists. Once
    // it has gone its objects went with it, and no GL call is made.
    ~SceneRenderTarget();

    uint32_t framebuffer = 0;  // the framebuffer of the frame being drawn; 0 outside the render pass
    uint32_t colourTexture = 0; // the colour attachment; lives until the next frame's render pass
    uint32_t depthStencil = 0; // the depth-stencil renderbuffer; 0 outside the render pass
    SceneTargetSize size{0, 0}; // the size the target was last made at

    // The one target of the program.
    static SceneRenderTarget& Get();
};
} // namespace OrvelEngine
