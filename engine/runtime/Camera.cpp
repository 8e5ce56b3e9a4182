/*
 * Finds and remembers the main camera, turns a camera's transform into view matrices and outlines
 * its view in the editor. GetMain searches the active scene once and then answers from mainCamera
 * until ResetMain is called or that camera dies. The input code gets its camera through the same
 * method, by a function pointer installed at program start.
 */
#include "engine/runtime/Camera.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

OBJECT_POOL(OrvelEngine::Camera, 79);

namespace OrvelEngine
{
stde::observer_ptr<Camera> Camera::mainCamera;

namespace
{
// The first camera under root in the main camera's search order.
Camera* FindCameraUnder(const GameObject& root)
{
    if (Camera* own = root.GetComponent<Camera>())
        return own;
    // The order of these checks decides which camera wins: a child's whole branch is searched
    // before its next sibling, so a deep camera under the first child beats one directly on the
    // second.
    for (const stde::shared_ptr<GameObject>& child : root.children)
    {
        if (Camera* camera = child->GetComponent<Camera>())
            return camera;
        if (Camera* camera = child->GetComponentInChildren<Camera>())
            return camera;
    }
    return nullptr;
}

// A game object without a transform sits at the origin.
Matrix3x3 WorldMatrixOf(const Component& component)
{
    Transform* transform = component.transform();
    return transform != nullptr ? transform->GetLocalToWorldMatrix() : Matrix3x3();
}
} // namespace

Camera* Camera::GetMain()
{
    // A remembered camera is returned without a new search, even if another now stands earlier in
    // the scene.
    if (!mainCamera.expired())
        return mainCamera.get();
    Camera* found = nullptr;
    if (SceneManagement::Scene* scene = SceneManagement::SceneManager::GetActiveScene())
    {
        for (const stde::shared_ptr<GameObject>& root : scene->roots)
        {
            found = FindCameraUnder(*root);
            if (found != nullptr)
                break;
        }
    }
    // A failed search is not remembered, so the next call searches and logs again; callers must
    // handle null.
    if (found == nullptr)
    {
        Debug::Log("No Camera found");
        return nullptr;
    }
    // An observer does not keep the camera alive, which is what lets expired() notice its death.
    mainCamera = found->observer_from_this<Camera>();
    return found;
}

void Camera::ResetMain()
{
    mainCamera.reset();
}

Camera::Camera(GameObject* owner) : Behavior(owner), orthographicSizeValue(0.0f)
{
}

const float& Camera::orthographicSize() const
{
    return orthographicSizeValue;
}

void Camera::SetOrthographicSize(const float& value)
{
    // 0.5 becomes 1, 5 stays 5 and 2000000 becomes 1000000. NaN fails both comparisons and so ends
    // up as 1000000.
    if (value < 1.0f)
        orthographicSizeValue = 1.0f;
    else
        orthographicSizeValue = value < 1000000.0f ? value : 1000000.0f;
}

Matrix3x3 Camera::GetViewMatrix()
{
    Transform* transform = this->transform();
    return transform != nullptr ? transform->GetWorldToLocalMatrix() : Matrix3x3();
}

Vector2 Camera::WorldToCameraPoint(const Vector2& point)
{
    return WorldMatrixOf(*this).Inverse().MultiplyPoint(point);
}

// Each push needs its PopViewMatrix, since the pop removes whatever is on top of the shared stack.
void Camera::PushViewMatrix()
{
    MatrixStack::Push(WorldMatrixOf(*this).Inverse());
}

void Camera::PopViewMatrix()
{
    MatrixStack::Pop();
}

const char* Camera::GetUniqueTypeName() const
{
    return "Camera";
}

stde::shared_ptr<Component> Camera::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Camera> copy = ObjectPool<Camera>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyStateTo(*copy);
    // Copied directly, past the clamp in SetOrthographicSize, so a size still at its initial 0
    // stays 0 in the copy.
    copy->orthographicSizeValue = orthographicSizeValue;
    return copy;
}

void Camera::OnDrawGizmos()
{
    // A play session that runs shows the camera's view itself; paused, it shows the outline again.
    if (!EditorState::enabled || (EditorState::playing && !EditorHooks::Paused()))
        return;
    // The size is half the height: size 5 on an 800 x 600 screen gives a height of 10 and a width
    // of about 13.33.
    const float height = 2.0f * orthographicSizeValue;
    const float width = static_cast<float>(Screen::GetWidth()) / static_cast<float>(Screen::GetHeight()) * height;
    DrawRectGL(width, height, Color(1.0f, 1.0f, 1.0f, 1.0f), Draw::GetProjectionMatrix() * MatrixStack::GetCurrent());
}

namespace
{
// Both constants exist for what their initialisers do at program start. The second uses the comma
// operator: it stores the function pointer, then yields true.
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Camera", [](GameObject& owner) -> Component* { return owner.AddComponent<Camera>(); });
// The scaled mouse position reaches the main camera through this.
const bool inputCameraInstalled = (Input::mainCamera = &Camera::GetMain, true);
}
} // namespace OrvelEngine

// Writes through reflection pass the setter and are clamped like any other.
RTTR_REGISTRATION
{
    using OrvelEngine::Camera;
    rttr::registration::class_<Camera>("Camera").property("orthographicSize", &Camera::orthographicSize,
                                                           &Camera::SetOrthographicSize);
}
