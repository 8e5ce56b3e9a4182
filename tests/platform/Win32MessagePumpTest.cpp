#include "platform/Win32MessagePump.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Win32VirtualKey.h"
#include "platform/Win32Window.h"

namespace Platform {
namespace {

// What the recording window procedure saw of one message.
struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  Point cursor;  // the window's cursor position while the procedure ran
};

std::vector<Received> received;
// Called by the procedure after recording, to let a test react inside the dispatch; may be null.
void (*reaction)(HWND, UINT) = nullptr;

LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  received.push_back(Received{window, message, wParam, lParam, window->GetCursorPosition()});
  if (reaction != nullptr) {
    reaction(window, message);
  }
  return static_cast<LRESULT>(message) + 1000;
}

void Pump() {
  MSG message;
  while (PeekMessage(message)) {
    DispatchMessage(message);
  }
}

class Win32MessagePumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window::SetHeadless(true);
    received.clear();
    reaction = nullptr;
    window = Window::Create("Kelvorn Movra", 640, 480, Record);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    window.reset();
    Pump();  // nothing of one test may reach the next
    Window::SetHeadless(false);
  }

  std::unique_ptr<Window> window;
};

TEST_F(Win32MessagePumpTest, PostedMessagesReachTheProcedureInOrderWithTheirParameters) {
  PostMessage(window.get(), WM_KEYDOWN, 'W', 1);
  PostMessage(window.get(), WM_MOUSEWHEEL, MakeWParam(0, -WHEEL_DELTA), 0);
  PostMessage(window.get(), WM_KEYUP, 'W', 2);
  Pump();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].message, WM_KEYDOWN);
  EXPECT_EQ(received[0].wParam, WPARAM('W'));
  EXPECT_EQ(received[0].lParam, 1);
  EXPECT_EQ(received[1].message, WM_MOUSEWHEEL);
  EXPECT_EQ(SignedHighWord(received[1].wParam), -WHEEL_DELTA);
  EXPECT_EQ(received[2].message, WM_KEYUP);
  for (const Received& r : received) {
    EXPECT_EQ(r.window, window.get());
  }
  MSG left;
  EXPECT_FALSE(PeekMessage(left));
}

TEST_F(Win32MessagePumpTest, DispatchGivesWhatTheProcedureReturns) {
  EXPECT_EQ(DispatchMessage(MSG{window.get(), WM_SIZE, SIZE_RESTORED, 0}), LRESULT(WM_SIZE + 1000));
}

// A message posted while another is handled is handled in the same pump, after it.
TEST_F(Win32MessagePumpTest, MessagesPostedDuringDispatchComeAfter) {
  reaction = [](HWND w, UINT message) {
    if (message == WM_SETFOCUS) {
      PostMessage(w, WM_SIZE, SIZE_RESTORED, 0);
    }
  };
  PostMessage(window.get(), WM_SETFOCUS, 0, 0);
  PostMessage(window.get(), WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].message, WM_SETFOCUS);
  EXPECT_EQ(received[1].message, WM_KEYDOWN);
  EXPECT_EQ(received[2].message, WM_SIZE);
}

TEST_F(Win32MessagePumpTest, QuitMessageCarriesTheExitCodeAndReachesNoProcedure) {
  PostQuitMessage(3);
  MSG message;
  ASSERT_TRUE(PeekMessage(message));
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 3u);
  EXPECT_EQ(message.hwnd, nullptr);
  EXPECT_EQ(DispatchMessage(message), 0);
  EXPECT_TRUE(received.empty());
}

// The cursor position a procedure reads is the one of the mouse message it is handling; other
// messages (the wheel's lParam is not a client position) leave it alone.
TEST_F(Win32MessagePumpTest, MouseMessagesSetTheCursorPositionBeforeTheProcedureRuns) {
  EXPECT_EQ(window->GetCursorPosition().x, 0);
  PostMessage(window.get(), WM_MOUSEMOVE, 0, MakeLParam(100, 200));
  PostMessage(window.get(), WM_LBUTTONDOWN, 0, MakeLParam(-3, 5));
  PostMessage(window.get(), WM_MOUSEWHEEL, MakeWParam(0, WHEEL_DELTA), MakeLParam(900, 900));
  PostMessage(window.get(), WM_RBUTTONUP, 0, MakeLParam(640, 480));
  Pump();
  ASSERT_EQ(received.size(), 4u);
  const Point expected[] = {{100, 200}, {-3, 5}, {-3, 5}, {640, 480}};
  for (size_t i = 0; i < received.size(); ++i) {
    EXPECT_EQ(received[i].cursor.x, expected[i].x) << i;
    EXPECT_EQ(received[i].cursor.y, expected[i].y) << i;
  }
}

TEST_F(Win32MessagePumpTest, DestroyingAWindowDropsOnlyItsQueuedMessages) {
  std::unique_ptr<Window> other = Window::Create("other", 10, 10, Record);
  PostMessage(window.get(), WM_KEYDOWN, 'A', 0);
  PostMessage(other.get(), WM_KEYDOWN, 'B', 0);
  PostMessage(window.get(), WM_KEYDOWN, 'C', 0);
  window.reset();
  Pump();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].window, other.get());
  EXPECT_EQ(received[0].wParam, WPARAM('B'));
}

}  // namespace
}  // namespace Platform
