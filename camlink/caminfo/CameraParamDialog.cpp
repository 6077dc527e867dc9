#include "caminfo/CameraParamDialog.h"

#include <cstdint>

#include "ControlDefinitions.h"
#include "caminfo/ParamDialogActions.h"
#include "caminfo/ParamDialogState.h"
#include "caminfo/ParamDialogView.h"
#include "caminfo/ParamSets.h"
#include "dialogs/DialogFilters.h"
#include "dialogs/DialogToolkit.h"
#include "dialogs/ResourceIDs.h"
#include "dialogs/TabPanel.h"
#include "lib/DialogIdle.h"

namespace camlink {
namespace {

// STR# 25101: the sets could not be read.
constexpr SInt16 kSetsNotRead = 5;

Boolean CameraParamFilter(DialogRef dlog, EventRecord* event, DialogItemIndex* itemHit) {
  bool ownUpdate = event->what == updateEvt && reinterpret_cast<WindowRef>(event->message) == GetDialogWindow(dlog);
  Boolean taken = CameraParamKeyFilter(dlog, event, itemHit);
  // The tab control covers its pane when it draws.
  if (ownUpdate) RedrawTabItems(dlog);
  IdleItemPoint(dlog);
  // The idle work keeps the camera awake; a negative answer means it is gone.
  if (DoIdle() < 0) {
    *itemHit = kParamCameraLost;
    return true;
  }
  return taken;
}

void setSliderTracking(DialogRef dlog, ControlActionUPP action) {
  for (int which = 0; which < kParamCount; ++which) {
    auto item = DialogItemIndex(kParamFirstSlider + which);
    ControlRef slider = DialogItemControl(dlog, item);
    if (!slider) continue;
    SetControlReference(slider, reinterpret_cast<SRefCon>(std::intptr_t{item}));
    SetControlData(slider, 0, kControlLiveTrackingProcTag, sizeof action, &action);
  }
}

// The tabs of the registered sets, the first one shown.
void showRegisteredSets(DialogRef dlog) {
  for (SInt16 set = 1; set <= kParamSetCount; ++set)
    if (ParamSet(set)->valid) AddTab(dlog, set, set);
  SetTabPanelValue(1);
  SetTabPanel(dlog, SInt16(GetTabRefCon(1)));
  TabButtonStatus(dlog);
  SetTabValue(1);
  RefreshTabArea(dlog);
}

}  // namespace

short RunCameraParamDialog(const std::array<ShotParam, 3>& sets) {
  ModalFilterUPP filter = NewModalFilterUPP(CameraParamFilter);
  if (!filter) return 0;
  ParamDialogState state;
  state.sets = sets;
  SetParamDialog(&state);
  ClassicDialog frame = OpenClassicDialog(GetAlertID17102());
  // The dialog and its template go, and nothing points at the state any
  // more, also when an exception ends the dialog.
  struct Closing {
    ClassicDialog& frame;
    ModalFilterUPP filter;
    ~Closing() {
      CloseClassicDialog(frame);
      SetParamDialog(nullptr);
      DisposeModalFilterUPP(filter);
    }
  } closing{frame, filter};
  DialogItemIndex item = 0;
  if (frame.dialog) {
    DialogRef dlog = frame.dialog;
    ControlActionUPP tracking = NewControlActionUPP(SliderProc);
    setSliderTracking(dlog, tracking);
    TabPanelInit(dlog, kParamTabs, GetStrID18000());
    SetParamItem(dlog, ShotParam{});
    showRegisteredSets(dlog);
    do {
      ModalDialog(filter, &item);
    } while (item != kParamCameraLost && DoCameraParamDialogItem(dlog, item));
    setSliderTracking(dlog, nullptr);
    DisposeControlActionUPP(tracking);
    TabPanelFree(dlog);
  }
  return item == kParamClose ? 1 : 0;
}

short DoCameraParamDialog() {
  // On any failure the sets read so far simply go with this array.
  std::array<ShotParam, 3> sets{};
  for (SInt16 set = 1; set <= kParamSetCount; ++set) {
    if (GetParamCamera(set, &sets[std::size_t(set - 1)]) != 0) {
      QLCautionAlert(GetStrID16600(), kSetsNotRead);
      return 0;
    }
  }
  return RunCameraParamDialog(sets);
}

}  // namespace camlink
