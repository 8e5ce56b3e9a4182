#pragma once
#include <cstdint>

#include "core/SharedPtr.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "editor/core/Window.h"

namespace OrvelEngine
{
class GameObject;
struct EditorCamera;
}

namespace OrvelEditor::Windows
{
// The "Prefab Editor" window and the program's prefab editing. The project view opens a prefab file
// into the prefab under edit; while this window has the focus the hierarchy lists that entity's tree,
// the inspector edits it, the window draws it through the editor's prefab camera into a picture of
// its own, and "Save Prefab" writes it back to the file it came from. The naming popup "Name your
// prefab!" writes a new, empty prefab: one inactive entity of the typed name and no components.
// The picture fills the window; each prefab that comes under edit is framed by the prefab camera once,
// on its first draw, and is then panned (right drag) and zoomed (wheel) from there.
class PrefabView : public Window
{
public:
    PrefabView(const String& title, const bool& open);
    // Deletes the last picture while the OpenGL context exists.
    ~PrefabView() override;

    void Draw() override;

    // The panel had the keyboard focus during its last draw: the editor's camera controls then move
    // the prefab camera instead of the scene camera.
    static bool IsFocused();
    // The project view's naming popup, asked every frame while its request is pending; writes folder
    // (ending in "/") + name + ".prefab" on Return. True once the popup is finished.
    static bool CreatePrefabPopup(const String& folder);
    // Reads the prefab file at path into the prefab under edit, which it will be saved back to;
    // false (and nothing changed) when the file cannot be read or holds no entity.
    static bool Open(const String& path);
    // Writes entity's JSON to path, replacing the file and creating missing folders.
    static void WritePrefab(OrvelEngine::GameObject& entity, const String& path);

    // The world rectangle the entity's tree covers: every RectTransform's four corners and every
    // plain Transform's origin. False when the tree has no Transform at all.
    static bool Bounds(OrvelEngine::GameObject& entity, OrvelEngine::Vector2& min, OrvelEngine::Vector2& max);
    // Points camera at the middle of the entity's tree, unturned and unscaled, with the view size
    // that shows the whole tree with a margin in a picture of the given width / height.
    static void FrameOn(OrvelEngine::EditorCamera& camera, OrvelEngine::GameObject& entity, const float& aspect);
    // Over the picture, right-drag pans and the wheel zooms the prefab camera, as they move the
    // scene camera over the scene's picture; pictureHeight is in pixels.
    void MoveCamera(OrvelEngine::EditorCamera& camera, const int& pictureHeight);

    static inline stde::shared_ptr<OrvelEngine::GameObject> prefab; // under edit; empty until one is opened
    static inline String savePath;                 // where "Save Prefab" writes it; empty until then
    static inline bool focused = false;            // set by every Draw
    static inline bool creating = false;           // this window's naming popup is showing
    static inline char nameBuffer[129] = {};       // this window's naming popup, at most 128 characters
    static inline char projectNameBuffer[129] = {}; // the project view's naming popup, likewise

    uint32_t pictureTexture; // the last picture; kept until the next draw, after ImGui showed it
    uint32_t framebuffer;    // made and deleted within one draw
    uint32_t depthStencil;   // likewise
    // The prefab under edit that the prefab camera was last framed on; another one (or none) is
    // framed at its first draw.
    stde::observer_ptr<OrvelEngine::GameObject> framed;
    bool panning = false; // a right-button drag that began over the picture is under way

private:
    // The modal "Name your prefab!" over buffer, while it shows: Return writes folder + name +
    // ".prefab" and closes it, Cancel or Escape closes it. Returns whether it showed this frame and
    // sets finished when it closed.
    static bool NamingPopup(char (&buffer)[129], const String& folder, bool& finished);
    // The picture of the prefab under edit, over the whole window.
    void DrawPicture();
};
} // namespace OrvelEditor::Windows
