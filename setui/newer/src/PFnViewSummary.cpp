// The personal-function page's summary in its text view 'Ptev': rebuilt
// whole after every change, its image widened to the widest line so that
// the scroller 'SCRL' scrolls sideways to it.
#include <algorithm>
#include <cstring>

#include "LScrollerView.h"
#include "LTextEditView.h"
#include "QuickDraw.h"
#include "platform/PascalString.h"
#include "setui/common/FindPane.h"
#include "setui/common/PaneSummaryTexts.h"
#include "setui/newer/MainDialog.h"
#include "setui/newer/PFnSummary.h"
#include "setui/newer/PFnViewCtl.h"
#include "setui/newer/SettingUIFlag.h"

namespace setui::newer {
namespace {

constexpr PaneIDT kScrollerID = FOUR_CHAR_CODE("SCRL");
constexpr SInt32 kLineMargin = 5;
constexpr char kLineEnd[] = "\r";

// The text's width in the view's font.
SInt32 TextWidthIn(LTextEditView& view, const std::string& text) {
  TEHandle record = view.GetMacTEH();
  if (record == nullptr || !view.FocusDraw()) return 0;
  TextFont((**record).txFont);
  TextSize((**record).txSize);
  TextFace((**record).txFace);
  return TextWidth(text.data(), 0, static_cast<short>(std::min<std::size_t>(text.size(), 0x7FFF)));
}

}  // namespace

void CPFnViewCtl::TextOutToCombination() {
  mSummary->SetTextPtr("", 0);
  SInt16 frameWidth = 0;
  SInt16 frameHeight = 0;
  mSummary->GetFrameSize(frameWidth, frameHeight);
  mSummaryWidth = frameWidth;

  NewerSummaryState state;
  const bool fileLine = mModel == PFnModel::kW12 ? mWindow->GetFlag(kPFnOpenFileFlag) != 0 : mFileShown;
  if (fileLine) state.fileName = platform::pascalToString(mCurrentFile.name);
  state.fileEdited = mModel == PFnModel::kW12 && mWindow->GetFlag(kPFnEditFileFlag) != 0;
  state.changed = Changed();
  // Every pane the lines name is the page's: a missing one is a broken layout.
  const PaneSummaryTexts texts(*mWindow, PaneSummaryTexts::MissingPane::kThrows);
  for (const std::string& line : NewerPFnSummaryLines(mModel, mTable, state, texts)) {
    const SInt32 width = TextWidthIn(*mSummary, line);
    if (width > mSummaryWidth) {
      mSummaryWidth = width + kLineMargin;
      mSummary->ResizeImageTo(mSummaryWidth, 0, false);
    }
    TextOut(line.c_str());
    TextOut(kLineEnd);
  }
  FindPane<LScrollerView>(mWindow, kScrollerID)->AdjustScrollBars();
}

void CPFnViewCtl::TextOut(const char* text) {
  if (text != nullptr) mSummary->Insert(text, static_cast<SInt32>(std::strlen(text)));
}

}  // namespace setui::newer
