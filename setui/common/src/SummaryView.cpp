/*
 * Puts summary lines, each ended by a carriage return, into a text view, widens its image for text
 * wider than the frame and updates the window's scroller.
 */
#include "setui/common/SummaryView.h"

#include "LScroller.h"
#include "setui/common/FindPane.h"

namespace setui {
namespace {

constexpr PaneIDT kScrollerID = FOUR_CHAR_CODE("SCRL");
constexpr SInt32 kLineMargin = 5;

}  // namespace

void ShowSummaryLines(LView& window, LTextEditView& summary, const std::vector<std::string>& lines) {
  SInt16 frameWidth = 0;
  SInt16 frameHeight = 0;
  summary.GetFrameSize(frameWidth, frameHeight);
  std::string text;
  for (const std::string& line : lines) text += line + '\r';
  // From the frame's width, so that shorter lines give the width back.
  summary.ResizeImageTo(frameWidth, 0, false);
  summary.SetTextPtr(text.data(), SInt32(text.size()));
  SInt32 width = 0;
  SInt32 height = 0;
  summary.GetImageSize(width, height);
  // Only wider text widens the image, to kLineMargin beyond the text's width; the scroller then
  // learns the new size.
  if (width > frameWidth) summary.ResizeImageTo(width + kLineMargin, height, false);
  FindPane<LScroller>(&window, kScrollerID)->AdjustScrollBars();
}

}  // namespace setui
