/*
 * Creates the editor's windows in a fixed order, draws them every frame inside one full-screen
 * host window, and opens or hides them through a menu. Create fills two views of the same windows:
 * typed pointers that own them, and a list of observers that gives the drawing order. Draw opens
 * the host, lets an empty dockspace take the default layout, then draws the listed windows before
 * the dockspace is closed. The menu works only on each window's open flag, while Show also brings
 * the window's docked tab forward.
 */
#include "editor/core/EditorWindowSet.h"

#include <string>

#include <imgui.h>

#include "core/ObjectPool.h"
#include "editor/core/Dock.h"
#include "editor/core/Window.h"
#include "editor/windows/About.h"
#include "editor/windows/AnimationEditor.h"
#include "editor/windows/AnimatorEditor.h"
#include "editor/windows/Console.h"
#include "editor/windows/Hierarchy.h"
#include "editor/windows/History.h"
#include "editor/windows/Inspector.h"
#include "editor/windows/PrefabView.h"
#include "editor/windows/Profiler.h"
#include "editor/windows/ProjectView.h"
#include "editor/windows/SceneView.h"
#include "editor/windows/SpriteAnimationEditor.h"
#include "editor/windows/TilePalette.h"

namespace OrvelEditor
{
namespace
{
// Also the key into Dockspaces() and part of each panel label, so the Begin call, the default
// layout and Show must all use this one string.
constexpr const char* hostName = "EditorSystemDock"; // the full-screen window that holds the dockspace

// A Windows menu entry that shows the window as selected while it is open and toggles it.
template <class T>
void ToggleItem(const char* label, const stde::shared_ptr<T>& window)
{
    // A window that could not be created has a null pointer and gets no menu entry.
    if (window == nullptr)
        return;
    if (ImGui::MenuItem(label, nullptr, window->open))
        window->open = !window->open;
}
} // namespace

EditorWindowSet::~EditorWindowSet()
{
    ShutdownDock();
    // The explicit resets release the Scene first and the History last; implicit destruction would
    // go the other way, in reverse order of declaration.
    sceneView.reset();
    hierarchy.reset();
    about.reset();
    profiler.reset();
    inspector.reset();
    prefabView.reset();
    animationEditor.reset();
    spriteAnimationEditor.reset();
    animatorEditor.reset();
    projectView.reset();
    tilePalette.reset();
    console.reset();
    history.reset();
}

template <class T>
stde::shared_ptr<T> EditorWindowSet::CreateWindow(const char* title, const bool& open)
{
    // The number is only claimed once the window exists. The counter starts at -1, so the first
    // window is "Console##0"; if the Scene then failed, the Hierarchy would become "Hierarchy##1"
    // instead of "Hierarchy##2".
    const int number = counter + 1;
    const String name = String(title) + "##" + std::to_string(number);
    stde::shared_ptr<T> window = ObjectPool<T>::Create(name, open);
    if (window == nullptr)
        return window;
    counter = number;
    // The list only observes: the member that receives the returned pointer keeps the window
    // alive.
    windows.Add(stde::observer_ptr<Window>(window));
    return window;
}

void EditorWindowSet::Create(const int& profilerSMA)
{
    using namespace Windows;
    // ImGui reads its settings file in its first NewFrame, so the handler has to be known before
    // then.
    RegisterDockSettingsHandler();
    // With every creation succeeding, the numbers run from Console##0 to History##12. A new window
    // belongs after the last one, since inserting it earlier would rename all that follow.
    console = CreateWindow<Console>("Console", true);
    sceneView = CreateWindow<SceneView>("Scene", true);
    hierarchy = CreateWindow<Hierarchy>("Hierarchy", true);
    about = CreateWindow<About>("About OrvelEngine", false);
    profiler = CreateWindow<Profiler>("Profiler", false);
    projectView = CreateWindow<ProjectView>("Project", false);
    inspector = CreateWindow<Inspector>("Inspector", true);
    prefabView = CreateWindow<PrefabView>("Prefab Editor", false);
    tilePalette = CreateWindow<TilePalette>("Tilemap Palette", false);
    animationEditor = CreateWindow<AnimationEditor>("Animation", false);
    spriteAnimationEditor = CreateWindow<SpriteAnimationEditor>("Sprite Animation", false);
    animatorEditor = CreateWindow<AnimatorEditor>("Animator", false);
    history = CreateWindow<History>("History", false);
    if (profiler != nullptr)
        profiler->Init(profilerSMA);
}

void EditorWindowSet::Draw()
{
    const ImGuiIO& io = ImGui::GetIO();
    // Set on every frame, so the host follows a resized display.
    ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always, ImVec2(0.0f, 0.0f));
    // The menu-bar flag only moves the content, and so the dockspace, below the main menu bar.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (ImGui::Begin(hostName, nullptr, flags))
    {
        BeginDockspace();
        DockDefaultLayout();
        DrawWindows();
        EndDockspace();
    }
    // ImGui wants End for every Begin, even when Begin returned false.
    ImGui::End();
    // The demo's own close button clears showDemo through the pointer, which keeps the menu entry
    // in step.
    if (showDemo)
        ImGui::ShowDemoWindow(&showDemo);
}

void EditorWindowSet::DockDefaultLayout()
{
    // Checked every frame, but passed only while the dockspace has no node at all, so a loaded or
    // rearranged layout is left alone.
    auto found = Dockspaces().find(hostName);
    if (found == Dockspaces().end() || !found->second.nodes.empty())
        return;
    // Tested before anything is docked, because the later panels are placed relative to the
    // earlier ones and a missing window would leave half a layout.
    if (sceneView == nullptr || hierarchy == nullptr || inspector == nullptr || projectView == nullptr ||
        console == nullptr)
        return;
    Dockspace& dockspace = found->second;
    auto dock = [&dockspace](const Window& window, DockNode* target, int slot, float share) {
        return dockspace.DockPanel(PanelLabel(window.title.c_str(), hostName), target, slot, share);
    };
    // The Scene goes in first, without a target, and its node anchors the Hierarchy, the Inspector
    // and the Project view; the Console then joins the Project view's node as a tab.
    DockNode* scene = dock(*sceneView, nullptr, DropSlot_Tab, 1.0f);
    dock(*hierarchy, scene, DropSlot_Left, 0.2f);
    dock(*inspector, scene, DropSlot_Right, 0.3f);
    DockNode* project = dock(*projectView, scene, DropSlot_Bottom, 0.3f);
    dock(*console, project, DropSlot_Tab, 0.0f);
    // The Console was docked into this group last, so the Project view is made the visible tab
    // explicitly; it was also created closed and has to be opened.
    project->Activate();
    projectView->open = true;
    // Windows opened later join the scene's group, the largest area.
    dockspace.nextParent = scene;
}

void EditorWindowSet::Show(Window& window)
{
    // Set before the dock lookup, so a window that is not docked is still opened.
    window.open = true;
    auto found = Dockspaces().find(hostName);
    if (found == Dockspaces().end())
        return;
    const std::string label = PanelLabel(window.title.c_str(), hostName);
    for (DockNode* node : found->second.nodes)
        if (node->label == label)
            node->Activate();
}

void EditorWindowSet::DrawWindows()
{
    if (windows.Count() == 0)
        return;
    System::Collections::Generic::List<stde::observer_ptr<Window>> live;
    // Walks a copy: the list is rebuilt below, without the windows that are gone.
    const System::Collections::Generic::List<stde::observer_ptr<Window>> snapshot = windows;
    for (const stde::observer_ptr<Window>& entry : snapshot)
    {
        // The locked pointer keeps the window alive until its Draw returns.
        if (stde::shared_ptr<Window> window = entry.lock())
        {
            window->Draw();
            live.Add(entry);
        }
    }
    // Equal counts mean that no entry was dropped, and the list stays untouched.
    if (live.Count() != windows.Count())
        windows = live;
}

void EditorWindowSet::DrawWindowsMenu()
{
    // EndMenu may only follow a BeginMenu that returned true, hence the early return.
    if (!ImGui::BeginMenu("Windows"))
        return;
    ToggleItem("Inspector", inspector);
    ToggleItem("Hierarchy", hierarchy);
    ToggleItem("Scene View", sceneView);
    ToggleItem("Prefab Editor", prefabView);
    if (ImGui::BeginMenu("Animation"))
    {
        ToggleItem("Animation", animationEditor);
        ToggleItem("Sprite Animation Editor", spriteAnimationEditor);
        ToggleItem("Animator", animatorEditor);
        ImGui::EndMenu();
    }
    ToggleItem("Profiler", profiler);
    ToggleItem("About", about);
    ToggleItem("Project", projectView);
    ToggleItem("Tilemap Palette", tilePalette);
    ToggleItem("Console", console);
    ToggleItem("History", history);
    ImGui::Separator();
    if (ImGui::MenuItem("ImGui Demo", nullptr, showDemo))
        showDemo = !showDemo;
    ImGui::EndMenu();
}
} // namespace OrvelEditor
