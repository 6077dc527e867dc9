// The tone-curve graphs of both generations in windows of the tests' own,
// read back pixel by pixel: frame and grid, which channels are drawn and in
// which order, the equal channels' one dark curve, the older graph's
// markers and logarithmic grid, and points or sizes past what the tables
// hold.
#include <memory>

#include "LWindow.h"
#include "SetuiFixture.h"
#include "StDialogHandler.h"
#include "URegistrar.h"
#include "platform/quickdraw/PixelBuffer.h"
#include "platform/quickdraw/Ports.h"
#include "setui/common/ClassRegistration.h"
#include "setui/newer/GammaTablePane.h"
#include "setui/older/GammaTablePane.h"

namespace setuitest {
namespace {

using platform::quickdraw::kWhitePixel;
using platform::quickdraw::Rgba;

constexpr RGBColor kRed = {0xFFFF, 0, 0};
constexpr RGBColor kGreen = {0, 0xC000, 0};
constexpr RGBColor kBlue = {0, 0, 0xC000};
constexpr RGBColor kGrey = {0x8000, 0x8000, 0x8000};
constexpr RGBColor kBlack = {0, 0, 0};

Rgba PixelOf(const RGBColor& c) { return {UInt8(c.red >> 8), UInt8(c.green >> 8), UInt8(c.blue >> 8), 255}; }

// A window of one graph pane, read back from its port.
template <typename Pane>
class GraphWindow {
 public:
  GraphWindow(ResIDT ppob, PaneIDT paneID) : handler_(std::make_unique<StDialogHandler>(ppob, nullptr)) {
    pane = dynamic_cast<Pane*>(handler_->GetDialog()->FindPaneByID(paneID));
  }
  Rgba At(SInt16 h, SInt16 v) const {
    return platform::quickdraw::portPixels(GetWindowPort(handler_->GetDialog()->GetMacWindowRef())).at(h, v);
  }
  void Draw() { handler_->GetDialog()->UpdatePort(); }

  Pane* pane = nullptr;

 private:
  std::unique_ptr<StDialogHandler> handler_;
};

using NewerCurves = setui::newer::USR_GMT_RGB;
using OlderCurves = setui::older::USR_GMT_RGB;
using setui::newer::HiddenGraph;

camlink::tagLUTPOINT Line(UInt16 y0, UInt16 y1) { return {2, {{0, y0}, {255, y1}}}; }

NewerCurves NewerChannels(const camlink::tagLUTPOINT& red, const camlink::tagLUTPOINT& green,
                          const camlink::tagLUTPOINT& blue) {
  return {{setui::newer::kCurveShown, kRed, red},
          {setui::newer::kCurveShown, kGreen, green},
          {setui::newer::kCurveShown, kBlue, blue}};
}

class NewerGraphTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    setui::RegisterFrameworkClasses();
  }
  std::unique_ptr<GraphWindow<setui::newer::CGammaTablePane>> Open(HiddenGraph hidden) {
    setui::newer::CGammaTablePane::Register(hidden);
    auto window = std::make_unique<GraphWindow<setui::newer::CGammaTablePane>>(4200, FOUR_CHAR_CODE("mpaG"));
    EXPECT_NE(window->pane, nullptr);
    if (window->pane) window->pane->InitializeData();
    return window;
  }
  static constexpr Rect kGraph = setui::newer::CGammaTablePane::kGraphFrame;
  // The pixel of the graph at input x and output y.
  static Point OnGraph(int x, int y) { return {SInt16(kGraph.bottom - 1 - y), SInt16(kGraph.left + x)}; }
};

// One line through (0, 0) and (255, 255) in every channel: the colour on
// top at input 100 tells which channel was drawn last.
TEST_F(NewerGraphTest, StatusesChooseTheCurvesAndTheirOrder) {
  struct Case {
    const char* what;
    HiddenGraph hidden;
    UInt16 red, green, blue;
    bool frame;
    Rgba curve;
  };
  const Case cases[] = {
      {"setui_w12, nothing shown: the pane is not touched", HiddenGraph::Blank, 0, 0, 0, false, kWhitePixel},
      {"setui_r230, nothing shown: frame and grid", HiddenGraph::FrameOnly, 0, 0, 0, true, kWhitePixel},
      {"red alone", HiddenGraph::Blank, 1, 0, 0, true, PixelOf(kRed)},
      {"blue over red", HiddenGraph::Blank, 1, 0, 1, true, PixelOf(kBlue)},
      {"green on top of all", HiddenGraph::Blank, 1, 1, 1, true, PixelOf(kGreen)},
      {"a status other than 1 hides", HiddenGraph::FrameOnly, 2, 0, 0, true, kWhitePixel},
      {"equal channels: one dark curve", HiddenGraph::Blank, 10, 0, 0, true, PixelOf(kBlack)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = Open(c.hidden);
    ASSERT_NE(window->pane, nullptr);
    NewerCurves curves = NewerChannels(Line(0, 255), Line(0, 255), Line(0, 255));
    window->pane->SetUsrGmtData(&curves);
    window->pane->SetUsrGmtStatus(c.red, c.green, c.blue);
    Point onCurve = OnGraph(100, 100);
    EXPECT_EQ(window->At(onCurve.h, onCurve.v), c.curve);
    EXPECT_EQ(window->At(kGraph.left, kGraph.top), c.frame ? PixelOf(kGrey) : kWhitePixel);
  }
}

// Choosing fewer channels leaves no trace of the others, at once and after
// the window's update; hiding every channel leaves the graph blank.
TEST_F(NewerGraphTest, ChannelsTakenAwayLeaveNoTrace) {
  for (HiddenGraph hidden : {HiddenGraph::Blank, HiddenGraph::FrameOnly}) {
    auto window = Open(hidden);
    ASSERT_NE(window->pane, nullptr);
    NewerCurves curves = NewerChannels(Line(0, 255), Line(50, 255), Line(100, 255));
    window->pane->SetUsrGmtData(&curves);
    window->pane->SetUsrGmtStatus(1, 1, 1);
    Point green = OnGraph(40, 50 + 40 * 205 / 255);
    ASSERT_EQ(window->At(green.h, green.v), PixelOf(kGreen));
    window->pane->SetUsrGmtStatus(1, 0, 0);
    EXPECT_EQ(window->At(green.h, green.v), kWhitePixel);
    window->Draw();
    EXPECT_EQ(window->At(green.h, green.v), kWhitePixel);
    window->pane->SetUsrGmtStatus(0, 0, 0);
    Point red = OnGraph(40, 40);
    EXPECT_EQ(window->At(red.h, red.v), kWhitePixel);
  }
}

// Equal channels (red status 10) with shown green and blue: those in their
// colours, then the red points in the dark colour, never in red.
TEST_F(NewerGraphTest, EqualChannelsDrawTheRedPointsDarkOverTheOthers) {
  auto window = Open(HiddenGraph::Blank);
  ASSERT_NE(window->pane, nullptr);
  NewerCurves curves = NewerChannels(Line(0, 255), Line(50, 255), Line(100, 255));
  window->pane->SetUsrGmtData(&curves);
  window->pane->SetUsrGmtStatus(setui::newer::kChannelsEqual, 1, 1);
  Point red = OnGraph(40, 40);
  Point green = OnGraph(40, 50 + 40 * 205 / 255);
  Point blue = OnGraph(40, 100 + 40 * 155 / 255);
  EXPECT_EQ(window->At(red.h, red.v), PixelOf(kBlack));
  EXPECT_EQ(window->At(green.h, green.v), PixelOf(kGreen));
  EXPECT_EQ(window->At(blue.h, blue.v), PixelOf(kBlue));
  for (SInt16 v = kGraph.top; v < kGraph.bottom; ++v) {
    for (SInt16 h = kGraph.left; h < kGraph.right; ++h) ASSERT_NE(window->At(h, v), PixelOf(kRed)) << h << "," << v;
  }
}

// Quarter lines in 5-pixel dashes from the top and from the right; the curve
// rises along the left edge from the bottom corner to its first value.
TEST_F(NewerGraphTest, TheGridIsDashedAndTheCurveStartsAtTheCorner) {
  auto window = Open(HiddenGraph::Blank);
  ASSERT_NE(window->pane, nullptr);
  NewerCurves curves = NewerChannels(Line(100, 255), Line(0, 0), Line(0, 0));
  window->pane->SetUsrGmtData(&curves);
  window->pane->SetUsrGmtStatus(1, 0, 0);
  const Rgba grey = PixelOf(kGrey);
  const SInt16 column = kGraph.left + 64;
  const SInt16 row = kGraph.bottom - 64;
  const struct {
    SInt16 h, v;
    Rgba pixel;
  } expected[] = {
      {column, SInt16(kGraph.top + 2), grey},
      {column, SInt16(kGraph.top + 7), kWhitePixel},
      {column, SInt16(kGraph.top + 12), grey},
      {SInt16(kGraph.right - 3), row, grey},
      {SInt16(kGraph.right - 8), row, kWhitePixel},
      {SInt16(kGraph.right - 13), row, grey},
      {SInt16(kGraph.left + 128), SInt16(kGraph.top + 7), kWhitePixel},
      {kGraph.left, SInt16(kGraph.bottom - 50), PixelOf(kRed)},
      {SInt16(kGraph.right - 1), SInt16(kGraph.bottom - 1), grey},
  };
  for (const auto& e : expected) EXPECT_EQ(window->At(e.h, e.v), e.pixel) << e.h << "," << e.v;
}

// Twelve points past the graph's range and out of order are drawn clamped
// within the graph; counts it cannot draw draw nothing.
TEST_F(NewerGraphTest, PointsItCannotDrawLeaveTheGraphEmpty) {
  auto window = Open(HiddenGraph::FrameOnly);
  ASSERT_NE(window->pane, nullptr);
  camlink::tagLUTPOINT tooMany = Line(0, 255);
  tooMany.count = 40;
  NewerCurves curves = NewerChannels(tooMany, Line(0, 255), Line(0, 255));
  window->pane->SetUsrGmtData(&curves);
  window->pane->SetUsrGmtStatus(1, 0, 0);
  Point onCurve = OnGraph(100, 100);
  EXPECT_EQ(window->At(onCurve.h, onCurve.v), kWhitePixel);
  EXPECT_EQ(window->At(kGraph.left, kGraph.top), PixelOf(kGrey));
}

class OlderGraphTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    setui::RegisterFrameworkClasses();
    RegisterClass_(setui::older::CGammaTablePane);
  }
  static std::unique_ptr<GraphWindow<setui::older::CGammaTablePane>> Open(ResIDT ppob = 4201) {
    auto window = std::make_unique<GraphWindow<setui::older::CGammaTablePane>>(ppob, FOUR_CHAR_CODE("Gmpa"));
    EXPECT_NE(window->pane, nullptr);
    return window;
  }
  // Shows `curves` with the given statuses and draws the window.
  static void Show(GraphWindow<setui::older::CGammaTablePane>& window, const OlderCurves& curves, UInt16 red,
                   UInt16 green, UInt16 blue) {
    window.pane->SetUsrGmtData(&curves);
    window.pane->SetUsrGmtStatus(red, green, blue);
    window.Draw();
  }
  static constexpr Rect kFrame = {10, 10, 266, 266};
};

camlink::tagDS_DEV_LUTPOINT Diagonal() { return {{{1024, 1024}, {2048, 2048}, {3072, 3072}, {4000, 4000}}}; }
camlink::tagDS_DEV_LUTPOINT Flat(UInt16 y) { return {{{1024, y}, {2048, y}, {3072, y}, {3500, y}}}; }

OlderCurves OlderChannels(const camlink::tagDS_DEV_LUTPOINT& red, const camlink::tagDS_DEV_LUTPOINT& green,
                          const camlink::tagDS_DEV_LUTPOINT& blue) {
  return {{1, kRed, red}, {1, kGreen, green}, {1, kBlue, blue}};
}

// The vertical lines at their fixed places, the decade lines in black, six
// horizontal lines 39 pixels apart; nothing else when no curve is shown.
TEST_F(OlderGraphTest, TheGridStandsAtItsFixedPlaces) {
  const SInt16 grey[] = {4, 19, 29, 37, 44, 51, 56, 93, 112, 125, 136, 144, 151, 157, 163, 200, 218, 232, 242, 250};
  for (UInt16 hidden : {0, 2}) {
    SCOPED_TRACE(hidden);
    auto window = Open();
    ASSERT_NE(window->pane, nullptr);
    Show(*window, OlderChannels(Diagonal(), Diagonal(), Diagonal()), hidden, hidden, hidden);
    const SInt16 between = SInt16(kFrame.bottom - 20);
    for (SInt16 x : grey) EXPECT_EQ(window->At(SInt16(kFrame.left + x), between), PixelOf(kGrey)) << x;
    for (SInt16 x : {61, 168}) EXPECT_EQ(window->At(SInt16(kFrame.left + x), between), PixelOf(kBlack)) << x;
    EXPECT_EQ(window->At(SInt16(kFrame.left + 70), between), kWhitePixel);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(window->At(SInt16(kFrame.left + 70), SInt16(kFrame.bottom - 39 * k)), PixelOf(kGrey)) << k;
    }
    EXPECT_EQ(window->At(SInt16(kFrame.left + 70), SInt16(kFrame.bottom - 1)), PixelOf(kBlack));
    for (SInt16 v = kFrame.top; v < kFrame.bottom; ++v) {
      for (SInt16 h = kFrame.left; h < kFrame.right; ++h) {
        Rgba pixel = window->At(h, v);
        ASSERT_TRUE(pixel == kWhitePixel || pixel == PixelOf(kGrey) || pixel == PixelOf(kBlack)) << h << "," << v;
      }
    }
  }
}

// The diagonal ends in the top right corner; its marker for (1024, 1024)
// sits at column 191 on the curve; green is drawn last, on top.
TEST_F(OlderGraphTest, CurvesEndAtTheTopAndCarryTheirMarkers) {
  struct Case {
    const char* what;
    UInt16 red, green, blue;
    Rgba pixel;
  };
  const Case cases[] = {
      {"red alone", 1, 0, 0, PixelOf(kRed)},
      {"green alone", 0, 1, 0, PixelOf(kGreen)},
      {"blue over red", 1, 0, 1, PixelOf(kBlue)},
      {"green over all", 1, 1, 1, PixelOf(kGreen)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = Open();
    ASSERT_NE(window->pane, nullptr);
    Show(*window, OlderChannels(Diagonal(), Diagonal(), Diagonal()), c.red, c.green, c.blue);
    EXPECT_EQ(window->At(SInt16(kFrame.right - 1), kFrame.top), c.pixel);
    // Column 191 holds output 1023 / 16 = 63; the marker spans 5 x 5 pixels
    // around (191, 63 + 1 above the bottom).
    EXPECT_EQ(window->At(SInt16(kFrame.left + 193), SInt16(kFrame.bottom - 62)), c.pixel);
    EXPECT_EQ(window->At(SInt16(kFrame.left + 189), SInt16(kFrame.bottom - 66)), c.pixel);
    EXPECT_EQ(window->At(SInt16(kFrame.left + 195), SInt16(kFrame.bottom - 62)), kWhitePixel);
  }
}

// Control points below 16 or past 4095 (a file can bring them)
// put their markers at the first or last column, inside the graph.
TEST_F(OlderGraphTest, MarkersOfPointsOffTheAxisStayAtItsEnds) {
  auto window = Open();
  ASSERT_NE(window->pane, nullptr);
  camlink::tagDS_DEV_LUTPOINT points = {{{8, 0}, {2048, 2048}, {3000, 3000}, {65535, 4095}}};
  Show(*window, OlderChannels(points, points, points), 1, 0, 0);
  // Column 0 holds output 0: the marker's rows are bottom - 3 ... bottom + 1.
  EXPECT_EQ(window->At(SInt16(kFrame.left), SInt16(kFrame.bottom - 2)), PixelOf(kRed));
  // The last column: a marker five pixels high over the curve's one or two.
  int red = 0;
  for (SInt16 v = kFrame.top; v < kFrame.bottom; ++v) red += window->At(SInt16(kFrame.right - 2), v) == PixelOf(kRed);
  EXPECT_GE(red, 5);
}

// A graph 512 pixels high has 512 columns (8 entries apart): the last would
// sample past the table's end and shows its last entry, at the top.
TEST_F(OlderGraphTest, ATallerGraphRepeatsTheLastSample) {
  auto window = Open(4202);
  ASSERT_NE(window->pane, nullptr);
  Show(*window, OlderChannels(Diagonal(), Flat(0), Flat(0)), 1, 0, 0);
  EXPECT_EQ(window->At(SInt16(kFrame.left + 511), SInt16(10)), PixelOf(kRed));
}

// Graphs under 4 pixels high have no column to draw: the curve and its
// markers are left out, no step of 0 divides; at 4 pixels the curve shows.
TEST_F(OlderGraphTest, GraphsUnderFourPixelsHighDrawNoCurve) {
  struct Case {
    PaneIDT pane;
    bool drawn;
  };
  const Case cases[] = {{FOUR_CHAR_CODE("Gm2 "), false}, {FOUR_CHAR_CODE("Gm3 "), false}, {FOUR_CHAR_CODE("Gm4 "), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pane);
    GraphWindow<setui::older::CGammaTablePane> window(4203, c.pane);
    ASSERT_NE(window.pane, nullptr);
    Show(window, OlderChannels(Diagonal(), Diagonal(), Diagonal()), 1, 0, 0);
    int red = 0;
    for (SInt16 v = 0; v < 60; ++v) {
      for (SInt16 h = 0; h < 280; ++h) red += window.At(h, v) == PixelOf(kRed);
    }
    EXPECT_EQ(red > 0, c.drawn) << red;
  }
}

}  // namespace
}  // namespace setuitest
