#include "caminfo/ParamDialogActions.h"

#include <vector>

#include "MacErrors.h"
#include "caminfo/ParamDialogState.h"
#include "caminfo/ParamDialogView.h"
#include "caminfo/ParamFile.h"
#include "caminfo/ParamSets.h"
#include "dialogs/DialogToolkit.h"
#include "dialogs/ResourceIDs.h"
#include "dialogs/SmallDialogs.h"
#include "dialogs/TabPanel.h"

namespace camlink {
namespace {

// Items of STR# 25101.
constexpr SInt16 kSetNotWritten = 6, kFileNotSaved = 7, kFileNotRead = 8, kFileNotParams = 9;

ShotParam* currentSet() {
  ParamDialogState* state = ParamDialog();
  return state ? ParamSet(state->currentSet) : nullptr;
}

// STR# 25117: why a file was not saved.
constexpr SInt16 kWhyNotSavedList = 25117;
constexpr SInt16 kDiskFull = 1, kNotPermitted = 2, kDiskLocked = 3, kNameTakenMeanwhile = 4;

void caution(SInt16 item) { QLCautionAlert(GetStrID16600(), item); }

// The item of STR# 25117 that says why a save failed with `err`; 0 where
// none says more than the message.
SInt16 whyNotSaved(OSErr err) {
  switch (err) {
    case dskFulErr:
      return kDiskFull;
    case permErr:
    case wrPermErr:
    case afpAccessDenied:
      return kNotPermitted;
    case wPrErr:
    case vLckdErr:
      return kDiskLocked;
    case dupFNErr:
      return kNameTakenMeanwhile;
    default:
      return 0;
  }
}

// The tab position of set `set`, 0 when it has none.
SInt16 tabOf(SInt16 set) {
  for (SInt16 tab = 1; tab <= GetTabCount(); ++tab)
    if (GetTabRefCon(tab) == set) return tab;
  return 0;
}

// Shows the set of the selected tab (none when there is no tab).
void showSelectedSet(DialogRef dlog) {
  TabButtonStatus(dlog);
  SetTabPanel(dlog, SInt16(GetTabRefCon(GetTabPanelValue())));
  RefreshTabArea(dlog);
}

// Leaving asks first while a listed set is unregistered or changed.
Boolean mayLeave() {
  for (SInt16 tab = 1; tab <= GetTabCount(); ++tab) {
    const ShotParam* set = ParamSet(SInt16(GetTabRefCon(tab)));
    if (set && (set->valid == 0 || set->duty == 1)) return ParamSetAskDialog();
  }
  return true;
}

// The set of the selected tab is cleared in the camera and its tab goes.
// When the camera refuses, the tab and the set stay as they were, so the
// dialog never shows a set gone that the camera still holds.
void deleteSelectedSet(DialogRef dlog) {
  SInt16 tab = GetTabPanelValue();
  ShotParam* set = ParamSet(SInt16(GetTabRefCon(tab)));
  if (!set) return;
  if (set->valid && !ShotParamDeleteAsk(set->index)) return;
  ShotParam cleared = *set;
  ClearParam(&cleared);
  if (SetParamCamera(cleared) != 0) {
    caution(kSetNotWritten);
    return;
  }
  *set = cleared;
  RemoveTabAt(dlog, tab);
  if (GetTabCount() == 0) SetParamItem(dlog, ShotParam{});
  SetTabPanelValue(1);
  SetTabValue(1);
  showSelectedSet(dlog);
}

// A failed write leaves the set marked registered with its change mark, so
// the register button stays on and leaving with a changed set asks.
void registerCurrentSet(DialogRef dlog) {
  ShotParam* set = currentSet();
  if (!set || !ShotParamAsk(*set)) return;
  set->valid = 1;
  if (SetParamCamera(*set) != 0) {
    caution(kSetNotWritten);
    return;
  }
  SetParamDuty(dlog, 0);
}

void saveCurrentSet() {
  ShotParam* set = currentSet();
  if (!set) return;
  const OSErr saved = SaveParam(set);
  if (saved < 0) QLCautionAlertWhy(GetStrID16600(), kFileNotSaved, kWhyNotSavedList, whyNotSaved(saved));
}

void loadCurrentSet(DialogRef dlog) {
  ShotParam* set = currentSet();
  if (!set) return;
  OSErr result = LoadParam(set, SliderRanges(dlog));
  if (result == noErr) {
    SetParamItem(dlog, *set);
    SetParamDuty(dlog, 1);
  } else if (result == kParamFileWrongVersion) {
    caution(kFileNotParams);
  } else if (result < 0) {
    caution(kFileNotRead);
  }
}

// The set numbers that have no tab: one is added at once, several are
// offered.
void addSet(DialogRef dlog) {
  std::vector<SInt16> missing;
  for (SInt16 set = 1; set <= GetTabMax() && set <= kParamSetCount; ++set)
    if (!tabOf(set)) missing.push_back(set);
  if (missing.empty()) return;
  SInt16 chosen = 0;
  if (missing.size() > 1 && !AddParamSetAsk(missing.data(), SInt16(missing.size()), &chosen)) return;
  SInt16 set = missing[std::size_t(chosen)];
  InsertSetTab(dlog, set);
  DefaultParam(set, ParamSet(set));
  showSelectedSet(dlog);
}

void tabClicked(DialogRef dlog) {
  SetTabPanelValue(GetTabValue());
  SetTabPanel(dlog, SInt16(GetTabRefCon(GetTabPanelValue())));
  RefreshTabArea(dlog);
}

}  // namespace

void InsertSetTab(DialogRef dlog, SInt16 set) {
  SInt16 position = set;
  if (set > 1 && set < GetTabRefCon(1)) position = SInt16(set - 1);
  AddTab(dlog, position, set);
  SetTabPanelValue(tabOf(set));
}

Boolean DoCameraParamDialogItem(DialogRef dlog, DialogItemIndex item) {
  if (item < 1 || item > kParamLastItem || !DialogItemControl(dlog, item)) return true;
  switch (item) {
    case kParamClose:
      return !mayLeave();
    case kParamDelete:
      deleteSelectedSet(dlog);
      break;
    case kParamRegister:
      registerCurrentSet(dlog);
      break;
    case kParamSave:
      saveCurrentSet();
      break;
    case kParamLoad:
      loadCurrentSet(dlog);
      break;
    case kParamFirstSlider:
    case kParamFirstSlider + 1:
    case kParamFirstSlider + 2:
      SetParamDuty(dlog, 1);
      break;
    case kParamAdd:
      addSet(dlog);
      break;
    case kParamTabs:
      tabClicked(dlog);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace camlink
