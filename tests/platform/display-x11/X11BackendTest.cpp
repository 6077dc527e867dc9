// The X11 backend against a private Xvfb server that the suite starts: the
// screen shows in the X window, and clicks and keys made through the server
// (XTest) come back as events.
#include <cstdlib>
#include <filesystem>

#include "X11Fixture.h"

namespace {

using namespace x11test;

// Compares every pixel of the 1024 by 768 X root window with the platform's own composed screen,
// so the backend must show the screen one to one; the PNG goes to CAMLINK_X11_SCREENSHOT when set,
// else the test's temporary folder.
TEST_F(X11BackendTest, TheXWindowShowsTheComposedScreen) {
  showRedWindow();
  PixelBuffer shown = readBack();
  PixelBuffer composed = display::captureScreen();
  // The point 300, 300 lies inside the red content of showRedWindow's window, which spans left 200
  // to 500 and top 200 to 400.
  EXPECT_EQ(shown.at(300, 300), (Rgba{255, 0, 0, 255}));
  int differing = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) differing += !(shown.at(x, y) == composed.at(x, y));
  EXPECT_EQ(differing, 0);
  const char* wanted = std::getenv("CAMLINK_X11_SCREENSHOT");
  display::writePng(shown, wanted ? wanted : std::filesystem::path(::testing::TempDir()) / "x11-screen.png");
}

TEST_F(X11BackendTest, AClickThroughTheServerBecomesMouseDownAndUp) {
  showRedWindow();
  // The pointer moves before the press so both button events carry 250, 300. Each must arrive
  // within kEventWaitTicks, and the release point falls in the red window's content.
  XTestFakeMotionEvent(client, 0, 250, 300, 0);
  XTestFakeButtonEvent(client, 1, True, 0);
  XTestFakeButtonEvent(client, 1, False, 0);
  XFlush(client);
  EventRecord e;
  ASSERT_TRUE(WaitNextEvent(mDownMask, &e, kEventWaitTicks, nullptr));
  EXPECT_EQ(e.where.h, 250);
  EXPECT_EQ(e.where.v, 300);
  ASSERT_TRUE(WaitNextEvent(mUpMask, &e, kEventWaitTicks, nullptr));
  EXPECT_EQ(e.where.h, 250);
  WindowRef found;
  EXPECT_EQ(FindWindow(e.where, &found), inContent);
}

TEST_F(X11BackendTest, KeysThroughTheServerBecomeMacKeyEvents) {
  showRedWindow();
  XTestFakeMotionEvent(client, 0, 300, 300, 0);  // keyboard focus follows the pointer
  struct Row {
    const char* what;
    KeySym sym;
    bool shifted;
    unsigned char charCode;
    UInt8 keyCode;
  };
  // Letters expect key code 0, while Return and Escape expect their own codes; the shifted row
  // holds Shift around the key and expects shiftKey in the modifiers.
  const Row rows[] = {
      {"Return", XK_Return, false, 13, 0x24},
      {"Escape", XK_Escape, false, 27, 0x35},
      {"a", XK_a, false, 'a', 0},
      {"shifted a", XK_a, true, 'A', 0},
  };
  KeyCode shift = XKeysymToKeycode(client, XK_Shift_L);
  // Each row waits for its key-down and key-up before the next row starts, so events from
  // different rows cannot mix.
  for (const Row& row : rows) {
    KeyCode code = XKeysymToKeycode(client, row.sym);
    if (row.shifted) XTestFakeKeyEvent(client, shift, True, 0);
    XTestFakeKeyEvent(client, code, True, 0);
    XTestFakeKeyEvent(client, code, False, 0);
    if (row.shifted) XTestFakeKeyEvent(client, shift, False, 0);
    XFlush(client);
    EventRecord e;
    ASSERT_TRUE(WaitNextEvent(keyDownMask, &e, kEventWaitTicks, nullptr)) << row.what;
    EXPECT_EQ(e.message & charCodeMask, row.charCode) << row.what;
    EXPECT_EQ((e.message & keyCodeMask) >> 8, row.keyCode) << row.what;
    EXPECT_EQ((e.modifiers & shiftKey) != 0, row.shifted) << row.what;
    ASSERT_TRUE(WaitNextEvent(keyUpMask, &e, kEventWaitTicks, nullptr)) << row.what;
  }
}

}  // namespace
