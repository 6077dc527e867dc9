// The main settings dialog of setui_w12 (CSettingUIWin) and setui_r230
// (CR230CameraWin), window 500 of class 'HoDl': three pages in a
// multi-panel view switched by the page controller 'PCTL' (1 basic
// settings, 2 personal functions, 3 detailed settings), OK, Cancel and
// Apply ('Bapp'), and the change flags of every page. While it repeats it
// polls the camera (cameraIdle) on every pass of the event loop and reads the
// model descriptor every 400 passes so that the camera stays awake. OK,
// Cancel and a communication error end the run through the quit command.
//
// Pages 2 and 3 are panes without controllers yet: the pages switch, and
// only page 1 reads and writes the camera.
#pragma once

#include "LDialogBox.h"
#include "LPeriodical.h"
#include "setui/common/DriverSlots.h"
#include "setui/common/MainWindow.h"
#include "setui/newer/BaseViewCtl.h"
#include "setui/newer/SettingUIFlag.h"

class LMultiPanelView;
class LPageController;
class LControl;

namespace setui {

// The set-up answer of a dialog given no table (or camera object).
constexpr UInt32 kResultNoDriver = 98;

}  // namespace setui

namespace setui::newer {

class MainDialog : public LDialogBox, public LPeriodical, public MainWindow {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("HoDl");
  static constexpr MessageT msg_Apply = FOUR_CHAR_CODE("Bapp");
  static constexpr MessageT msg_PageControl = FOUR_CHAR_CODE("PCTL");

  // `formatButtons`: page 1 has setui_r230's format buttons.
  MainDialog(LStream* stream, bool formatButtons);
  ~MainDialog() override;

  // 98 without the table (or camera object) the plug-in needs; else 0, with
  // page 1 read (a failed read has ended the run already).
  UInt32 SetUpCameraDialog(void* table, void* cameraObject) final;

  void ListenToMessage(MessageT message, void* ioParam) override;
  void SpendTime(const EventRecord& event) override;
  void Finalize() override;

  void OnOK();
  void OnCancel();
  SInt32 OnApply();
  void DoPageControl();
  void StatusApplyButton(bool on);
  void CommunicationError(UInt32 status);
  // The run's result value, in the plug-in's application.
  virtual void SetResult(UInt32 status) = 0;
  void ExtendAutoPowerOff();

  UInt8 GetFlag(UInt16 id) const { return mFlags.GetFlag(id); }
  void SetFlag(UInt16 id, UInt8 value) { mFlags.SetFlag(id, value); }
  const DriverSlots& GetDriver() const { return mDriver; }
  CBaseViewCtl* GetBaseView() const { return mBaseView; }

 protected:
  void FinishCreateSelf() override;
  // The plug-in's driver calls from what the driver gave; false when
  // something it needs is NULL.
  virtual bool TakeDriver(void* table, void* cameraObject, DriverSlots& driver) = 0;

 private:
  bool mFormatButtons;
  LMultiPanelView* mPanels = nullptr;
  LPageController* mPageControl = nullptr;
  LControl* mApply = nullptr;
  CBaseViewCtl* mBaseView = nullptr;  // a sub-commander: deleted with the dialog
  DriverSlots mDriver;
  CSettingUIFlag mFlags;
};

}  // namespace setui::newer
