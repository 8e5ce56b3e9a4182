// The editor's own ImGui back end: start-up of the ImGui context, the per-frame input feed from the
// engine's input service, the display size, the fixed-function OpenGL renderer, and the mouse
// controls of the editor cameras.
#include <cstdint>

#include <imgui.h>

#include "editor/core/EditorSystem.h"
#include "editor/windows/PrefabView.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Win32.h"
#include "platform/Clipboard.h"
#include "platform/Gl.h"

namespace OrvelEditor
{
using OrvelEngine::Input;
using OrvelEngine::KeyCode;

namespace
{
constexpr int lastKeyCode = static_cast<int>(KeyCode::Comma); // the highest key code, 102
constexpr float smallestCameraSize = 1.0f;
constexpr float largestCameraSize = 1000000.0f;

// One typed key: the character without and with Shift; 0 types nothing.
struct TypedKey
{
    KeyCode key;
    char plain;
    char shifted;
};

const TypedKey typedKeys[] = {
    {KeyCode::A, 'a', 'A'}, {KeyCode::B, 'b', 'B'}, {KeyCode::C, 'c', 'C'}, {KeyCode::D, 'd', 'D'},
    {KeyCode::E, 'e', 'E'}, {KeyCode::F, 'f', 'F'}, {KeyCode::G, 'g', 'G'}, {KeyCode::H, 'h', 'H'},
    {KeyCode::I, 'i', 'I'}, {KeyCode::J, 'j', 'J'}, {KeyCode::K, 'k', 'K'}, {KeyCode::L, 'l', 'L'},
    {KeyCode::M, 'm', 'M'}, {KeyCode::N, 'n', 'N'}, {KeyCode::O, 'o', 'O'}, {KeyCode::P, 'p', 'P'},
    {KeyCode::Q, 'q', 'Q'}, {KeyCode::R, 'r', 'R'}, {KeyCode::S, 's', 'S'}, {KeyCode::T, 't', 'T'},
    {KeyCode::U, 'u', 'U'}, {KeyCode::V, 'v', 'V'}, {KeyCode::W, 'w', 'W'}, {KeyCode::X, 'x', 'X'},
    {KeyCode::Y, 'y', 'Y'}, {KeyCode::Z, 'z', 'Z'},
    {KeyCode::BackQuote, '`', '~'},
    {KeyCode::Num1, '1', '!'}, {KeyCode::NumPad1, '1', 0},
    {KeyCode::Num2, '2', '@'}, {KeyCode::NumPad2, '2', 0},
    {KeyCode::Num3, '3', '#'}, {KeyCode::NumPad3, '3', 0},
    {KeyCode::Num4, '4', '$'}, {KeyCode::NumPad4, '4', 0},
    {KeyCode::Num5, '5', '%'}, {KeyCode::NumPad5, '5', 0},
    {KeyCode::Num6, '6', '^'}, {KeyCode::NumPad6, '6', 0},
    {KeyCode::Num7, '7', '&'}, {KeyCode::NumPad7, '7', 0},
    {KeyCode::Num8, '8', '*'}, {KeyCode::NumPad8, '8', 0},
    {KeyCode::Num9, '9', '('}, {KeyCode::NumPad9, '9', 0},
    {KeyCode::Num0, '0', ')'}, {KeyCode::NumPad0, '0', 0},
    {KeyCode::Minus, '-', '_'}, {KeyCode::Equal, '=', '+'},
    {KeyCode::LeftBracket, '[', '{'}, {KeyCode::RightBracket, ']', '}'},
    {KeyCode::BackSlash, '\\', '|'}, {KeyCode::SemiColon, ';', ':'}, {KeyCode::Quote, '\'', '"'},
    {KeyCode::Comma, ',', '<'}, {KeyCode::Period, '.', '>'}, {KeyCode::NumPadPeriod, '.', 0},
    {KeyCode::Slash, '/', '?'},
    {KeyCode::Space, ' ', ' '},
    {KeyCode::NumPadDivide, '/', '/'}, {KeyCode::NumPadMultiply, '*', '*'},
    {KeyCode::NumPadMinus, '-', '-'}, {KeyCode::NumPadPlus, '+', '+'},
};

// The character a press types; 0 for a key that types nothing and for a Control shortcut.
char TypedCharacter(const Input::RawPress& press)
{
    if (press.controlled)
        return 0;
    for (const TypedKey& typed : typedKeys)
        if (typed.key == press.key)
            return press.shifted ? typed.shifted : typed.plain;
    return 0;
}

void SetClipboard(void*, const char* text)
{
    Platform::SetClipboardText(text);
}

const char* GetClipboard(void*)
{
    return Platform::GetClipboardText();
}

// ImGui sees only whether a key is down in each frame: a press released within the same frame
// shows as down in it and up in the next, so a quick tap still makes a click.
bool DownForImGui(const KeyCode& key)
{
    return Input::GetRawKey(key) || Input::GetRawKeyDown(key);
}

} // namespace

float EditorSystem::ClampViewSize(const float& size)
{
    return size < smallestCameraSize ? smallestCameraSize : size > largestCameraSize ? largestCameraSize : size;
}

// Each whole notch in makes the view 10% smaller and each whole notch out 10% larger; what is left
// of a fractional delta scales by its share of a notch. The loop stops at either bound, so it ends
// after a few dozen steps whatever the delta.
float EditorSystem::ZoomViewSize(float size, const float& notches)
{
    const float direction = notches > 0.0f ? -1.0f : 1.0f;
    float remaining = notches > 0.0f ? notches : -notches;
    while (remaining >= 1.0f)
    {
        size = ClampViewSize(size + direction * size * 0.1f);
        if (size == smallestCameraSize || size == largestCameraSize)
            return size;
        remaining -= 1.0f;
    }
    return ClampViewSize(size + direction * size * 0.1f * remaining);
}

void EditorSystem::SetUpImGuiBackEnd()
{
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;

    const std::pair<ImGuiKey, KeyCode> keyMap[] = {
        {ImGuiKey_Tab, KeyCode::Tab},         {ImGuiKey_LeftArrow, KeyCode::Left},
        {ImGuiKey_RightArrow, KeyCode::Right}, {ImGuiKey_UpArrow, KeyCode::Up},
        {ImGuiKey_DownArrow, KeyCode::Down},  {ImGuiKey_PageUp, KeyCode::PageUp},
        {ImGuiKey_PageDown, KeyCode::PageDown}, {ImGuiKey_Home, KeyCode::Home},
        {ImGuiKey_End, KeyCode::End},         {ImGuiKey_Insert, KeyCode::Insert},
        {ImGuiKey_Delete, KeyCode::Delete},   {ImGuiKey_Backspace, KeyCode::Back},
        {ImGuiKey_Space, KeyCode::Space},     {ImGuiKey_Enter, KeyCode::Return},
        {ImGuiKey_Escape, KeyCode::Escape},   {ImGuiKey_A, KeyCode::A},
        {ImGuiKey_C, KeyCode::C},             {ImGuiKey_V, KeyCode::V},
        {ImGuiKey_X, KeyCode::X},             {ImGuiKey_Y, KeyCode::Y},
        {ImGuiKey_Z, KeyCode::Z},
    };
    for (const auto& [imguiKey, key] : keyMap)
        io.KeyMap[imguiKey] = static_cast<int>(key);

    io.SetClipboardTextFn = &SetClipboard;
    io.GetClipboardTextFn = &GetClipboard;

    // The atlas builds ImGui's default font; without OpenGL it is built all the same, since every
    // ImGui frame needs it.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    if (!Platform::GlContext::Exists())
        return;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->TexID = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture));

    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void EditorSystem::UpdateInput()
{
    ImGuiIO& io = ImGui::GetIO();
    for (int key = 0; key <= lastKeyCode; ++key)
        io.KeysDown[key] = DownForImGui(static_cast<KeyCode>(key));
    // Control also counts when it was let go within the frame after a key pressed under it.
    bool shortcut = false;
    for (const Input::RawPress& press : Input::instance->rawPresses)
        shortcut = shortcut || press.controlled;
    io.KeyCtrl = shortcut || DownForImGui(KeyCode::LeftControl) || DownForImGui(KeyCode::RightControl);
    io.KeyShift = DownForImGui(KeyCode::LeftShift) || DownForImGui(KeyCode::RightShift);

    const OrvelEngine::Vector2 mouse = Input::GetWindowMousePosition();
    io.MousePos = ImVec2(mouse.x, mouse.y);
    io.MouseDown[0] = DownForImGui(KeyCode::MouseLeft);
    io.MouseDown[1] = DownForImGui(KeyCode::MouseRight);
    io.MouseDown[2] = DownForImGui(KeyCode::MouseMiddle);

    // Typed characters follow key presses alone, in the order they came and with the Shift held at
    // each: a held key types once, caps lock is not looked at.
    for (const Input::RawPress& press : Input::instance->rawPresses)
    {
        const char c = TypedCharacter(press);
        if (c != 0)
            io.AddInputCharacter(static_cast<unsigned int>(static_cast<unsigned char>(c)));
    }

    float wheel = 0.0f;
    if (Input::TryGetGuiMouseScroll(wheel))
        io.MouseWheel = wheel;
}

void EditorSystem::UpdateDisplaySize()
{
    if (OrvelEngine::Plugins::Win32::instance == nullptr)
        return;
    const OrvelEngine::Vector2Int size = OrvelEngine::Plugins::Win32::GetClientSize();
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
}

void EditorSystem::RenderDrawLists(ImDrawData* drawData)
{
    if (drawData == nullptr || !Platform::GlContext::Exists())
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TRANSFORM_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnable(GL_TEXTURE_2D);

    const ImGuiIO& io = ImGui::GetIO();
    const float width = io.DisplaySize.x;
    const float height = io.DisplaySize.y;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    for (int n = 0; n < drawData->CmdListsCount; ++n)
    {
        const ImDrawList* list = drawData->CmdLists[n];
        const unsigned char* vertices = reinterpret_cast<const unsigned char*>(list->VtxBuffer.Data);
        const ImDrawIdx* cursor = list->IdxBuffer.Data;
        glVertexPointer(2, GL_FLOAT, sizeof(ImDrawVert), vertices + IM_OFFSETOF(ImDrawVert, pos));
        glTexCoordPointer(2, GL_FLOAT, sizeof(ImDrawVert), vertices + IM_OFFSETOF(ImDrawVert, uv));
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ImDrawVert), vertices + IM_OFFSETOF(ImDrawVert, col));
        for (const ImDrawCmd& command : list->CmdBuffer)
        {
            if (command.UserCallback != nullptr)
            {
                // The reset marker only asks a back end to restore its own state, which this one
                // never leaves.
                if (command.UserCallback != ImDrawCallback_ResetRenderState)
                    command.UserCallback(list, &command);
            }
            else
            {
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.GetTexID())));
                const ImVec4& clip = command.ClipRect;
                glScissor(static_cast<int>(clip.x), static_cast<int>(height - clip.w), static_cast<int>(clip.z - clip.x),
                          static_cast<int>(clip.w - clip.y));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, cursor);
            }
            cursor += command.ElemCount;
        }
    }

    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

void EditorSystem::UpdateCameraControls()
{
    EditorSystem& self = *instance;
    OrvelEngine::EditorCamera& camera = Windows::PrefabView::IsFocused() ? self.prefabCamera : self.sceneCamera;

    if (self.cameraDragging)
    {
        if (Input::GetKey(KeyCode::MouseRight))
        {
            // The world follows the mouse.
            const OrvelEngine::Vector2 p = Input::GetMousePosition(true);
            camera.position = camera.position - (p - self.lastDragPoint);
            camera.dirty = true;
            self.lastDragPoint = p;
        }
        else
            self.cameraDragging = false;
    }
    // The press only arms the drag; the camera moves from the next frame on.
    if (Input::GetKeyDown(KeyCode::MouseRight))
    {
        self.cameraDragging = true;
        self.lastDragPoint = Input::GetMousePosition(true);
    }

    // The size is not part of the camera's matrix, so a zoom leaves it clean.
    float notches = 0.0f;
    if (Input::TryGetMouseScroll(notches))
        camera.orthographicSize = ZoomViewSize(camera.orthographicSize, notches);
}
} // namespace OrvelEditor
