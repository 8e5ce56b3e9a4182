#pragma once
#include "core/List.h"
#include "core/SharedPtr.h"

namespace OrvelEditor
{
class Window;
namespace Windows
{
class Console;
class SceneView;
class Hierarchy;
class About;
class Profiler;
class ProjectView;
class Inspector;
class PrefabView;
class TilePalette;
class AnimationEditor;
class SpriteAnimationEditor;
class AnimatorEditor;
class History;
} // namespace Windows

// The editor's thirteen windows, created once at start-up, drawn every frame inside the full-screen
// host window "EditorSystemDock", and shown or hidden through the "Windows" menu.
//
// A window's ImGui name is its title, "##" and its creation number, and the layout file finds a
// docked window again by that name: the creation order must never change.
struct EditorWindowSet
{
    EditorWindowSet() = default;
    // Shuts the docking layer down first, then returns every window to its pool.
    ~EditorWindowSet();
    EditorWindowSet(const EditorWindowSet&) = delete;
    EditorWindowSet& operator=(const EditorWindowSet&) = delete;

    // Registers the dock settings handler and creates the thirteen windows; the profiler averages
    // over profilerSMA frames. Called once, after the ImGui context exists.
    void Create(const int& profilerSMA);
    // The host window with the dockspace and every open window, then the ImGui demo when shown.
    void Draw();
    // The layout of a host dockspace that has none (no settings file, or one without a layout):
    // the Hierarchy left, the Scene in the middle with the Project view and the Console as tabs
    // below it, the Inspector right. The Project view is opened for it, and windows opened later
    // become tabs beside the Scene.
    void DockDefaultLayout();
    // Each live window in creation order; entries whose window is gone are dropped.
    void DrawWindows();
    // The "Windows" menu of the main menu bar.
    void DrawWindowsMenu();
    // Opens window and makes its tab the one its group shows (a window opened anew joins a group
    // shown).
    static void Show(Window& window);

    int counter = -1; // the number of the last window created
    System::Collections::Generic::List<stde::observer_ptr<Window>> windows; // draw order: creation order
    stde::shared_ptr<Windows::SceneView> sceneView;
    stde::shared_ptr<Windows::Hierarchy> hierarchy;
    stde::shared_ptr<Windows::About> about;
    stde::shared_ptr<Windows::Profiler> profiler;
    stde::shared_ptr<Windows::Inspector> inspector;
    stde::shared_ptr<Windows::PrefabView> prefabView;
    stde::shared_ptr<Windows::AnimationEditor> animationEditor;
    stde::shared_ptr<Windows::SpriteAnimationEditor> spriteAnimationEditor;
    stde::shared_ptr<Windows::AnimatorEditor> animatorEditor;
    stde::shared_ptr<Windows::ProjectView> projectView;
    stde::shared_ptr<Windows::TilePalette> tilePalette;
    stde::shared_ptr<Windows::Console> console;
    stde::shared_ptr<Windows::History> history;
    bool showDemo = false; // the ImGui demo window is shown

private:
    // A window of kind T from its pool of one, titled title + "##" + its creation number and listed
    // for drawing; null (and no number used) when the pool has no free slot.
    template <class T>
    stde::shared_ptr<T> CreateWindow(const char* title, const bool& open);
};
} // namespace OrvelEditor
