#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/KeyCode.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlerInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/scene/SceneFixture.h"

namespace PointerTests
{
using OrvelEngine::Component;
using OrvelEngine::GameObject;
using OrvelEngine::Vector2;
using OrvelEngine::EventSystems::EventSystem;
using OrvelEngine::EventSystems::PointerEventData;

// Every pointer call of every PointerProbe, in call order, as "<object>.<call>".
inline std::vector<std::string>& PointerLog()
{
    static std::vector<std::string> log;
    return log;
}

// A component with all five pointer handlers; each call is logged, and a probe may take the event.
class PointerProbe : public Component,
                     public OrvelEngine::EventSystems::IPointerClickHandler,
                     public OrvelEngine::EventSystems::IPointerDownHandler,
                     public OrvelEngine::EventSystems::IPointerUpHandler,
                     public OrvelEngine::EventSystems::IPointerEnterHandler,
                     public OrvelEngine::EventSystems::IPointerExitHandler
{
public:
    explicit PointerProbe(GameObject* owner) : Component(owner) {}

    void OnPointerClick(PointerEventData& e) override { Record("Click", e); }
    void OnPointerDown(PointerEventData& e) override { Record("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Record("Up", e); }
    void OnPointerEnter(PointerEventData& e) override { Record("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Record("Exit", e); }

    stde::shared_ptr<Component> Clone(GameObject&) override { return stde::shared_ptr<Component>(); }

    bool takesEvents = false; // marks every event it receives used

private:
    void Record(const char* call, PointerEventData& e)
    {
        PointerLog().push_back(gameObject->name() + "." + call + (e.used ? "(used)" : ""));
        if (takesEvents)
            e.used = true;
    }
};

// The scene fixture with the input, the screen and a camera that make one scaled mouse unit one view
// unit (orthographic size 450 on a 900 pixel high view), and the event system. Frame runs what the
// game loop and the update pass do for the pointer.
class PointerFixture : public SceneTests::SceneFixture
{
protected:
    PointerFixture() : previousMainCamera(OrvelEngine::Input::mainCamera)
    {
        OrvelEngine::EditorState::Reset();
        OrvelEngine::Time::Instantiate();
        OrvelEngine::Input::Instantiate();
        OrvelEngine::Screen::Instantiate();
        OrvelEngine::Screen::instance->size = OrvelEngine::Vector2Int(1600, 900);
        EventSystem::Instantiate();
        cameraHolder = stde::shared_ptr<GameObject>(new GameObject("Main Camera", true));
        camera() = cameraHolder->AddComponent<OrvelEngine::Camera>();
        camera()->SetOrthographicSize(450.0f);
        OrvelEngine::Input::mainCamera = []() { return camera(); };
        PointerLog().clear();
    }

    ~PointerFixture() override
    {
        OrvelEngine::Input::mainCamera = previousMainCamera;
        camera() = nullptr;
        cameraHolder.reset();
        EventSystem::Destroy();
        OrvelEngine::Screen::Destroy();
        OrvelEngine::Input::Destroy();
        OrvelEngine::Time::Destroy();
        PointerLog().clear();
    }

    static OrvelEngine::Camera*& camera()
    {
        static OrvelEngine::Camera* main = nullptr;
        return main;
    }

    // A root (or a child of parent) with a width x height rect transform at position and a text as its
    // graphic, a raycast target unless said otherwise.
    static GameObject* Widget(const char* name, Vector2 position, float width, float height,
                              GameObject* parent = nullptr, bool raycastTarget = true)
    {
        GameObject* go = parent != nullptr ? Child(parent, name) : Root(name);
        OrvelEngine::UI::RectTransform* rect = go->AddComponent<OrvelEngine::UI::RectTransform>();
        rect->width = width;
        rect->height = height;
        rect->SetLocalPosition(position);
        go->AddComponent<OrvelEngine::UI::Text>()->raycastTarget = raycastTarget;
        return go;
    }

    // A pointer probe attached to go.
    static PointerProbe* Probe(GameObject* go)
    {
        stde::shared_ptr<PointerProbe> probe(new PointerProbe(go));
        go->AttachComponent(probe);
        return probe.get();
    }

    // One frame of the pointer with the mouse at position and the left button held or not: the frame
    // opens, the lists synchronise, and the update pass walks the pointer targets.
    static void Frame(Vector2 position, bool held)
    {
        OrvelEngine::Input::SetMousePosition(position);
        OrvelEngine::Input::SetKeyState(OrvelEngine::KeyCode::MouseLeft, held);
        EventSystem::NewFrame();
        OrvelEngine::FrameUpdater::SyncScene();
        OrvelEngine::FrameUpdater::UpdatePass();
    }

    // The pointer calls so far, emptied.
    static std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls = PointerLog();
        PointerLog().clear();
        return calls;
    }

    // The names of the hovered chain, hovered object first.
    static std::vector<std::string> Chain()
    {
        std::vector<std::string> names;
        for (const stde::observer_ptr<OrvelEngine::Transform>& t : EventSystem::instance->hoveredChain)
            names.push_back(t.expired() ? "<dead>" : t->gameObject->name());
        return names;
    }

private:
    OrvelEngine::Camera* (*previousMainCamera)();
    stde::shared_ptr<GameObject> cameraHolder;
};
} // namespace PointerTests
