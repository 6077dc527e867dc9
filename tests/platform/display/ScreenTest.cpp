/*
 * Checks the headless display: PNG encoding that keeps every pixel, the 1024 by 768 composed
 * screen of desktop, menu bar and framed windows in z-order, captures of a single window, PNG
 * files written to disk, and choosing the backend. Each test makes windows with makeWindow, paints
 * them with fill, and reads pixels back from display::captureScreen or captureWindow.
 * DisplayTest's teardown resets the platform, so no window survives into the next test.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "DisplayFixture.h"
#include "QuickDraw.h"
#include "platform/quickdraw/Screen.h"

namespace {

using namespace displaytest;
using platform::quickdraw::kBlackPixel;
using platform::quickdraw::kWhitePixel;
namespace display = platform::display;

// The grey expected wherever no window covers the desktop below the menu bar.
constexpr Rgba kDesktop{0x80, 0x80, 0x80, 255};

WindowRef makeWindow(Rect bounds, SInt16 procID = documentProc) {
  return NewCWindow(nullptr, &bounds, reinterpret_cast<const unsigned char*>("\x04Test"), true, procID,
                    kFirstWindowOfClass, true, nullptr);
}

// Paints the whole port of w in the colour and then restores black, so later framing in the same
// port draws in black.
void fill(WindowRef w, long colour) {
  SetPortWindowPort(w);
  Rect all;
  GetWindowPortBounds(w, &all);
  ForeColor(colour);
  PaintRect(&all);
  ForeColor(blackColor);
}

// Every pixel gets its own channel values, with alpha falling from 255 to 249, so the round trip
// must keep alpha as well.
TEST_F(DisplayTest, PngRoundTripKeepsEveryPixel) {
  PixelBuffer image(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) image.at(x, y) = {UInt8(x * 30), UInt8(y * 50), UInt8(x + y), UInt8(255 - x)};
  auto decoded = decodePng(display::encodePng(image));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width(), 7);
  ASSERT_EQ(decoded->height(), 5);
  EXPECT_TRUE(std::equal(image.pixels().begin(), image.pixels().end(), decoded->pixels().begin()));
}

// The menu bar is white down to row 18, row 19 is its black bottom line, and the desktop starts at
// row 20.
TEST_F(DisplayTest, EmptyScreenIsDesktopUnderAMenuBar) {
  PixelBuffer screen = display::captureScreen();
  ASSERT_EQ(screen.width(), 1024);
  ASSERT_EQ(screen.height(), 768);
  EXPECT_EQ(screen.at(500, 5), kWhitePixel);
  EXPECT_EQ(screen.at(500, 19), kBlackPixel) << "the menu bar's bottom line";
  EXPECT_EQ(screen.at(500, 20), kDesktop);
  EXPECT_EQ(screen.at(1023, 767), kDesktop);
}

// The back content spans 100 to 300 and the front 200 to 400 in both directions, so 250, 250 lies
// in both; the front's border is at 400, its one-pixel shadow at 401, and the desktop at 402.
TEST_F(DisplayTest, WindowsShowTheirContentWithFramesInZOrder) {
  WindowRef back = makeWindow(rect(100, 100, 300, 300));
  fill(back, redColor);
  WindowRef front = makeWindow(rect(200, 200, 400, 400));
  fill(front, blueColor);
  PixelBuffer screen = display::captureScreen();
  EXPECT_EQ(screen.at(150, 150), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(screen.at(250, 250), (Rgba{0, 0, 255, 255})) << "the front window covers the back one";
  EXPECT_EQ(screen.at(150, 99), kBlackPixel) << "line under the title bar";
  EXPECT_EQ(screen.at(99, 150), kBlackPixel) << "left border";
  EXPECT_EQ(screen.at(400, 300), kBlackPixel) << "the front window's right border";
  EXPECT_EQ(screen.at(401, 300), kBlackPixel) << "its shadow";
  EXPECT_EQ(screen.at(402, 300), kDesktop);
  SelectWindow(back);
  screen = display::captureScreen();
  EXPECT_EQ(screen.at(250, 250), (Rgba{255, 0, 0, 255})) << "selected, the back window comes in front";
  HideWindow(back);
  screen = display::captureScreen();
  EXPECT_EQ(screen.at(150, 150), kDesktop);
}

// A dBoxProc window with 200 by 150 content captures as 208 by 158, so its frame adds 4 pixels on
// each side: black, white, two black, then content from 4, 4.
TEST_F(DisplayTest, WindowCaptureIsItsFrameAndContent) {
  WindowRef w = makeWindow(rect(100, 100, 300, 250), dBoxProc);
  fill(w, greenColor);
  PixelBuffer image = display::captureWindow(w);
  EXPECT_EQ(image.width(), 208);
  EXPECT_EQ(image.height(), 158);
  EXPECT_EQ(image.at(0, 0), kBlackPixel);
  EXPECT_EQ(image.at(1, 1), kWhitePixel) << "the white ring of the dialog frame";
  EXPECT_EQ(image.at(2, 2), kBlackPixel);
  EXPECT_EQ(image.at(3, 3), kBlackPixel);
  EXPECT_EQ(image.at(4, 4), (Rgba{0, 255, 0, 255}));
}

// Both written files must decode with libpng, and writing into a folder that doesn't exist must
// return false.
TEST_F(DisplayTest, PngFilesOfScreenAndWindowCanBeRead) {
  WindowRef w = makeWindow(rect(100, 100, 300, 250));
  std::filesystem::path dir = ::testing::TempDir();
  ASSERT_TRUE(display::writeScreenPng(dir / "screen.png"));
  ASSERT_TRUE(display::writeWindowPng(w, dir / "window.png"));
  for (const char* name : {"screen.png", "window.png"}) {
    std::ifstream file(dir / name, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(decodePng(bytes)) << name;
  }
  EXPECT_FALSE(display::writeScreenPng("/nonexistent-folder/screen.png"));
}

TEST_F(DisplayTest, HeadlessIsTheDefaultAndX11NeedsAServer) {
  EXPECT_EQ(display::currentBackend(), display::BackendKind::headless);
  EXPECT_TRUE(display::useBackend(display::BackendKind::headless));
  if (!display::x11Built()) {
    EXPECT_FALSE(display::useBackend(display::BackendKind::x11));
    return;
  }
  // The old DISPLAY is copied into keep before setenv can change the string that getenv returned,
  // so it can be put back at the end.
  const char* saved = std::getenv("DISPLAY");
  std::string keep = saved ? saved : "";
  // With no server on :65000, useBackend fails and the backend stays headless; CAMLINK_DISPLAY
  // then asks for X11 through the environment, which also falls back to headless.
  setenv("DISPLAY", ":65000", 1);  // no server there
  EXPECT_FALSE(display::useBackend(display::BackendKind::x11));
  EXPECT_EQ(display::currentBackend(), display::BackendKind::headless);
  setenv("CAMLINK_DISPLAY", "x11", 1);
  EventRecord e;
  GetNextEvent(everyEvent, &e);  // the first wait for input reads the environment
  EXPECT_EQ(display::currentBackend(), display::BackendKind::headless) << "no server: stays headless";
  unsetenv("CAMLINK_DISPLAY");
  if (saved)
    setenv("DISPLAY", keep.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

}  // namespace
