#include "platform/Win32Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Gl.h"
#include "platform/Win32MessagePump.h"

namespace Platform {
namespace {

std::vector<UINT> messages;  // every message the test procedure received

LRESULT Collect(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  messages.push_back(message);
  return DefWindowProc(window, message, wParam, lParam);
}

void ExpectPlacement(const WindowPlacement& actual, const WindowPlacement& expected, const char* what) {
  EXPECT_EQ(actual.x, expected.x) << what;
  EXPECT_EQ(actual.y, expected.y) << what;
  EXPECT_EQ(actual.width, expected.width) << what;
  EXPECT_EQ(actual.height, expected.height) << what;
}

class HeadlessWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Window::SetHeadless(true); }
  void TearDown() override { Window::SetHeadless(false); }
};

TEST_F(HeadlessWindowTest, StartsHiddenAtTheTopLeftWithTheClientSizeAsked) {
  std::unique_ptr<Window> window = Window::Create("Kelvorn Movra", 1280, 720, Collect);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle(), "Kelvorn Movra");
  EXPECT_EQ(window->GetProcedure(), &Collect);
  EXPECT_FALSE(window->IsShown());
  ExpectPlacement(window->GetPlacement(), {0, 0, 1280, 720}, "created");
  window->Show();
  EXPECT_TRUE(window->IsShown());
}

// A window is made before its size is known; sizing it afterwards keeps its position.
TEST_F(HeadlessWindowTest, ZeroSizedRequestGivesOnePixelAndResizingKeepsThePosition) {
  std::unique_ptr<Window> window = Window::Create("Kelvorn Movra", 0, 0, Collect);
  ExpectPlacement(window->GetPlacement(), {0, 0, 1, 1}, "created");
  window->SetPlacement({40, 30, 1, 1});
  window->SetClientSize(800, 600);
  EXPECT_EQ(window->GetClientSize().width, 800);
  EXPECT_EQ(window->GetClientSize().height, 600);
  ExpectPlacement(window->GetPlacement(), {40, 30, 800, 600}, "resized");
}

TEST_F(HeadlessWindowTest, FullscreenFillsTheDesktopAndLeavingItRestoresThePlacement) {
  std::unique_ptr<Window> window = Window::Create("Kelvorn Movra", 1280, 720, Collect);
  window->SetPlacement({100, 50, 1280, 720});
  window->SetFullscreen(true);
  EXPECT_TRUE(window->IsFullscreen());
  EXPECT_EQ(window->GetClientSize().width, Window::kHeadlessDesktop.width);
  EXPECT_EQ(window->GetClientSize().height, Window::kHeadlessDesktop.height);
  // Asked again while fullscreen, the placement is still the windowed one, so switching twice
  // does not lose it.
  ExpectPlacement(window->GetPlacement(), {100, 50, 1280, 720}, "while fullscreen");
  window->SetFullscreen(true);
  window->SetFullscreen(false);
  EXPECT_FALSE(window->IsFullscreen());
  ExpectPlacement(window->GetPlacement(), {100, 50, 1280, 720}, "back to windowed");
}

TEST_F(HeadlessWindowTest, SizeAskedWhileFullscreenAppliesWhenLeavingIt) {
  std::unique_ptr<Window> window = Window::Create("Kelvorn Movra", 1280, 720, Collect);
  window->SetFullscreen(true);
  window->SetClientSize(640, 360);
  EXPECT_EQ(window->GetClientSize().width, Window::kHeadlessDesktop.width);
  window->SetFullscreen(false);
  ExpectPlacement(window->GetPlacement(), {0, 0, 640, 360}, "windowed");
}

TEST_F(HeadlessWindowTest, MinimiseAndRestore) {
  std::unique_ptr<Window> window = Window::Create("Kelvorn Movra", 1280, 720, Collect);
  window->Show();
  window->Minimize();
  EXPECT_TRUE(window->IsMinimized());
  window->Restore();
  EXPECT_FALSE(window->IsMinimized());
  EXPECT_TRUE(window->IsShown());
}

TEST_F(HeadlessWindowTest, CursorVisibilityIsKept) {
  EXPECT_TRUE(Window::IsCursorShown());
  Window::ShowCursor(false);
  EXPECT_FALSE(Window::IsCursorShown());
  Window::ShowCursor(true);
  EXPECT_TRUE(Window::IsCursorShown());
}

TEST_F(HeadlessWindowTest, HasNoOpenGlContext) {
  std::unique_ptr<Window> window = Window::Create("Kelvorn Movra", 1280, 720, Collect);
  GlContext context;
  EXPECT_EQ(context.Create(*window), GlContext::Result::CannotCreate);
  EXPECT_FALSE(GlContext::Exists());
}

// The real window, under an X display (the test runner provides Xvfb).
class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
      GTEST_SKIP() << "no X display";
    }
    messages.clear();
    window = Window::Create("Kelvorn Movra", 0, 0, Collect);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    window->Show();
    window->SetClientSize(1280, 720);
  }
  void TearDown() override {
    context.Destroy();
    window.reset();
  }

  void CreateContext() {
    ASSERT_EQ(context.Create(*window), GlContext::Result::Created) << SDL_GetError();
    ASSERT_EQ(glewInit(), GLEW_OK);
  }

  std::unique_ptr<Window> window;
  GlContext context;
};

TEST_F(RealWindowTest, OpensWithTheClientSizeAskedAtTheTopLeft) {
  const Size size = window->GetClientSize();
  EXPECT_EQ(size.width, 1280);
  EXPECT_EQ(size.height, 720);
  ExpectPlacement(window->GetPlacement(), {0, 0, 1280, 720}, "created");
  EXPECT_TRUE(window->IsShown());
}

TEST_F(RealWindowTest, ContextIsDoubleBufferedWithDepthAndStencilAndDrawsInImmediateMode) {
  EXPECT_FALSE(GlContext::Exists());
  CreateContext();
  EXPECT_TRUE(GlContext::Exists());

  GLint depthBits = 0;
  GLint stencilBits = 0;
  GLboolean doubleBuffered = GL_FALSE;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_EQ(depthBits, 24);
  EXPECT_EQ(stencilBits, 8);
  EXPECT_EQ(doubleBuffered, GL_TRUE);

  // Cleared to a colour, with an immediate-mode quad over the left half: both read back.
  glViewport(0, 0, 1280, 720);
  glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(1.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2f(-1.0f, -1.0f);
  glVertex2f(0.0f, -1.0f);
  glVertex2f(0.0f, 1.0f);
  glVertex2f(-1.0f, 1.0f);
  glEnd();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  unsigned char cleared[4] = {};
  unsigned char drawn[4] = {};
  glReadPixels(1000, 360, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, cleared);
  glReadPixels(100, 360, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, drawn);
  EXPECT_NEAR(cleared[0], 64, 1);
  EXPECT_NEAR(cleared[1], 128, 1);
  EXPECT_NEAR(cleared[2], 191, 1);
  EXPECT_EQ(drawn[0], 255);
  EXPECT_EQ(drawn[1], 0);
  EXPECT_EQ(drawn[2], 0);

  glFlush();
  context.SwapBuffers();
  context.Destroy();
  EXPECT_FALSE(GlContext::Exists());
}

// The context asks for vsync when it is made, adaptive where the driver offers it; a benchmark can
// switch it off and on again. A driver may refuse any interval (0 then), but what it reports is the
// interval the swaps use.
TEST_F(RealWindowTest, TheContextAsksForVsyncAndItCanBeSwitchedOff) {
  CreateContext();
  const int made = SDL_GL_GetSwapInterval();
  EXPECT_EQ(GlContext::SetVsync(true), made);
  if (made != 0) {
    EXPECT_TRUE(made == 1 || made == -1) << made;
  }
  EXPECT_EQ(GlContext::SetVsync(false), 0);
  EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
  EXPECT_EQ(GlContext::SetVsync(true), made);
  context.Destroy();
  EXPECT_EQ(GlContext::SetVsync(true), 0);
}

// A loop at rest waits for the next message instead of running: a posted message or an event of the
// window system ends the wait at once.
TEST_F(RealWindowTest, WaitingForAMessageEndsWhenOneIsQueuedOrTheTimeIsOut) {
  MSG message;
  while (PeekMessage(message)) {
    DispatchMessage(message);
  }
  PostMessage(window.get(), WM_KEYDOWN, 'W', 0);
  EXPECT_TRUE(WaitMessage(10000));
  ASSERT_TRUE(PeekMessage(message));
  EXPECT_EQ(message.message, WM_KEYDOWN);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_TRUE(WaitMessage(10000));
  while (PeekMessage(message)) {
    DispatchMessage(message);
  }
}

// What the drawing code needs beyond OpenGL 1.1: framebuffer objects (the editor's render target),
// texture storage and S3TC (DDS textures), texture swizzles, and shaders.
TEST_F(RealWindowTest, ContextIsCompatibilityProfileWithTheEntryPointsTheEngineUses) {
  CreateContext();
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  RecordProperty("GL_VERSION", version);
  RecordProperty("GL_RENDERER", renderer);
  if (GLEW_VERSION_3_2) {
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, 0) << version;
  }
  EXPECT_TRUE(GLEW_VERSION_2_0) << version;
  EXPECT_TRUE(GLEW_ARB_framebuffer_object) << version;
  EXPECT_TRUE(GLEW_ARB_texture_storage) << version;
  EXPECT_TRUE(GLEW_EXT_texture_compression_s3tc) << version;
  EXPECT_TRUE(GLEW_ARB_texture_swizzle) << version;
  EXPECT_NE(glGenFramebuffers, nullptr);
  EXPECT_NE(glFramebufferTexture2D, nullptr);
  EXPECT_NE(glGenRenderbuffers, nullptr);
  EXPECT_NE(glRenderbufferStorage, nullptr);
  EXPECT_NE(glTexStorage2D, nullptr);
  EXPECT_NE(glCompressedTexImage2D, nullptr);
  EXPECT_NE(glCreateShader, nullptr);
  EXPECT_NE(glLinkProgram, nullptr);
}

// The size the X server gives the window, read with xdotool; empty when it cannot be read.
std::string ServerGeometry(const std::string& title) {
  const std::string command = "xdotool search --name '^" + title + "$' getwindowgeometry 2>/dev/null";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
      output += buffer;
    }
    pclose(pipe);
  }
  const std::string::size_type at = output.find("Geometry: ");
  return at == std::string::npos ? std::string() : output.substr(at + 10, output.find('\n', at) - at - 10);
}

std::string Text(const Size& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

// No window manager runs here, so nothing carries the fullscreen switch out: the size reported, by
// GetClientSize and by the WM_SIZE the switch brings, stays the window's real one.
TEST_F(RealWindowTest, AFullscreenSwitchReportsTheSizeTheWindowReallyHas) {
  // A title of its own, as other tests' windows may share the display.
  const std::string title = "Kelvorn Movra fullscreen " + std::to_string(getpid());
  window = Window::Create(title, 1280, 720, Collect);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  window->Show();
  window->SetPlacement({100, 50, 1280, 720});
  const WindowPlacement before = window->GetPlacement();
  MSG message;
  while (PeekMessage(message)) {
    DispatchMessage(message);
  }
  messages.clear();
  window->SetFullscreen(true);
  EXPECT_TRUE(window->IsFullscreen());

  LPARAM sized = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (sized == 0 && std::chrono::steady_clock::now() < deadline) {
    while (PeekMessage(message)) {
      DispatchMessage(message);
      if (message.message == WM_SIZE && message.lParam != 0) {
        sized = message.lParam;
      }
    }
  }
  ASSERT_NE(sized, 0) << "the switch brought no WM_SIZE";
  const std::string real = ServerGeometry(title);
  ASSERT_FALSE(real.empty());
  EXPECT_EQ(Text(window->GetClientSize()), real);
  const std::uintptr_t packed = static_cast<std::uintptr_t>(sized);
  EXPECT_EQ(Text(Size{SignedLowWord(packed), SignedHighWord(packed)}), real);

  window->SetFullscreen(false);
  EXPECT_FALSE(window->IsFullscreen());
  ExpectPlacement(window->GetPlacement(), before, "back to windowed");
}

// The window system's quit request (for instance a signal) reaches the window procedure through the
// pump as WM_DESTROY.
TEST_F(RealWindowTest, QuitRequestIsPumpedAsDestroy) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  MSG message;
  while (PeekMessage(message)) {
    DispatchMessage(message);
  }
  // The display's own events (motion, focus) may come around it.
  EXPECT_EQ(std::count(messages.begin(), messages.end(), WM_DESTROY), 1);
}

}  // namespace
}  // namespace Platform
