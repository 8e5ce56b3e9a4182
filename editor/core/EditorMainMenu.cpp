// The editor's main menu bar: File, Edit, View, Windows and Managers, the play controls and Ctrl+S.
#include <cstring>

#include <imgui.h>

#include "core/Debug.h"
#include "editor/core/EditorSystem.h"
#include "editor/core/Undo.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

namespace OrvelEditor
{
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::SceneManagement::SceneManager;

namespace
{
bool ReturnPressed()
{
    return Input::GetRawKeyDown(KeyCode::Return);
}

// The scene-name submenus of File: an example, the name's text field and a confirming button, which
// Return anywhere also presses while the submenu is open.
void SceneNameMenu(const char* label, const char* example, char (&name)[512], const char* button, void (*act)(const char*))
{
    // ImGui allows EndMenu only after BeginMenu returned true, so a closed menu leaves at once;
    // the other menu functions here follow the same pattern.
    if (!ImGui::BeginMenu(label))
        return;
    ImGui::TextUnformatted(example);
    // Because name is a reference to the array, sizeof gives 512; a plain char pointer would give
    // the size of the pointer and cut the text to a few characters.
    ImGui::InputText("##edit", name, sizeof(name));
    if (ImGui::Button(button) || ReturnPressed())
    {
        act(name);
        // A Button, unlike a MenuItem, leaves the menu open when it is clicked, so it is closed by
        // hand.
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndMenu();
}

// Goes through RequestLeave rather than straight to the scene manager, so unsaved edits bring up
// the prompt first.
void LoadScene(const char* name)
{
    EditorSystem::instance->RequestLeave(EditorSystem::Leave::Load, name);
}

void SaveScene(const char* name)
{
    EditorSystem::instance->SaveEditedScene(name);
}

// saveSceneName is shared by Save, Save As.. and Ctrl+S, and WatchEditedScene fills it from the
// scene's file. Text typed into Save As.. therefore changes the target of Save even before its
// button is pressed. Load Scene has a buffer of its own.
void DrawFileMenu(MainMenuState& state)
{
    if (!ImGui::BeginMenu("File"))
        return;
    if (ImGui::MenuItem("New Scene"))
        EditorSystem::instance->RequestLeave(EditorSystem::Leave::New);
    SceneNameMenu("Load Scene", "E.g. scenes/splash(.scene)", state.loadSceneName, "Load", &LoadScene);
    // Rebuilt each frame from the current name: "scenes/splash" gives "Save (scenes/splash)". The
    // local String keeps the characters alive for the MenuItem call.
    const String saveLabel = String("Save (") + state.saveSceneName + ")";
    // ImGui only displays the shortcut text; the key itself is handled at the end of
    // DrawMainMenuBar.
    if (ImGui::MenuItem(saveLabel.c_str(), "Ctrl+S"))
        SaveScene(state.saveSceneName);
    SceneNameMenu("Save As..", "E.g. scenes/sandbox(.scene)", state.saveSceneName, "Save", &SaveScene);
    ImGui::Separator();
    // Unless the scene's own save name is "sandbox" too, this writes a copy and the scene still
    // counts as unsaved.
    if (ImGui::MenuItem("Save as \"sandbox\""))
        SaveScene("sandbox");
    if (ImGui::MenuItem("Load \"sandbox\""))
        LoadScene("sandbox");
    ImGui::Separator();
    if (ImGui::MenuItem("Quit", "Alt+F4"))
        EditorSystem::instance->RequestLeave(EditorSystem::Leave::Quit);
    ImGui::EndMenu();
}

void DrawEditMenu()
{
    if (!ImGui::BeginMenu("Edit"))
        return;
    // The last argument greys the item out while there is no step, so UndoLast is not reached from
    // here with an empty list.
    if (ImGui::MenuItem("Undo", "CTRL+Z", false, Undo::CanUndo()))
        Undo::UndoLast();
    if (ImGui::MenuItem("Redo", "CTRL+Y", false, Undo::CanRedo()))
        Undo::RedoNext();
    ImGui::EndMenu();
}

// The tool number is kept twice: settings holds the one that is ticked here and restored after
// play, transformGizmo the one it works with. Both must change together.
void ToolItem(const char* label, const int& tool, Gizmos& gizmos)
{
    if (ImGui::MenuItem(label, nullptr, gizmos.settings.transformTool == tool))
    {
        gizmos.settings.transformTool = tool;
        gizmos.transformGizmo.tool = tool;
    }
}

// The number serves only to tick the current style; Initialize sets the starting one by hand and
// has to use the same numbering.
void StyleItem(const char* label, const int& style, void (*apply)(ImGuiStyle*), MainMenuState& state)
{
    if (ImGui::MenuItem(label, nullptr, state.style == style))
    {
        state.style = style;
        // Given null, ImGui's style functions write to the style of the current context.
        apply(nullptr);
    }
}

void DrawViewMenu(MainMenuState& state, Gizmos& gizmos)
{
    if (!ImGui::BeginMenu("View"))
        return;
    if (ImGui::MenuItem("Fullscreen", nullptr, OrvelEngine::Screen::IsFullscreen()))
        OrvelEngine::Screen::SetFullscreen(!OrvelEngine::Screen::IsFullscreen());
    if (ImGui::BeginMenu("Gizmos"))
    {
        // These switches are read live by the gizmo queries. Play turns them off and Stop copies
        // the saved set back, so a switch changed during play does not outlast it.
        GizmoSettings& settings = gizmos.settings;
        if (ImGui::MenuItem("Collision", nullptr, settings.collision))
            settings.collision = !settings.collision;
        if (ImGui::MenuItem("AIPathGizmo", nullptr, settings.aiPathGizmo))
            settings.aiPathGizmo = !settings.aiPathGizmo;
        if (ImGui::MenuItem("Implicit Grid", nullptr, settings.implicitGrid))
            settings.implicitGrid = !settings.implicitGrid;
        if (ImGui::BeginMenu("Transform"))
        {
            ToolItem("Translate", 1, gizmos);
            ToolItem("Rotate", 2, gizmos);
            ToolItem("Scale", 3, gizmos);
            ToolItem("None", 0, gizmos);
            ImGui::EndMenu();
        }
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Styles"))
    {
        StyleItem("Classic", 0, &ImGui::StyleColorsClassic, state);
        StyleItem("Dark", 1, &ImGui::StyleColorsDark, state);
        StyleItem("Light", 2, &ImGui::StyleColorsLight, state);
        ImGui::EndMenu();
    }
    ImGui::EndMenu();
}

// One Time Manager value: sent to its service only once an edit of the field is finished.
void TimeField(const char* label, const char* id, float& field, void (*apply)(const float&))
{
    if (!ImGui::BeginMenu(label))
        return;
    // The steps of 0 hide the plus and minus buttons. The value lives in the menu state, since
    // ImGui needs the same variable from frame to frame.
    ImGui::InputFloat(id, &field, 0.0f, 0.0f, "%.3f", 0);
    // Asks about the item drawn just before, so nothing may come between the two calls. Typing
    // 0.02 passes through 0 and 0.0, and these must not reach the time service as real settings.
    if (ImGui::IsItemDeactivatedAfterEdit())
    {
        apply(field);
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndMenu();
}

void DrawManagersMenu(MainMenuState& state)
{
    if (!ImGui::BeginMenu("Managers"))
        return;
    if (ImGui::BeginMenu("Time Manager"))
    {
        using OrvelEngine::Time;
        TimeField("Fixed Timestep", "##FixedDeltaTime", state.fixedTimestepField, &Time::SetFixedTimestep);
        TimeField("Maximum Allowed Timestep", "##MaxDt", state.maximumAllowedTimestepField,
                  &Time::SetMaximumAllowedTimestep);
        TimeField("Time Scale", "##TimeScale", state.timeScaleField, &Time::SetTimeScale);
        TimeField("Maximum Particle Timestep", "##MaxParticleDt", state.maximumParticleTimestepField,
                  &Time::SetMaximumParticleTimestep);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Physics Manager"))
    {
        if (ImGui::BeginMenu("Extrusion Rate"))
        {
            ImGui::InputFloat("##ExtrusionRate", &state.extrusionRateField, 0.0f, 0.0f, "%.3f", 0);
            // Here only the button or Return applies the value; closing the menu in another way
            // leaves the typed number in the field and the physics unchanged.
            if (ImGui::Button("Save") || ReturnPressed())
            {
                OrvelEngine::Physics::SetExtrusionRate(state.extrusionRateField);
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndMenu();
        }
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Player Settings"))
    {
        if (ImGui::BeginMenu("Run In Background"))
        {
            // Read afresh each frame, so the box shows the application's setting. Checkbox flips
            // the local copy on a click and returns true in that frame only.
            bool runInBackground = OrvelEngine::Application::GetRunInBackground();
            if (ImGui::Checkbox("##RunInBg", &runInBackground))
            {
                OrvelEngine::Application::ChangeRunInBackground(runInBackground);
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndMenu();
        }
        ImGui::EndMenu();
    }
    ImGui::EndMenu();
}
} // namespace

// Writes the active scene and then, if that was the edited scene going to its own name, records
// the present undo step as the saved one for HasUnsavedChanges.
void EditorSystem::SaveEditedScene(const char* name)
{
    // An empty name would write a file called ".scene" that no scene name can load.
    if (name[0] == '\0')
    {
        OrvelEngine::Debug::LogError("The scene is not saved: give it a name in File > Save As..");
        return;
    }
    OrvelEngine::SaveActiveScene(name);
    // A save under another name is a copy: with saveSceneName "scenes/splash", writing "sandbox"
    // leaves the edits still missing from scenes/splash. While playing, the active scene is the
    // running clone, so the edited scene must not be marked as saved.
    if (std::strcmp(name, menu.saveSceneName) != 0 || playing)
        return;
    // With an empty undo list the saved step is null. The observer beside it tells when that
    // command has been freed, because a new command could get the same address and pass for the
    // saved one.
    savedStep = Undo::CanUndo() ? Undo::instance->undoList.Last().get() : nullptr;
    savedStepAlive = Undo::CanUndo() ? stde::observer_ptr<Command>(Undo::instance->undoList.Last())
                                     : stde::observer_ptr<Command>();
    unrecordedChange = false;
}

// The common gate for leaving a scene: it acts at once, or stores the request for
// DrawUnsavedChangesPrompt, which calls it again after the user has decided.
void EditorSystem::RequestLeave(const Leave& leave, const String& sceneName)
{
    // While playing, a load replaces the running copy; the edited scene waits aside untouched.
    const bool losesEdits = leave == Leave::Quit ? HasUnsavedChanges() : !playing && HasUnsavedChanges();
    // Quitting in play mode asks as well, because the scene set aside would be lost with the
    // program. With one unsaved edit during play, Load goes ahead but Quit asks.
    if (losesEdits)
    {
        pendingLeave = leave;
        pendingScene = sceneName;
        promptWanted = true;
        return;
    }
    if (leave == Leave::Load)
        SceneManager::ChangeScene(sceneName);
    else if (leave == Leave::New)
        SceneManager::NewScene();
    else if (leave == Leave::Quit)
        OrvelEngine::GameLoop::Quit();
}

// Has to be called each frame while the question is open. The buttons only set decided and
// proceed; the end of the method acts on them, so Cancel means decided without proceed and drops
// the request.
void EditorSystem::DrawUnsavedChangesPrompt()
{
    const char* const title = "Unsaved changes##editor";
    if (promptWanted)
    {
        // ImGui derives a popup's ID from where it is opened. Opening it here, not inside the menu
        // that made the request, gives OpenPopup and BeginPopupModal the same ID.
        ImGui::OpenPopup(title);
        promptWanted = false;
    }
    if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize))
        return;
    const String scene = menu.saveSceneName[0] != '\0' ? String(menu.saveSceneName) : String("The scene");
    ImGui::Text("%s has unsaved changes.", scene.c_str());
    const char* const action = pendingLeave == Leave::Quit ? "quitting" : pendingLeave == Leave::New ? "making a new scene"
                                                                                                     : "loading";
    ImGui::Text("Save them before %s?", action);
    ImGui::Separator();
    // Without a name the Save button is not drawn at all, since SaveEditedScene would refuse;
    // Discard and Cancel remain.
    const bool named = menu.saveSceneName[0] != '\0';
    if (!named)
        ImGui::TextDisabled("No name to save under: use File > Save As.. first.");
    bool decided = false;
    bool proceed = false;
    if (named && ImGui::Button("Save"))
    {
        // What is saved is the edited scene, not a running copy of it.
        if (playing)
            Stop();
        SaveEditedScene(menu.saveSceneName);
        decided = true;
        // Stopping first matters here too: SaveEditedScene leaves the saved marks alone during
        // play, so this would stay false and the request would be dropped.
        proceed = !HasUnsavedChanges();
    }
    ImGui::SameLine();
    if (ImGui::Button("Discard"))
    {
        decided = true;
        proceed = true;
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel") || Input::GetRawKeyDown(KeyCode::Escape))
        decided = true;
    if (decided)
    {
        ImGui::CloseCurrentPopup();
        const Leave leave = pendingLeave;
        pendingLeave = Leave::Nothing;
        if (proceed)
        {
            // Discarded or saved: nothing is left to ask about.
            StartFreshHistory(false);
            // The emptied history makes HasUnsavedChanges false, so this second call carries the
            // request out instead of asking again.
            RequestLeave(leave, pendingScene);
        }
    }
    ImGui::EndPopup();
}

void EditorSystem::DrawMainMenuBar(MainMenuState& state)
{
    if (!ImGui::BeginMainMenuBar())
        return;
    EditorSystem& self = *instance;
    DrawFileMenu(state);
    DrawEditMenu();
    DrawViewMenu(state, self.gizmos);
    self.windows.DrawWindowsMenu();
    DrawManagersMenu(state);
    DrawPlayControls();
    ImGui::EndMainMenuBar();

    // Outside the menus, so the shortcut works while they are closed.
    if (ChordPressed(KeyCode::S))
        self.SaveEditedScene(state.saveSceneName);
}

void EditorSystem::DrawPlayControls()
{
    EditorSystem& self = *instance;
    const bool playOrStop = ChordPressed(KeyCode::P);
    const bool pauseOrContinue = ChordPressed(KeyCode::P, true);
    const bool step = ChordPressed(KeyCode::P, false, true);

    // A kept scene means play mode, paused or not; without one, Play is the only control.
    if (self.keptScene == nullptr)
    {
        // The button stands first in the condition because || would otherwise skip drawing it in a
        // frame where the chord is pressed. The same holds for the buttons below.
        if (ImGui::Button("Play (Ctrl+P)") || playOrStop)
            self.Play();
        // Without this return, the Ctrl+P that has just started play would still be true for the
        // Stop test below and end it in the same frame.
        return;
    }
    if (ImGui::Button("Stop (Ctrl+P)") || playOrStop)
    {
        // Stopped: the pause and step buttons belong to play mode.
        self.Stop();
        return;
    }
    if (self.paused)
    {
        if (ImGui::Button("Continue (Ctrl+Shift+P)") || pauseOrContinue)
            self.Continue();
        if (ImGui::Button("Step (Ctrl+Alt+P)") || step)
            self.Step();
    }
    else if (ImGui::Button("Pause (Ctrl+Shift+P)") || pauseOrContinue)
        self.Pause();
}
} // namespace OrvelEditor
