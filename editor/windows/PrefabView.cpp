/*
 * Keeps one prefab tree in static state, draws it off screen and shows the result as an ImGui
 * image. Open replaces the tree and its save path together; the next picture drawn finds that
 * framed points at another object and calls FrameOn once. Draw works in a set order: focus, camera
 * input, the options popup, handing the tree to the hierarchy, then DrawPicture, so the picture
 * already shows this frame's camera movement. Both naming popups run through NamingPopup but type
 * into separate buffers.
 */
#include "editor/windows/PrefabView.h"

#include <imgui.h>

#include <algorithm>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "core/ObjectPool.h"
#include "core/Serializer.h"
#include "editor/core/Dock.h"
#include "editor/core/EditorSystem.h"
#include "editor/windows/Hierarchy.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/RectTransform.h"
#include "platform/Gl.h"

namespace OrvelEditor::Windows
{
using OrvelEngine::GameObject;
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::Matrix3x3;
using OrvelEngine::Vector2;

namespace
{
// ImGui identifies a popup by this string, so OpenPopup and BeginPopupModal must be given the same
// one.
const char* const namingPopup = "Name your prefab!";

const char* const optionsPopup = "Prefab Options";

// A framed prefab spans this share of the picture's height or width, whichever it reaches first.
constexpr float framedShare = 0.8f;

// Widens min and max over entity and then its children, depth first. The first point sets both and
// turns found on, so callers need not prepare the two vectors. An unturned 4 by 2 rectangle
// centred on the origin gives (-2, -1) and (2, 1).
void Extend(GameObject& entity, bool& found, Vector2& min, Vector2& max)
{
    OrvelEngine::Transform* transform = entity.transform();
    if (transform != nullptr)
    {
        const Matrix3x3 toWorld = transform->GetLocalToWorldMatrix();
        const auto* rect = dynamic_cast<const OrvelEngine::UI::RectTransform*>(transform);
        // A plain Transform gets half sizes of zero, so its four corners fall together on its
        // origin and one loop serves both kinds.
        const float hw = rect != nullptr ? rect->GetWidth() * 0.5f : 0.0f;
        const float hh = rect != nullptr ? rect->GetHeight() * 0.5f : 0.0f;
        for (const Vector2& corner : {Vector2(-hw, -hh), Vector2(hw, -hh), Vector2(-hw, hh), Vector2(hw, hh)})
        {
            const Vector2 p = toWorld.MultiplyPoint(corner);
            min = found ? Vector2(std::min(min.x, p.x), std::min(min.y, p.y)) : p;
            max = found ? Vector2(std::max(max.x, p.x), std::max(max.y, p.y)) : p;
            found = true;
        }
    }
    // Children are visited even when the entity itself has no Transform and added no point.
    for (const stde::shared_ptr<GameObject>& child : entity.children)
        Extend(*child, found, min, max);
}
} // namespace

PrefabView::PrefabView(const String& title, const bool& open)
    : Window(title, open), pictureTexture(0), framebuffer(0), depthStencil(0)
{
}

PrefabView::~PrefabView()
{
    // The editor goes at the program's end, and the prefab under edit with it.
    prefab.reset();
    // These members are static, so they would otherwise keep their values after the window is
    // gone.
    savePath.clear();
    focused = false;
    creating = false;
    if (pictureTexture != 0 && Platform::GlContext::Exists())
        glDeleteTextures(1, &pictureTexture);
}

bool PrefabView::IsFocused()
{
    return focused;
}

void PrefabView::WritePrefab(GameObject& entity, const String& path)
{
    File::WriteAllText(path, OrvelEngine::PrefabFileText(entity));
}

// Reads into a local and assigns the statics only at the end, so each early return leaves the
// previous prefab and its path in place.
bool PrefabView::Open(const String& path)
{
    String text;
    if (!File::TryReadAllText(path, text))
        return false;
    stde::shared_ptr<GameObject> read;
    try
    {
        const rapidjson::Document document = JsonParse(text);
        if (!OrvelEngine::GameObjectTreeFits(document))
        {
            OrvelEngine::Debug::LogError("Prefab: " + path + ": " + OrvelEngine::GameObjectTreeTooDeep);
            return false;
        }
        // This has to be a named object: it then lives to the end of the try block and spans the
        // read below, where a temporary would be gone at once.
        const Serializer::FileReport report(path);
        read = OrvelEngine::ReadGameObject(document);
    }
    catch (...)
    {
        OrvelEngine::Debug::LogError("Prefab: " + path + " is not valid JSON");
        return false;
    }
    if (read == nullptr)
        return false;
    prefab = read;
    savePath = path;
    return true;
}

bool PrefabView::Bounds(GameObject& entity, Vector2& min, Vector2& max)
{
    bool found = false;
    Extend(entity, found, min, max);
    return found;
}

void PrefabView::FrameOn(OrvelEngine::EditorCamera& camera, GameObject& entity, const float& aspect)
{
    Vector2 min;
    Vector2 max;
    const bool found = Bounds(entity, min, max);
    // With no point found, min and max hold nothing to average, so the camera goes to the origin.
    camera.position = found ? (min + max) * 0.5f : Vector2(0.0f, 0.0f);
    camera.rotation = 0.0f;
    camera.scale = Vector2(1.0f, 1.0f);
    camera.dirty = true;
    const float width = max.x - min.x;
    const float height = max.y - min.y;
    // A tree of points alone has no size to fill the picture with: the default view shows it.
    if (!found || (width <= 0.0f && height <= 0.0f) || aspect <= 0.0f)
    {
        camera.orthographicSize = OrvelEngine::EditorCamera().orthographicSize;
        return;
    }
    // The view size is half the visible height, so the width is first turned into the height it
    // needs. A 16 by 8 tree at aspect 2 needs max(8, 16 / 2) = 8, half of which is 4, and 4 / 0.8
    // gives 5 before clamping: the tree then fills 8 of 10 visible units.
    camera.orthographicSize = EditorSystem::ClampViewSize(std::max(height, width / aspect) * 0.5f / framedShare);
}

void PrefabView::MoveCamera(OrvelEngine::EditorCamera& camera, const int& pictureHeight)
{
    const ImGuiIO& io = ImGui::GetIO();
    const bool over = ImGui::IsWindowHovered();
    // A pan starts only with a press over the window, but lasts until the button is up, even when
    // the mouse leaves the window meanwhile.
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Right))
        panning = false;
    else if (over && ImGui::IsMouseClicked(ImGuiMouseButton_Right))
        panning = true;
    // The world follows the mouse: a pixel of the picture is this many world units.
    if (panning && pictureHeight > 0 && (io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f))
    {
        // The picture's height spans twice the view size: at size 5 and 500 pixels, one pixel is
        // 0.02 units.
        const float unitsPerPixel = camera.orthographicSize * 2.0f / static_cast<float>(pictureHeight);
        // Mouse y grows downwards and world y upwards, hence the negated y. The camera moves
        // against the mouse: dragging 10 pixels right at 0.02 units each shifts it 0.2 to the
        // left.
        camera.position = camera.position - Vector2(io.MouseDelta.x, -io.MouseDelta.y) * unitsPerPixel;
        camera.dirty = true;
    }
    // DrawPicture reads the view size afresh, so the zoom shows in this frame's picture.
    if (over && io.MouseWheel != 0.0f)
        camera.orthographicSize = EditorSystem::ZoomViewSize(camera.orthographicSize, io.MouseWheel);
}

bool PrefabView::NamingPopup(char (&buffer)[129], const String& folder, bool& finished)
{
    finished = false;
    ImGui::SetNextWindowSize(ImVec2(280, 100), ImGuiCond_Once);
    ImGui::OpenPopup(namingPopup);
    if (!ImGui::BeginPopupModal(namingPopup))
        return false;
    ImGui::TextUnformatted("Prefab Name (Max 128 Characters)");
    ImGui::Separator();
    // The name is typed at once, without a click into the field first.
    if (ImGui::IsWindowAppearing())
        ImGui::SetKeyboardFocusHere();
    // The parameter is a reference to the array, so sizeof gives the full 129 bytes: 128 for the
    // text and one for the terminator.
    ImGui::InputText("Prefab Name", buffer, sizeof buffer);
    if (Input::GetRawKeyDown(KeyCode::Return))
    {
        // The new prefab is one inactive entity of the typed name, with nothing on it.
        stde::shared_ptr<GameObject> created(new GameObject(String(buffer), false));
        if (created != nullptr)
            WritePrefab(*created, folder + buffer + ".prefab");
        // Only Return empties the buffer; after a cancel the typed text is still there when the
        // popup next opens.
        buffer[0] = '\0';
        finished = true;
    }
    else if (ImGui::Button("Cancel") || Input::GetRawKeyDown(KeyCode::Escape))
        finished = true;
    if (finished)
        ImGui::CloseCurrentPopup();
    // Needed after each BeginPopupModal that returned true, including the frame that closes the
    // popup.
    ImGui::EndPopup();
    return true;
}

bool PrefabView::CreatePrefabPopup(const String& folder)
{
    bool finished = false;
    // Whether the popup showed is dropped here; the caller only needs to know when to stop asking.
    NamingPopup(projectNameBuffer, folder, finished);
    return finished;
}

void PrefabView::Draw()
{
    // Cleared first, so the window counts as unfocused when BeginDock returns false.
    focused = false;
    if (BeginDock(title.c_str(), &open, 0))
    {
        focused = ImGui::IsWindowFocused(ImGuiFocusedFlags_ChildWindows);
        OrvelEngine::EditorCamera* camera = EditorSystem::GetPrefabCamera();
        // DrawPicture uses this same window height, which keeps the pan in step with the picture.
        if (camera != nullptr)
            MoveCamera(*camera, static_cast<int>(ImGui::GetWindowSize().y));
        // A right click opens the options; a right drag pans instead.
        const ImGuiIO& io = ImGui::GetIO();
        // ImGui keeps the farthest distance from the press point, squared, so the threshold is
        // squared too. With a threshold of 6, a value of 36 is a drag even if the mouse came back
        // to where it started.
        const bool dragged = io.MouseDragMaxDistanceSqr[ImGuiMouseButton_Right] >= io.MouseDragThreshold * io.MouseDragThreshold;
        if (ImGui::IsMouseReleased(ImGuiMouseButton_Right) && !dragged &&
            ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByPopup))
            ImGui::OpenPopup(optionsPopup);
        if (ImGui::BeginPopup(optionsPopup))
        {
            ImGui::MenuItem("Prefab Options", nullptr, false, false);
            ImGui::Separator();
            // The button is true for one frame only; creating keeps the naming popup going on the
            // frames after it.
            if (ImGui::Button("Create Prefab") || creating)
            {
                bool finished = false;
                // The call on the left of && runs first, so finished already holds its answer when
                // it is read.
                creating = NamingPopup(nameBuffer, "assets/prefabs/", finished) && !finished;
            }
            if (ImGui::Button("Save Prefab") && !savePath.empty() && prefab != nullptr)
                WritePrefab(*prefab, savePath);
            ImGui::EndPopup();
        }
        // Repeated on each focused draw, so a newly opened prefab reaches the hierarchy without
        // Open having to tell it.
        if (focused && prefab != nullptr && EditorSystem::instance != nullptr &&
            EditorSystem::instance->windows.hierarchy != nullptr)
            EditorSystem::instance->windows.hierarchy->SetRoot(stde::observer_ptr<GameObject>(prefab));
        DrawPicture();
    }
    EndDock();
}

void PrefabView::DrawPicture()
{
    if (!Platform::GlContext::Exists())
        return;
    // OpenGL ignores the name 0, so the first draw needs no check. Zeroing the name afterwards
    // keeps the early returns below from leaving a deleted texture for the destructor to delete
    // again.
    glDeleteTextures(1, &pictureTexture);
    pictureTexture = 0;
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 area = ImGui::GetWindowSize();
    const int w = static_cast<int>(area.x);
    const int h = static_cast<int>(area.y);
    // An entity without a Transform (a new, empty prefab) has nothing to draw.
    if (prefab == nullptr || prefab->transform() == nullptr || w <= 0 || h <= 0)
        return;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    OrvelEngine::EditorCamera* camera = EditorSystem::GetPrefabCamera();
    // framed does not own the prefab. The expiry test covers a new prefab that happens to be
    // allocated at the old one's address, which comparing pointers alone would miss.
    if (camera != nullptr && (framed.expired() || framed.get() != prefab.get()))
    {
        FrameOn(*camera, *prefab, aspect);
        framed = stde::observer_ptr<GameObject>(prefab);
    }

    OrvelEngine::Draw::Flush(); // what was drawn before goes to the window
    glViewport(0, 0, w, h);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenTextures(1, &pictureTexture);
    glBindTexture(GL_TEXTURE_2D, pictureTexture);
    // The null data only reserves storage; the clear and the prefab's drawing fill it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture lacks; without this line it
    // would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTexture, 0);
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    // Depth and stencil share one buffer, of the same size as the picture.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The engine projects for the screen's shape and the scene's view size; the picture has its own
    // shape and the prefab camera's size, so the difference goes first on the matrix stack.
    const float viewSize = camera != nullptr ? camera->orthographicSize : OrvelEngine::EditorCamera().orthographicSize;
    // At aspect 2 and view size 5, x = 10 and y = 5 both land on 1, the edge of clip space.
    const Matrix3x3 projection = Matrix3x3::CreateScale(Vector2(1.0f / (aspect * viewSize), 1.0f / viewSize));
    // Once the engine's projection is applied in front of this, it cancels against its inverse and
    // only the picture's projection is left.
    OrvelEngine::MatrixStack::Push(OrvelEngine::Draw::GetProjectionMatrix().Inverse() * projection);
    if (camera != nullptr)
        camera->PushView();
    prefab->Render();
    // Undone in the reverse order of the pushes, since the view was put on top of the projection.
    if (camera != nullptr)
        camera->PopView();
    OrvelEngine::MatrixStack::Pop();
    OrvelEngine::Draw::Flush(); // the prefab's meshes go to its picture

    // Deleting the framebuffer leaves its attached texture alive, and the image added below still
    // needs it.
    glDeleteRenderbuffers(1, &depthStencil);
    glDeleteFramebuffers(1, &framebuffer);
    depthStencil = 0;
    framebuffer = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Undoes the picture-sized viewport set above, so later drawing covers the whole screen again.
    glViewport(0, 0, OrvelEngine::Screen::GetWidth(), OrvelEngine::Screen::GetHeight());

    // The picture's rows run bottom-up, so v is flipped to show it upright.
    ImGui::GetWindowDrawList()->AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(pictureTexture)), at,
                                         ImVec2(at.x + static_cast<float>(w), at.y + static_cast<float>(h)),
                                         ImVec2(0, 1), ImVec2(1, 0), IM_COL32(255, 255, 255, 255));
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::PrefabView, 1);
