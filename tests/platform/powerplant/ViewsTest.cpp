// Views driven by the scripted user in the application's loop: page
// controllers switching multi-panel views, text columns with double clicks,
// text edit views in a tab group, a scroller; and the window as a picture.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Fonts.h"
#include "LControl.h"
#include "LException.h"
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "LScrollerView.h"
#include "LStdButton.h"
#include "LTextColumn.h"
#include "LTextEditView.h"
#include "LWindow.h"
#include "PowerPlantFixture.h"
#include "QuickDraw.h"
#include "ScriptedUser.h"
#include "TextEdit.h"
#include "platform/display/Display.h"

namespace powerplanttest {
namespace {

using testsupport::ScriptedUser;

class ViewsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenWindow(500);
  }
};

TEST_F(ViewsTest, PageButtonsSwitchThePanelsAndRunTimePagesAreAdded) {
  auto* pages = Pane<LPageController>("PCTL");
  auto* panels = Pane<LMultiPanelView>("MPVW");
  ASSERT_TRUE(pages && panels);
  EXPECT_EQ(pages->GetPageCount(), 2);
  EXPECT_EQ(pages->GetPageTitle(2), "Details");
  EXPECT_EQ(pages->GetValue(), 1);
  EXPECT_EQ(panels->GetCurrentIndex(), 1);
  ASSERT_NE(panels->GetPanel(1), nullptr);
  EXPECT_EQ(panels->GetPanel(2), nullptr);  // built when first shown
  pages->AddPageButton("Added");
  EXPECT_EQ(pages->GetPageCount(), 3);
  pages->AddListener(panels);
  RecordingListener listener;
  pages->AddListener(&listener);

  ScriptedUser user;
  Rect button;
  pages->GetPageButtonRect(2, button);
  user.click(GlobalCentre(pages, button));
  user.look([&] {
    ASSERT_NE(panels->GetPanel(2), nullptr);
    EXPECT_EQ(panels->GetCurrentIndex(), 2);
    EXPECT_TRUE(panels->GetPanel(2)->IsVisible());
    EXPECT_FALSE(panels->GetPanel(1)->IsVisible());
    EXPECT_TRUE(window->FindPaneByID(FOUR_CHAR_CODE("p2bt"))->IsVisible());
  });
  pages->GetPageButtonRect(3, button);
  user.click(GlobalCentre(pages, button));
  RunUntilDone(user);
  // Page 3 has no panel: the controller moves, the panels stay.
  EXPECT_EQ(pages->GetValue(), 3);
  EXPECT_EQ(panels->GetCurrentIndex(), 2);
  EXPECT_EQ(listener.heard, (std::vector<MessageT>{FOUR_CHAR_CODE("PCTL"), FOUR_CHAR_CODE("PCTL")}));
  EXPECT_EQ(listener.values, (std::vector<SInt32>{2, 3}));
  panels->CreateAllPanels();
  EXPECT_FALSE(panels->GetPanel(1)->IsVisible());
}

// A panel is read inside its view: its toolbox controls are made in the
// window, where its frame lies, and hidden with the panel.
TEST_F(ViewsTest, APanelsControlsAreMadeInTheWindow) {
  auto* panels = Pane<LMultiPanelView>("MPVW");
  ASSERT_NE(panels, nullptr);
  panels->CreateAllPanels();
  auto* button = Pane<LStdButton>("p2sb");
  ASSERT_NE(button, nullptr);
  ControlRef control = button->GetMacControl();
  ASSERT_NE(control, nullptr);
  Rect bounds;
  GetControlBounds(control, &bounds);
  Rect frame;
  button->CalcPortFrameRect(frame);
  EXPECT_EQ(std::vector<SInt16>({bounds.top, bounds.left, bounds.bottom, bounds.right}),
            std::vector<SInt16>({frame.top, frame.left, frame.bottom, frame.right}));
  EXPECT_EQ(frame.top, 32 + 36) << "below the view's top";
  EXPECT_FALSE(IsControlVisible(control));
  panels->SwitchToPanel(2);
  EXPECT_TRUE(IsControlVisible(control));
}

// Layouts whose panels are built as the window is read.
class PanelLayoutsTest : public WindowTest {};

// Reads window `id` and ends the process: 0 when it is refused as a bad
// layout, 1 when it is built, 2 for another refusal.
[[noreturn]] void ExitAfterReadingWindow(ResIDT id, LCommander* commander) {
  try {
    delete LWindow::CreateWindow(id, commander);
  } catch (const LException& e) {
    std::_Exit(e.GetErrorCode() == err_BadStream ? 0 : 2);
  }
  std::_Exit(1);
}

// A panel naming a layout already being read (the window's own, or a panel
// around it) is refused as a bad layout, instead of reading on until the
// stack runs out. Read in a child process, so that such a read ends the
// child alone and the row fails.
TEST_F(PanelLayoutsTest, APanelNamingALayoutBeingReadIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (ResIDT id : {520, 521}) {
    EXPECT_EXIT(ExitAfterReadingWindow(id, &app), ::testing::ExitedWithCode(0), "") << id;
  }
}

// A panel with panels of its own, and a layout shown by two views, are
// built whole.
TEST_F(PanelLayoutsTest, NestedPanelsAndASharedPanelLayoutAreBuilt) {
  OpenWindow(524);
  auto* outer = Pane<LMultiPanelView>("MPVW");
  ASSERT_NE(outer, nullptr);
  outer->CreateAllPanels();
  auto* inner = dynamic_cast<LMultiPanelView*>(outer->GetPanel(1));
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner->GetPanel(1), nullptr);
  EXPECT_NE(inner->GetPanel(1)->FindPaneByID(FOUR_CHAR_CODE("p1bt")), nullptr);
  ASSERT_NE(outer->GetPanel(2), nullptr);
  EXPECT_NE(outer->GetPanel(2)->FindPaneByID(FOUR_CHAR_CODE("p1bt")), nullptr);
}

TEST_F(ViewsTest, ADoubleClickOnAColumnCellTellsItsMessage) {
  auto* column = Pane<LTextColumn>("list");
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->GetDoubleClickMessage(), FOUR_CHAR_CODE("dblc"));
  EXPECT_EQ(column->GetTextTraitsID(), 130);
  column->InsertRows(3, 0, nullptr, 0, false);
  const char* names[] = {
      "\x05"
      "Alpha",
      "\x04"
      "Beta",
      "\x05"
      "Gamma"};
  for (TableIndexT row = 1; row <= 3; ++row) column->SetCellData({row, 1}, names[row - 1], names[row - 1][0] + 1);
  TableIndexT rows, cols;
  column->GetTableSize(rows, cols);
  EXPECT_EQ(rows, 3u);
  EXPECT_EQ(cols, 1u);
  EXPECT_EQ(column->GetColWidth(), 140);
  RecordingListener listener;
  column->AddListener(&listener);
  Rect cell;
  column->GetCellRect({2, 1}, cell);
  Point second = GlobalCentre(column, cell);
  column->GetCellRect({1, 1}, cell);
  Point first = GlobalCentre(column, cell);
  ScriptedUser user;
  // One click on row 1; later two quick ones on row 2.
  user.click(first).idle(60).click(second).click(second);
  RunUntilDone(user);
  EXPECT_EQ(column->GetSelectedCell(), (STableCell{2, 1}));
  EXPECT_EQ(listener.heard,
            (std::vector<MessageT>{FOUR_CHAR_CODE("sel "), FOUR_CHAR_CODE("sel "), FOUR_CHAR_CODE("dblc")}));
  UInt8 data[8];
  UInt32 size = sizeof(data);
  column->GetCellData({3, 1}, data, size);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data + 1), 5), "Gamma");
}

TEST_F(ViewsTest, TextViewsTakeTypingAndTabMovesBetweenThem) {
  auto* first = Pane<LTextEditView>("edt1");
  auto* second = Pane<LTextEditView>("edt2");
  auto* summary = Pane<LTextEditView>("Ptev");
  ASSERT_TRUE(first && second && summary);
  EXPECT_TRUE(first->HasAttribute(textAttr_Editable));
  EXPECT_FALSE(summary->HasAttribute(textAttr_Editable));
  EXPECT_EQ(summary->GetText().substr(0, 10), "First line");
  ScriptedUser user;
  user.click(CentreOf(first)).type("Hi").pressTab().type("there").pressTab().type("!");
  // The read-only view takes the target for selection but not the typing.
  user.click(CentreOf(summary)).type("xyz");
  RunUntilDone(user);
  EXPECT_EQ(first->GetText(), "Hi!");
  EXPECT_EQ(second->GetText(), "there");
  EXPECT_EQ(summary->GetText().substr(0, 10), "First line");
  EXPECT_TRUE(summary->IsTarget());
}

TEST_F(ViewsTest, TheScrollerScrollsItsViewByUnitsAndPages) {
  auto* scroller = Pane<LScrollerView>("SCRL");
  auto* summary = Pane<LTextEditView>("Ptev");
  ASSERT_TRUE(scroller && summary);
  EXPECT_EQ(scroller->GetScrollingView(), summary);
  ControlRef bar = scroller->GetVerticalBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(scroller->GetHorizontalBar(), nullptr);
  SInt32 imageWidth, imageHeight;
  summary->GetImageSize(imageWidth, imageHeight);
  ASSERT_GT(imageHeight, 100);
  EXPECT_EQ(GetControlMaximum(bar), imageHeight - 100);
  Rect barRect;
  GetControlBounds(bar, &barRect);
  // The down arrow at the bottom of the bar.
  Rect downArrow{SInt16(barRect.bottom - 8), barRect.left, barRect.bottom, barRect.right};
  ScriptedUser user;
  user.click(GlobalCentre(scroller, downArrow));
  RunUntilDone(user);
  SInt32 h, v;
  summary->GetScrollPosition(h, v);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(GetControlValue(bar), 12);
}

// Without word wrap only returns end lines: a line wider than the frame
// stays one line and the image widens to it, for the bottom bar to scroll
// to its end; with word wrap the same line breaks within the frame.
TEST_F(ViewsTest, ATextViewWithoutWordWrapWidensToItsWidestLine) {
  auto* unwrapped = Pane<LTextEditView>("Ptnw");
  auto* wrapped = Pane<LTextEditView>("Ptev");
  auto* scroller = Pane<LScrollerView>("SCRN");
  ASSERT_TRUE(unwrapped && wrapped && scroller);
  const std::string wide = "Custom function 4: shutter button and AE lock button swapped";
  const std::string text = "Short\r" + wide + "\rEnd";
  unwrapped->SetTextPtr(text.data(), SInt32(text.size()));
  wrapped->SetTextPtr(text.data(), SInt32(text.size()));
  scroller->AdjustScrollBars();

  SetPortWindowPort(window->GetMacWindowRef());
  TextFont(systemFont);  // the view's traits: none, so the system font at 12
  TextSize(12);
  TextFace(normal);
  const SInt32 wideWidth = TextWidth(wide.data(), 0, short(wide.size()));
  ASSERT_GT(wideWidth, 134) << "the line must be wider than the view's frame";

  SInt32 width, height;
  unwrapped->GetImageSize(width, height);
  EXPECT_GE(width, wideWidth);
  EXPECT_EQ((**unwrapped->GetMacTEH()).nLines, 3);
  EXPECT_EQ(TEGetLineStart(2, unwrapped->GetMacTEH()), short(6 + wide.size() + 1));
  ControlRef bottomBar = scroller->GetHorizontalBar();
  ASSERT_NE(bottomBar, nullptr);
  EXPECT_EQ(GetControlMaximum(bottomBar), width - 134);

  wrapped->GetImageSize(width, height);
  EXPECT_EQ(width, 254);
  EXPECT_GT((**wrapped->GetMacTEH()).nLines, 3);

  // Shorter text gives the width back: the frame's, the width the view had.
  unwrapped->SetTextPtr("Short", 5);
  unwrapped->GetImageSize(width, height);
  EXPECT_EQ(width, 134);
  EXPECT_EQ((**unwrapped->GetMacTEH()).nLines, 1);
}

TEST_F(ViewsTest, TheWindowDrawsItsViews) {
  auto* column = Pane<LTextColumn>("list");
  column->InsertRows(2, 0,
                     "\x05"
                     "Alpha",
                     6, false);
  column->SelectCell({2, 1});
  Pane<LTextEditView>("edt1")->SetTextPtr("Owner", 5);
  Pane<LPageController>("PCTL")->AddPageButton("Added");
  window->UpdatePort();
  std::filesystem::path picture = std::filesystem::path(::testing::TempDir()) / "powerplant-views.png";
  ASSERT_TRUE(platform::display::writeWindowPng(window->GetMacWindowRef(), picture));
  EXPECT_GT(std::filesystem::file_size(picture), 1000u);
}

}  // namespace
}  // namespace powerplanttest
