/*
 * Finds the summary text view and its scroller by pane ID, then locates `line` as a whole line of
 * the view's text. It checks that TextEdit lays that line on a single row, that the view's image
 * is at least as wide as the line, and that the horizontal bar's maximum is the image width less
 * the frame width.
 */
#include "SummaryLineCheck.h"

#include <gtest/gtest.h>

#include "Controls.h"
#include "Fonts.h"
#include "LScroller.h"
#include "LTextEditView.h"
#include "MacWindows.h"
#include "QuickDraw.h"
#include "TextEdit.h"

namespace setuitest {

void ExpectLineShownWhole(LView& window, const std::string& line) {
  auto* summary = dynamic_cast<LTextEditView*>(window.FindPaneByID(FOUR_CHAR_CODE("Ptev")));
  auto* scroller = dynamic_cast<LScroller*>(window.FindPaneByID(FOUR_CHAR_CODE("SCRL")));
  ASSERT_TRUE(summary && scroller && summary->GetMacTEH());
  const std::string text = summary->GetText();
  const std::size_t start = text.find(line + '\r');
  ASSERT_NE(start, std::string::npos) << text;
  // The match must start the text or follow a carriage return, so the tail of a longer line is not
  // taken for it.
  ASSERT_TRUE(start == 0 || text[start - 1] == '\r') << text;

  // The summary's font: the system font at 12 points.
  SetPortWindowPort(summary->GetMacWindow());
  TextFont(systemFont);
  TextSize(12);
  TextFace(normal);
  const SInt32 lineWidth = TextWidth(line.data(), 0, short(line.size()));
  SInt16 frameWidth, frameHeight;
  summary->GetFrameSize(frameWidth, frameHeight);
  // A line that fits the frame could neither wrap nor scroll, so it would prove nothing.
  ASSERT_GT(lineWidth, frameWidth) << "the line must be wider than the view";

  TEHandle record = summary->GetMacTEH();
  short row = 0;
  while (row < (**record).nLines && TEGetLineStart(row, record) < short(start)) ++row;
  EXPECT_EQ(TEGetLineStart(row, record), short(start)) << "the line starts a row";
  EXPECT_EQ(TEGetLineStart(short(row + 1), record), short(start + line.size() + 1)) << "and ends it: not wrapped";

  SInt32 imageWidth, imageHeight;
  summary->GetImageSize(imageWidth, imageHeight);
  EXPECT_GE(imageWidth, lineWidth);
  ControlRef bottomBar = scroller->GetHorizontalBar();
  ASSERT_NE(bottomBar, nullptr);
  // For example, an image 600 wide in a frame 400 wide lets the bar scroll to 200.
  EXPECT_EQ(GetControlMaximum(bottomBar), imageWidth - frameWidth);
}

}  // namespace setuitest
