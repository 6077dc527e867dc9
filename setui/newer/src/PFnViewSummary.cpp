// The personal-function page's summary in its text view 'Ptev': rebuilt
// whole after every change.
#include "platform/PascalString.h"
#include "setui/common/PaneSummaryTexts.h"
#include "setui/common/SummaryView.h"
#include "setui/newer/MainDialog.h"
#include "setui/newer/PFnSummary.h"
#include "setui/newer/PFnViewCtl.h"
#include "setui/newer/SettingUIFlag.h"

namespace setui::newer {

void CPFnViewCtl::TextOutToCombination() {
  NewerSummaryState state;
  const bool fileLine = mModel == PFnModel::kW12 ? mWindow->GetFlag(kPFnOpenFileFlag) != 0 : mFileShown;
  if (fileLine) state.fileName = platform::pascalToString(mCurrentFile.name);
  state.fileEdited = mModel == PFnModel::kW12 && mWindow->GetFlag(kPFnEditFileFlag) != 0;
  state.changed = Changed();
  // Every pane the lines name is the page's: a missing one is a broken layout.
  const PaneSummaryTexts texts(*mWindow, PaneSummaryTexts::MissingPane::kThrows);
  ShowSummaryLines(*mWindow, *mSummary, NewerPFnSummaryLines(mModel, mTable, state, texts));
}

}  // namespace setui::newer
