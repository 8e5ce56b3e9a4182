#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/File.h"
#include "engine/runtime/ShaderProgram.h"
#include "platform/Gl.h"
#include "platform/Win32VirtualKey.h"
#include "tests/engine/runtime/WindowFixture.h"

namespace WindowTests
{
namespace
{
using namespace Platform;

class Win32Test : public WindowFixture
{
};

TEST_F(Win32Test, KeyPressesReachTheGameOnlyOverTheGameViewWhileReleasesAlwaysDo)
{
    struct Case
    {
        const char* name;
        int pressX, pressY;     // cursor at the press
        int releaseX, releaseY; // cursor at the release
        UINT down, up;
        bool gamePress;   // the game view sees the press (and holds the key until the release)
        bool gameRelease; // the game view sees the release
    };
    const Case cases[] = {
        {"over the view", 100, 100, 100, 100, WM_KEYDOWN, WM_KEYUP, true, true},
        {"system keys over the view", 100, 100, 100, 100, WM_SYSKEYDOWN, WM_SYSKEYUP, true, true},
        {"pressed outside, released over it", 1300, 100, 100, 100, WM_KEYDOWN, WM_KEYUP, false, false},
        {"pressed over it, released outside", 100, 100, -5, 100, WM_KEYDOWN, WM_KEYUP, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EndFrame();
        MoveTo(c.pressX, c.pressY);
        Send(c.down, 'A');
        EXPECT_EQ(Input::GetKeyDown(KeyCode::A), c.gamePress);
        EXPECT_EQ(Input::GetKey(KeyCode::A), c.gamePress);
        EXPECT_TRUE(Input::GetRawKeyDown(KeyCode::A));
        EXPECT_TRUE(Input::GetRawKey(KeyCode::A));
        MoveTo(c.releaseX, c.releaseY);
        Send(c.up, 'A');
        EXPECT_EQ(Input::GetKeyUp(KeyCode::A), c.gameRelease);
        EXPECT_FALSE(Input::GetKey(KeyCode::A));
        EXPECT_FALSE(Input::GetRawKey(KeyCode::A));
    }
}

TEST_F(Win32Test, MouseButtonsAreGatedByTheirOwnPosition)
{
    Send(WM_LBUTTONDOWN, 0, MakeLParam(10, 10));
    Send(WM_RBUTTONDOWN, 0, MakeLParam(2000, 10));
    EXPECT_TRUE(Input::GetMouseLeftDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::MouseLeft));
    EXPECT_FALSE(Input::GetKey(KeyCode::MouseRight));
    EXPECT_TRUE(Input::GetRawKey(KeyCode::MouseRight));

    // The left release outside still ends the game's press; the right one was never the game's.
    EndFrame();
    Send(WM_LBUTTONUP, 0, MakeLParam(2000, 10));
    Send(WM_RBUTTONUP, 0, MakeLParam(10, 10));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::MouseLeft));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::MouseRight));
    EXPECT_FALSE(Input::GetRawKey(KeyCode::MouseLeft));
    EXPECT_FALSE(Input::GetRawKey(KeyCode::MouseRight));
    EXPECT_TRUE(SameVector(Input::instance->windowMousePosition, Vector2(10.0f, 10.0f)));
}

TEST_F(Win32Test, KeysOutsideTheMapChangeNothing)
{
    for (WPARAM key : {VK_SNAPSHOT, VK_SCROLL, VK_LWIN, VK_CLEAR})
    {
        EXPECT_EQ(OrvelEngine::Plugins::WndProc(Win32::GetHWND(), WM_KEYDOWN, key, 0), 0);
        EXPECT_EQ(OrvelEngine::Plugins::WndProc(Win32::GetHWND(), WM_SYSKEYDOWN, key, 0), 0);
    }
    EXPECT_EQ(Input::instance->keys.Count(), 0u);
    EXPECT_EQ(Input::instance->keysDown.Count(), 0u);
    EXPECT_EQ(Input::instance->rawKeys.Count(), 0u);
    EXPECT_EQ(Input::instance->rawKeysDown.Count(), 0u);
}

TEST_F(Win32Test, TheMousePositionIsFromTheGameViewCentreWithYUp)
{
    struct Case
    {
        int x, y;
        bool inside;
        Vector2 position; // expected mouse position afterwards
    };
    const Case cases[] = {
        {740, 310, true, Vector2(100.0f, 50.0f)},
        {0, 0, true, Vector2(-640.0f, 360.0f)},
        {1280, 720, true, Vector2(640.0f, -360.0f)}, // the far edges belong to the view
        {1281, 10, false, Vector2(640.0f, -360.0f)}, // outside: the last position inside stays
        {-1, 10, false, Vector2(640.0f, -360.0f)},
        {10, 721, false, Vector2(640.0f, -360.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        MoveTo(c.x, c.y);
        EXPECT_EQ(Win32::instance->cursorInGameView, c.inside);
        EXPECT_TRUE(SameVector(Input::GetMousePosition(false), c.position));
        EXPECT_TRUE(SameVector(Input::GetWindowMousePosition(), Vector2(static_cast<float>(c.x), static_cast<float>(c.y))));
    }
}

TEST_F(Win32Test, InTheEditorTheGameViewIsTheSceneViewImageScaledToTheScreen)
{
    // An 800 by 450 image centred in a 900 by 600 area at (100.5, 50): its top-left is (150.5, 125).
    EditorState::enabled = true;
    EditorState::imageAreaOrigin = Vector2(100.5f, 50.0f);
    EditorState::imageAreaWidth = 900;
    EditorState::imageAreaHeight = 600;
    EditorState::imageWidth = 800;
    EditorState::imageHeight = 450;
    struct Case
    {
        int x, y;
        bool inside;
        Vector2 position;
    };
    const Case cases[] = {
        {551, 350, true, Vector2(0.0f, 0.0f)},       // (640.8, 360) on the screen, truncated
        {150, 125, true, Vector2(-640.0f, 360.0f)},  // -0.8 truncates towards zero, to the edge
        {149, 125, false, Vector2(-640.0f, 360.0f)}, // -2.4 gives -2: outside
        {951, 575, true, Vector2(640.0f, -360.0f)},  // (1280.8, 720) truncates to the far corner
        {952, 575, false, Vector2(640.0f, -360.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        MoveTo(c.x, c.y);
        EXPECT_EQ(Win32::instance->cursorInGameView, c.inside);
        EXPECT_TRUE(SameVector(Input::GetMousePosition(false), c.position));
    }
}

TEST_F(Win32Test, BeforeTheSceneViewHasBeenDrawnTheCursorIsNeverOverTheGameView)
{
    EditorState::enabled = true; // the image size is still 0 by 0
    MoveTo(100, 100);
    Send(WM_KEYDOWN, 'W');
    Wheel(120);
    EXPECT_FALSE(Win32::instance->cursorInGameView);
    EXPECT_TRUE(SameVector(Input::GetWindowMousePosition(), Vector2(100.0f, 100.0f)));
    EXPECT_TRUE(SameVector(Input::GetMousePosition(false), Vector2(0.0f, 0.0f)));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetRawKey(KeyCode::W));
    EXPECT_EQ(Input::instance->guiMouseScroll, 1.0f);
    EXPECT_EQ(Input::instance->mouseScroll, 0.0f);
}

TEST_F(Win32Test, TheWheelGoesWhereTheLatestMouseMessageWas)
{
    MoveTo(100, 100);
    Wheel(120);
    EXPECT_EQ(Input::instance->mouseScroll, 1.0f);
    Wheel(240); // the latest turn of the frame counts, not the sum
    EXPECT_EQ(Input::instance->mouseScroll, 2.0f);
    Wheel(-120);
    EXPECT_EQ(Input::instance->mouseScroll, -1.0f);

    MoveTo(1400, 100);
    Wheel(-240);
    EXPECT_EQ(Input::instance->guiMouseScroll, -2.0f);
    EXPECT_EQ(Input::instance->mouseScroll, -1.0f);
}

TEST_F(Win32Test, SizeMessagesFireWindowChangedAndDestroyEndsTheLoop)
{
    struct Counter
    {
        int calls = 0;
        void Count() { ++calls; }
    } counter;
    stde::shared_ptr<Listener<void, Counter>> listener(new Listener<void, Counter>(&Counter::Count, &counter));
    InterruptManager::AddWindowChangedListener(listener);

    Send(WM_SIZE, SIZE_RESTORED, MakeLParam(1280, 720));
    Application::ChangeRunInBackground(true); // size changes are told in the background too
    Send(WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(counter.calls, 2);

    EXPECT_FALSE(GameLoop::instance->quit);
    Send(WM_DESTROY);
    EXPECT_TRUE(GameLoop::instance->quit);
}

// A quick Alt+F4 can bring all four key messages into one pump, after which no frame sees Alt held
// with F4 pressed; the close request comes from the window layer all the same.
TEST_F(Win32Test, AQuickAltF4InOnePumpClosesTheWindow)
{
    constexpr LPARAM alt = LPARAM{1} << 29;
    constexpr LPARAM release = (LPARAM{1} << 30) | (LPARAM{1} << 31);
    struct Case
    {
        const char* name;
        LPARAM f4Down; // lParam of F4's WM_SYSKEYDOWN
        bool closes;
    };
    const Case cases[] = {
        {"Alt+F4", 1 | alt, true},
        {"F4 without the Alt bit", 1, false},
        {"a repeat of a held F4", 1 | alt | (LPARAM{1} << 30), false},
    };
    for (const Case& c : cases)
    {
        GameLoop::instance->quit = false;
        PostMessage(Win32::GetHWND(), WM_SYSKEYDOWN, VK_MENU, 1 | alt);
        PostMessage(Win32::GetHWND(), WM_SYSKEYDOWN, VK_F1 + 3, c.f4Down);
        PostMessage(Win32::GetHWND(), WM_SYSKEYUP, VK_F1 + 3, 1 | alt | release);
        PostMessage(Win32::GetHWND(), WM_KEYUP, VK_MENU, 1 | release);
        Win32::PumpMessages();
        EXPECT_EQ(GameLoop::instance->quit, c.closes) << c.name;
        EXPECT_FALSE(Input::GetRawKey(KeyCode::LeftAlternate)) << c.name;
        EndFrame();
    }
}

// The real window, under a display (the test runner's virtual one).
class RealWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0')
            GTEST_SKIP() << "no display";
        EditorState::Reset();
        InterruptManager::Instantiate();
        Application::Instantiate();
        Application::SetRunInBackground(true);
        Screen::Instantiate();
        // The shader files are found from the source folder, as the game finds them from its own.
        char previous[4096];
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(KM_SOURCE_DIR), 0);
        testing::internal::CaptureStdout();
        Win32::Initialize(false, true, 640, 360);
        setUpOutput = testing::internal::GetCapturedStdout();
        ASSERT_EQ(chdir(previous), 0);
        Input::Instantiate();
    }

    void TearDown() override
    {
        Input::Destroy();
        Screen::Destroy();
        Application::Destroy();
        InterruptManager::Destroy();
    }

    static std::uint32_t PixelAtCentre()
    {
        std::uint8_t rgba[4] = {};
        glReadPixels(320, 180, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
    }

    std::string setUpOutput; // what the set-up wrote to the standard output
};

TEST_F(RealWindowTest, OpensWithTheRequestedClientSizeAndAWorkingContext)
{
    EXPECT_EQ(setUpOutput, ""); // both shaders compiled and linked
    EXPECT_EQ(Win32::GetClientSize(), Vector2Int(640, 360));
    EXPECT_TRUE(SameVector(Screen::GetSize(), Vector2(640.0f, 360.0f)));
    EXPECT_TRUE(Platform::GlContext::Exists());

    Screen::Destroy();
    EXPECT_FALSE(Platform::GlContext::Exists());
    EXPECT_EQ(Win32::instance, nullptr);
}

TEST_F(RealWindowTest, AFrameClearsWithThePreviousClearColourAndLeavesBlackForTheNext)
{
    glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
    Win32::BeginFrame();
    EXPECT_EQ(PixelAtCentre(), 0x0080FFu);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 360);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    Win32::SwapBuffers();

    Win32::BeginFrame();
    EXPECT_EQ(PixelAtCentre(), 0x000000u);
    Win32::SwapBuffers();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Nothing can be drawn without them: the first file that cannot be read, compiled or linked is a
// fatal assertion naming it, with the compiler's or linker's log.
TEST_F(RealWindowTest, AShaderThatCannotBeReadCompiledOrLinkedStopsWithItsPath)
{
    const std::string vertex = KM_SOURCE_DIR "/assets/movra/shaders/defaultVertex.GLSL";
    const std::string fragment = KM_SOURCE_DIR "/assets/movra/shaders/defaultFragment.GLSL";
    const std::string garbage = testing::TempDir() + "garbage.GLSL";
    const std::string noMain = testing::TempDir() + "nomain.GLSL";
    File::WriteAllText(garbage, "\x7f\x01 this is no shader {{");
    File::WriteAllText(noMain, "void notMain() {}\n");
    struct Case
    {
        std::string vertex, fragment, stop; // stop: the start of the thrown text
    };
    const Case cases[] = {
        {"no/such/vertex.GLSL", "no/such/fragment.GLSL", "Shader file could not be read: no/such/vertex.GLSL"},
        {vertex, "no/such/fragment.GLSL", "Shader file could not be read: no/such/fragment.GLSL"},
        {vertex, KM_SOURCE_DIR "/assets", "Shader file could not be read: " KM_SOURCE_DIR "/assets"}, // no file
        {garbage, fragment, "Shader file could not be compiled: " + garbage + ": "},
        {vertex, garbage, "Shader file could not be compiled: " + garbage + ": "},
        {vertex, noMain, "Shader files could not be linked: " + vertex + " and " + noMain + ": "},
    };
    for (const Case& c : cases)
    {
        try
        {
            OrvelEngine::CompileShaderProgram(c.vertex, c.fragment);
            ADD_FAILURE() << c.stop << ": went on";
        }
        catch (const String& text)
        {
            EXPECT_EQ(text.rfind(c.stop, 0), 0u) << text;
            // The compiler's log follows the path.
            if (c.stop.back() == ' ')
                EXPECT_GT(text.size(), c.stop.size()) << text;
            else
                EXPECT_EQ(text, c.stop);
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The shipped pair builds.
    testing::internal::CaptureStdout();
    EXPECT_NE(OrvelEngine::CompileShaderProgram(vertex, fragment), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
} // namespace
} // namespace WindowTests
