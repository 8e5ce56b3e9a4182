#pragma once
#include "core/Matrix3x3.h"
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine
{
// What part of the 2D world the game shows: the orthographic size is the vertical half-extent of
// the view in world units, the game object's transform gives the view. A game object holds at most
// one camera (family "Camera"). Cameras come from a pool of 79.
//
// The camera that counts is the main camera: the first one a search of the active scene finds, kept
// until the scene manager replaces the active scene (or the camera dies). The frame's render pass
// never applies its view; those who draw in camera space push it themselves.
class Camera : public Behavior, public IDrawGizmosHandler
{
    RTTR_ENABLE(Behavior)

public:
    explicit Camera(GameObject* owner);
    ~Camera() override = default;

    // The main camera of the active scene, or null after logging "No Camera found" (at every call
    // that finds none). The search goes over the roots in order: a root's own components, then each
    // of its direct children's own components and, failing those, the child's descendants. Enabled
    // and active flags are not looked at.
    static Camera* GetMain();
    // Forgets the main camera, so the next GetMain searches again. Called on every replacement of the
    // active scene.
    static void ResetMain();

    const float& orthographicSize() const;
    // Stored within 1 to 1000000 (below 1 gives 1).
    void SetOrthographicSize(const float& value);

    // The inverse of the game object's world matrix.
    Matrix3x3 GetViewMatrix();
    // A world point in the camera's space (the inverse world matrix applied to it).
    Vector2 WorldToCameraPoint(const Vector2& point);
    // Pushes the view matrix on the matrix stack; PopViewMatrix pops it.
    void PushViewMatrix();
    void PopViewMatrix();

    const char* GetUniqueTypeName() const override;
    // The same enabled flag and size, not started.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    // The outline of the area the camera shows, in white, while the editor edits or its play session
    // is paused.
    void OnDrawGizmos() override;

    float orthographicSizeValue; // half the view height in world units; 0 at creation, then 1 to 1000000

    // The main camera once found; empty at start, after ResetMain and when the camera has died.
    static stde::observer_ptr<Camera> mainCamera;
};
} // namespace OrvelEngine
