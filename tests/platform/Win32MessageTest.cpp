#include "platform/Win32Message.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

// A client position packed into lParam must come back with its sign: positions left of or above the
// client area (a captured drag) are negative.
TEST(Win32Message, PackedPositionsComeBackSigned) {
  struct Case {
    int x;
    int y;
  };
  const Case cases[] = {{0, 0}, {1279, 719}, {-1, -1}, {-5, 700}, {32767, -32768}};
  for (const Case& c : cases) {
    const LPARAM packed = MakeLParam(c.x, c.y);
    EXPECT_EQ(SignedLowWord(packed), c.x) << c.x << "," << c.y;
    EXPECT_EQ(SignedHighWord(packed), c.y) << c.x << "," << c.y;
  }
}

TEST(Win32Message, WheelDeltaIsTheSignedHighWordOfWParam) {
  struct Case {
    int delta;
    double notches;
  };
  const Case cases[] = {{WHEEL_DELTA, 1.0}, {-WHEEL_DELTA, -1.0}, {2 * WHEEL_DELTA, 2.0}, {60, 0.5}};
  for (const Case& c : cases) {
    const WPARAM wParam = MakeWParam(0, c.delta);
    EXPECT_EQ(SignedHighWord(wParam) / static_cast<double>(WHEEL_DELTA), c.notches) << c.delta;
    EXPECT_EQ(SignedLowWord(wParam), 0) << c.delta;
  }
}

}  // namespace
}  // namespace Platform
