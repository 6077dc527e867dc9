// A screen with every kind of window and the drawing QuickDraw offers, written
// as a PNG for people to look at (CAMLINK_SAMPLE_SCREEN names the file; the
// test's temporary folder otherwise), with a few checks of what it shows.
#include <cstdlib>
#include <cstring>

#include "DisplayFixture.h"
#include "Fonts.h"
#include "Icons.h"
#include "QuickDraw.h"
#include "platform/resources/ResourceFiles.h"

namespace {

using namespace displaytest;
namespace display = platform::display;

// Returns one shared static buffer, so each call overwrites the string from the call before;
// callers must use or copy the result before calling again.
const unsigned char* pascal(const char* text) {
  static unsigned char buffer[256];
  buffer[0] = static_cast<unsigned char>(std::strlen(text));
  std::memcpy(buffer + 1, text, buffer[0]);
  return buffer;
}

// Copies the title out of pascal's shared buffer before the window is made. It then makes the new
// window the current port, so the drawing calls that follow land in it.
WindowRef open(Rect bounds, const char* title, SInt16 procID, bool goAway = true) {
  unsigned char t[256];
  std::memcpy(t, pascal(title), 256);
  WindowRef w = NewCWindow(nullptr, &bounds, t, true, procID, kFirstWindowOfClass, goAway, nullptr);
  SetPortWindowPort(w);
  return w;
}

// Size 0 and the normal face are the defaults, so every call resets the size and style left by the
// call before; h and v give the baseline start in the current port.
void text(short h, short v, const char* s, short size = 0, Style face = normal) {
  TextSize(size);
  TextFace(face);
  MoveTo(h, v);
  DrawString(pascal(s));
}

// A default button gets a 3-pixel ring 4 pixels outside it, and PenNormal restores the pen
// afterwards. The title is centred: with r from 380 to 470 and a 20-pixel title it starts at (380
// + 470 - 20) / 2 = 415, 6 pixels above the bottom.
void button(Rect r, const char* title, bool isDefault) {
  EraseRoundRect(&r, 8, 8);
  FrameRoundRect(&r, 8, 8);
  if (isDefault) {
    Rect ring = r;
    InsetRect(&ring, -4, -4);
    PenSize(3, 3);
    FrameRoundRect(&ring, 16, 16);
    PenNormal();
  }
  TextSize(0);
  short width = StringWidth(pascal(title));
  text(short((r.left + r.right - width) / 2), short(r.bottom - 6), title);
}

// A 16 x 16 camera icon in the RGBA icon layout.
std::vector<UInt8> cameraIcon() {
  // Four header bytes come before the 256 pixels, which are written row by row at four bytes each.
  std::vector<UInt8> out = {0, 16, 0, 16};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool body = y >= 4 && y < 14 && x >= 1 && x < 15;
      // The lens is a disc of radius 3 centred at 8, 9 and is tested first, so it is drawn over
      // the body and top; a pixel in none of them stays transparent.
      bool lens = (x - 8) * (x - 8) + (y - 9) * (y - 9) <= 9;
      bool top = y >= 2 && y < 4 && x >= 5 && x < 11;
      Rgba p = lens ? Rgba{40, 90, 200, 255} : (body || top) ? Rgba{60, 60, 60, 255} : Rgba{0, 0, 0, 0};
      out.insert(out.end(), {p.r, p.g, p.b, p.a});
    }
  return out;
}

TEST_F(DisplayTest, SampleScreenShowsEveryKindOfWindow) {
  // Adds the camera icon to the system resources as both a colour icon and a small icon with ID
  // 128, so GetCIcon and PlotIconID below find it.
  auto resources = platform::resources::defaultSystemResources();
  resources.push_back({FOUR_CHAR_CODE("cicn"), 128, "", cameraIcon()});
  resources.push_back({kSmallIconResourceType, 128, "", cameraIcon()});
  platform::resources::setSystemResources(resources);

  open(rect(40, 60, 420, 300), "Inactive document", documentProc);
  text(20, 40, "Behind the front window.");

  // This document's content origin is at left 120, top 110, which is why the final checks add 120
  // and 110 to their points.
  WindowRef doc = open(rect(120, 110, 620, 470), "Camera settings", documentProc);
  text(20, 30, "Owner name: Alice", 0, bold);
  text(20, 50, "Firmware 1.2.3.4 \xA5 Battery full \xD0 \x8A\x9A\x9F");
  text(20, 78, "Large", 24);
  text(110, 78, "and small", 9);
  Rect shapes[] = {rect(20, 100, 80, 150), rect(100, 100, 160, 150), rect(180, 100, 240, 150),
                   rect(260, 100, 320, 150)};
  FrameRect(&shapes[0]);
  ForeColor(redColor);
  PaintOval(&shapes[1]);
  ForeColor(blackColor);
  FrameOval(&shapes[1]);
  Pattern gray;
  GetQDGlobalsGray(&gray);
  FillRoundRect(&shapes[2], 16, 16, &gray);
  FrameRoundRect(&shapes[2], 16, 16);
  // The star is a closed polygon of five lines that ends at its starting point; it is painted blue
  // and then framed in black.
  PolyHandle star = OpenPoly();
  MoveTo(290, 100);
  LineTo(305, 150);
  LineTo(262, 118);
  LineTo(318, 118);
  LineTo(275, 150);
  LineTo(290, 100);
  ClosePoly();
  RGBColor blue{0x2000, 0x4000, 0xC000};
  RGBForeColor(&blue);
  PaintPoly(star);
  ForeColor(blackColor);
  FramePoly(star);
  KillPoly(star);
  PenSize(2, 2);
  MoveTo(340, 100);
  LineTo(480, 150);
  PenNormal();
  // The text is drawn before the rectangle is inverted, so the white background turns black, which
  // the last check reads at 345, 165.
  Rect inverted = rect(340, 160, 480, 190);
  text(350, 180, "Inverted text");
  InvertRect(&inverted);
  CIconHandle icon = GetCIcon(128);
  // The 16-pixel colour icon is plotted into 32 by 32, twice its size: the lens centre 8, 9
  // doubled is 16, 18, and added to 20, 170 gives the checked point 36, 188.
  Rect iconRect = rect(20, 170, 52, 202);
  PlotCIcon(&iconRect, icon);
  DisposeCIcon(icon);
  Rect small = rect(70, 178, 86, 194);
  PlotIconID(&small, kAlignNone, kTransformNone, 128);
  Rect disabled = rect(100, 178, 116, 194);
  // The same small icon is drawn again with the disabled transform for comparison.
  PlotIconID(&disabled, kAlignNone, kTransformDisabled, 128);
  button(rect(380, 310, 470, 330), "OK", true);
  button(rect(270, 310, 350, 330), "Cancel", false);
  text(20, 330, "\x12 checked  \x11Q quit  \x13 diamond");

  open(rect(660, 120, 980, 260), "Movable modal", movableDBoxProc);
  text(16, 30, "A movable modal dialog.");
  WindowRef alert = open(rect(640, 320, 1000, 440), "", dBoxProc);
  text(16, 30, "The camera is not responding.", 0, bold);
  text(16, 52, "Check the cable and try again.");
  button(rect(260, 84, 340, 104), "OK", true);
  open(rect(660, 500, 860, 560), "", plainDBox);
  text(12, 34, "plainDBox");
  open(rect(880, 500, 1000, 560), "", altDBoxProc);
  text(12, 34, "altDBoxProc");
  // Selecting the alert and then the document leaves the document in front.
  SelectWindow(alert);
  SelectWindow(doc);

  PixelBuffer screen = display::captureScreen();
  const char* wanted = std::getenv("CAMLINK_SAMPLE_SCREEN");
  std::filesystem::path file = wanted ? wanted : std::filesystem::path(::testing::TempDir()) / "sample-screen.png";
  EXPECT_TRUE(display::writePng(screen, file));

  // The oval's centre is (100 + 160) / 2 = 130 across and (100 + 150) / 2 = 125 down in the
  // document's content.
  EXPECT_EQ(screen.at(120 + 130, 110 + 125), (Rgba{255, 0, 0, 255})) << "the red oval's centre";
  EXPECT_EQ(screen.at(120 + 36, 110 + 188), (Rgba{40, 90, 200, 255})) << "the icon's lens, scaled";
  EXPECT_EQ(screen.at(120 + 345, 110 + 165), platform::quickdraw::kBlackPixel) << "inverted background";
}

}  // namespace
