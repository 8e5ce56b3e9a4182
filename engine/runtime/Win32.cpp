#include "engine/runtime/Win32.h"

#include "core/Debug.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/InterruptManager.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/ShaderProgram.h"
#include "platform/Gl.h"
#include "platform/Win32MessagePump.h"

namespace OrvelEngine::Plugins
{
namespace
{
Platform::GlContext glContext;    // the window's OpenGL context; none until CreateGLContext
std::uint32_t shaderProgram = 0;  // built at set-up; drawing is fixed-function, so it is never bound

Platform::Window& TheWindow()
{
    return *Win32::instance->windowOwner;
}

void PressButton(const KeyCode& button, const Platform::LPARAM& lParam)
{
    Win32::UpdateMousePosition(lParam);
    if (button == KeyCode::MouseLeft)
    {
        Input::instance->leftPressPosition = Input::instance->mousePosition;
        Input::instance->leftPressSeen = true;
    }
    Input::SetRawKeyState(button, true);
    if (Win32::instance->cursorInGameView)
        Input::SetKeyState(button, true);
}

void ReleaseButton(const KeyCode& button, const Platform::LPARAM& lParam)
{
    Win32::UpdateMousePosition(lParam);
    Input::SetRawKeyState(button, false);
    Input::SetKeyState(button, false);
}
} // namespace

Win32::Win32()
    : title("Kelvorn Movra"), windowOwner(), window(nullptr), cursorInGameView(true), placement()
{
}

Win32::~Win32() = default;

void Win32::Initialize(const bool& fullscreen, const bool& showCursor, const int& width, const int& height)
{
    Screen& screen = *Screen::instance;
    screen.fullscreen = false;
    Instantiate();
    RegisterWindowClass();
    // After the application's, so a focus change reaches the scene before the window switches.
    InterruptManager::AddFocusLostListener(screen.focusLostListener);
    InterruptManager::AddFocusGainedListener(screen.focusGainedListener);
    screen.size = Vector2Int(width, height);
    ResizeClient(screen.size);
    screen.sizeF = screen.size;
    CreateGLContext();
    screen.fullscreen = fullscreen;
    SetFullscreen(fullscreen, screen.size);
    screen.sizeF = screen.size;
    ShowCursor(showCursor);
}

void Win32::RegisterWindowClass()
{
    // Nothing to register: the window layer's window carries its procedure itself. The thread keeps
    // its normal priority, as raising it needs privileges a game does not have.
    CreateAppWindow();
}

void Win32::CreateAppWindow()
{
    Win32& self = *instance;
    // Created at the smallest size; ResizeClient gives it its real one.
    self.windowOwner = Platform::Window::Create(self.title, 0, 0, &WndProc);
    if (self.windowOwner == nullptr)
        Debug::LogAssert("CreateWindowExW failed");
    self.window = self.windowOwner.get();
    self.windowOwner->Show();
    self.windowOwner->Activate();
    self.placement = self.windowOwner->GetPlacement();
}

void Win32::CreateGLContext()
{
    if (Platform::Window::IsHeadless())
        return;
    switch (glContext.Create(TheWindow()))
    {
    case Platform::GlContext::Result::Created:
        break;
    case Platform::GlContext::Result::CannotCreate:
        Debug::LogAssert("Cannot create OpenGL context");
    case Platform::GlContext::Result::CannotMakeCurrent:
        Debug::LogAssert("Cannot make current");
    }
    glewInit();
    shaderProgram =
        CompileShaderProgram("assets/movra/shaders/defaultVertex.GLSL", "assets/movra/shaders/defaultFragment.GLSL");
}

void Win32::DestroyGLContext()
{
    glContext.Destroy();
}

void Win32::SetFullscreen(const bool& fullscreen, Vector2Int& size)
{
    Win32& self = *instance;
    Platform::Window& window = TheWindow();
    if (fullscreen)
    {
        self.placement = window.GetPlacement();
        window.SetFullscreen(true);
        window.Show();
    }
    else
    {
        window.SetFullscreen(false);
        // Shown and out of the minimised state, at the saved place and size.
        window.Show();
        window.Restore();
        window.SetPlacement(self.placement);
    }
    size = GetClientSize();
}

void Win32::ResizeClient(Vector2Int& size)
{
    Platform::Window& window = TheWindow();
    window.SetClientSize(size.x, size.y);
    size = GetClientSize();
    instance->placement = window.GetPlacement();
}

void Win32::ShowCursor(const bool& show)
{
    Platform::Window::ShowCursor(show);
}

Platform::HWND& Win32::GetHWND()
{
    return instance->window;
}

Vector2Int Win32::GetClientSize()
{
    const Platform::Size size = TheWindow().GetClientSize();
    return Vector2Int(size.width, size.height);
}

Vector2Int Win32::GetLargestClientSize()
{
    const Platform::Size size = TheWindow().GetLargestClientSize();
    return Vector2Int(size.width, size.height);
}

void Win32::BeginFrame()
{
    if (!Platform::GlContext::Exists())
        return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glViewport(0, 0, Screen::GetWidth(), Screen::GetHeight());
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void Win32::SwapBuffers()
{
    if (!Platform::GlContext::Exists())
        return;
    glFlush();
    glContext.SwapBuffers();
}

void Win32::PumpMessages()
{
    // The game loop times this as the profiler's "Input" sample.
    Platform::MSG message;
    while (Platform::PeekMessage(message))
        Platform::DispatchMessage(message);
}

void Win32::WaitForMessages(const int& timeoutMilliseconds)
{
    Platform::WaitMessage(timeoutMilliseconds);
}

bool Win32::IsMinimized()
{
    return instance != nullptr && instance->windowOwner != nullptr && instance->windowOwner->IsMinimized();
}

void Win32::SetVsync(const bool& on)
{
    Platform::GlContext::SetVsync(on);
}

void Win32::UpdateMousePosition(const Platform::LPARAM& lParam)
{
    Win32& self = *instance;
    Input::SetWindowMousePosition(Vector2(static_cast<float>(Platform::SignedLowWord(lParam)),
                                          static_cast<float>(Platform::SignedHighWord(lParam))));
    const Platform::Point cursor = TheWindow().GetCursorPosition();
    int x = cursor.x;
    int y = cursor.y;
    const float width = Screen::GetSize().x;
    const float height = Screen::GetSize().y;
    if (EditorState::enabled)
    {
        // The game view is the scene view's image, centred in the window's image area and showing the
        // whole screen scaled to the image size.
        const int imageWidth = EditorState::imageWidth;
        const int imageHeight = EditorState::imageHeight;
        if (imageWidth <= 0 || imageHeight <= 0)
        {
            // The scene view has not been drawn yet: there is no game view to be over.
            self.cursorInGameView = false;
            return;
        }
        // Over a hidden tab, or under a window, menu or question of the editor, the cursor is theirs.
        if (!EditorHooks::GameViewAt(Vector2(static_cast<float>(x), static_cast<float>(y))))
        {
            self.cursorInGameView = false;
            return;
        }
        const float originX = EditorState::imageAreaOrigin.x + (EditorState::imageAreaWidth - imageWidth) / 2;
        const float originY = EditorState::imageAreaOrigin.y + (EditorState::imageAreaHeight - imageHeight) / 2;
        x = static_cast<int>((static_cast<float>(x) - originX) / static_cast<float>(imageWidth) * width);
        y = static_cast<int>((static_cast<float>(y) - originY) / static_cast<float>(imageHeight) * height);
    }
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // The far edges belong to the view.
    self.cursorInGameView = 0.0f <= fx && fx <= width && 0.0f <= fy && fy <= height;
    if (self.cursorInGameView)
        Input::SetMousePosition(Vector2(fx - width * 0.5f, -(fy - height * 0.5f)));
}

void Win32::OnKillFocus()
{
    if (Application::GetRunInBackground())
        return;
    InterruptManager::instance->focusLost->Invoke();
    TheWindow().Minimize();
}

void Win32::OnSetFocus()
{
    if (Application::GetRunInBackground())
        return;
    InterruptManager::instance->focusGained->Invoke();
    InterruptManager::instance->windowChanged->Invoke();
    TheWindow().Restore();
}

Platform::LRESULT WndProc(Platform::HWND window, Platform::UINT message, Platform::WPARAM wParam,
                          Platform::LPARAM lParam)
{
    using namespace Platform;
    KeyCode key;
    switch (message)
    {
    case WM_CLOSE:
        // Kept open, the window stays; otherwise the system closes it.
        if (!EditorHooks::CloseAllowed())
            return 0;
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        GameLoop::Quit();
        break;
    case WM_QUIT:
        GameLoop::Quit();
        break;
    case WM_SIZE:
        // The window system may carry out a resize or a fullscreen switch only after the call that
        // asked for it has returned: the screen takes the client size the window reports.
        if (wParam != SIZE_MINIMIZED && lParam != 0)
        {
            Screen& screen = *Screen::instance;
            screen.size = Vector2Int(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
            screen.sizeF = screen.size;
        }
        InterruptManager::FireWindowChanged();
        break;
    case WM_SETFOCUS:
        Win32::OnSetFocus();
        break;
    case WM_KILLFOCUS:
        Win32::OnKillFocus();
        break;
    case WM_LBUTTONDOWN:
        PressButton(KeyCode::MouseLeft, lParam);
        break;
    case WM_LBUTTONUP:
        ReleaseButton(KeyCode::MouseLeft, lParam);
        break;
    case WM_RBUTTONDOWN:
        PressButton(KeyCode::MouseRight, lParam);
        break;
    case WM_RBUTTONUP:
        ReleaseButton(KeyCode::MouseRight, lParam);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (VirtualKeyToKeyCode(wParam, key))
        {
            Input::SetRawKeyState(key, true);
            if (Win32::instance->cursorInGameView)
                Input::SetKeyState(key, true);
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (VirtualKeyToKeyCode(wParam, key))
        {
            Input::SetRawKeyState(key, false);
            Input::SetKeyState(key, false);
        }
        break;
    case WM_MOUSEMOVE:
        Win32::UpdateMousePosition(lParam);
        break;
    case WM_MOUSEWHEEL:
    {
        // Routed by where the cursor was at the latest mouse message.
        const float notches = static_cast<float>(SignedHighWord(wParam) / static_cast<double>(WHEEL_DELTA));
        if (Win32::instance->cursorInGameView)
            Input::SetMouseScroll(notches);
        else
            Input::SetGuiMouseScroll(notches);
        break;
    }
    default:
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
} // namespace OrvelEngine::Plugins
