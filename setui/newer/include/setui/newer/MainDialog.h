// The main settings dialog of setui_w12 (CSettingUIWin) and setui_r230
// (CR230CameraWin), window 500 of class 'HoDl': three pages in a
// multi-panel view switched by the page controller 'PCTL' (1 basic
// settings, 2 personal functions, 3 detailed settings), OK, Cancel and
// Apply ('Bapp'), and the change flags of every page. While it repeats it
// polls the camera (cameraIdle) on every pass of the event loop and reads the
// model descriptor every 400 passes so that the camera stays awake. OK,
// Cancel and a communication error end the run through the quit command.
// The pages are controllers under the dialog: page 1 the basic settings,
// page 2 the personal functions, page 3 the buttons of the editor dialogs.
#pragma once

#include "LDialogBox.h"
#include "LPeriodical.h"
#include "setui/common/DriverSlots.h"
#include "setui/common/MainWindow.h"
#include "setui/newer/BaseViewCtl.h"
#include "setui/newer/PFnConversion.h"
#include "setui/newer/SettingUIFlag.h"
#include "setui/newer/WhiteBalanceUser.h"

class LMultiPanelView;
class LPageController;
class LControl;

namespace setui {

// The set-up answer of a dialog given no table (or camera object).
constexpr UInt32 kResultNoDriver = 98;

}  // namespace setui

namespace setui::newer {

class CDetailedViewCtl;
class CPFnViewCtl;

// Registers the framework's classes of the dialog's panes beyond those every
// plug-in registers (the page controller, the multi-panel views, the
// summary's text view and scroller).
void RegisterMainDialogPanes();

class MainDialog : public LDialogBox, public LPeriodical, public MainWindow, public WhiteBalanceUser {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("HoDl");
  static constexpr MessageT msg_Apply = FOUR_CHAR_CODE("Bapp");
  static constexpr MessageT msg_PageControl = FOUR_CHAR_CODE("PCTL");

  // `model`: the plug-in whose dialog this is (setui_r230's page 1 has
  // format buttons; the pages differ in details).
  MainDialog(LStream* stream, PFnModel model);
  ~MainDialog() override;

  // 98 without the table (or camera object) the plug-in needs; else 0, with
  // page 1 read (a failed read has ended the run already).
  UInt32 SetUpCameraDialog(void* table, void* cameraObject) final;

  void ListenToMessage(MessageT message, void* ioParam) override;
  // The layout has no close box; any other close (the close command) acts
  // as Cancel.
  void DoClose() override { OnCancel(); }
  void SpendTime(const EventRecord& event) override;
  void Finalize() override;
  void Suspend() override;
  void Resume() override;
  // Page 2's range checks come before the click is handled.
  void ClickInContent(const EventRecord& event) override;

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
  CPFnViewCtl* GetPFnView() const { return mPFnView; }
  CDetailedViewCtl* GetDetailedView() const { return mDetailedView; }

  // The links between the pages and page 3's dialogs; each throws 'nilP'
  // without the page or dialog it asks.
  // The PC white-balance registers that hold a setting (bit 0, 1, 2 for
  // register 1, 2, 3), as page 3's white-balance dialog knows them.
  UInt32 CheckWhiteBalanceData() const;
  // Page 2's answers for personal function 25's white balance.
  UInt32 CheckPFn25_ForWhiteBalance() const override;
  UInt32 SetPFn25_ForWhiteBalance() override;

 protected:
  void FinishCreateSelf() override;
  // The plug-in's driver calls from what the driver gave; false when
  // something it needs is NULL.
  virtual bool TakeDriver(void* table, void* cameraObject, DriverSlots& driver) = 0;

 private:
  PFnModel mModel;
  LMultiPanelView* mPanels = nullptr;
  LPageController* mPageControl = nullptr;
  LControl* mApply = nullptr;
  // The pages are sub-commanders: deleted with the dialog.
  CBaseViewCtl* mBaseView = nullptr;
  CPFnViewCtl* mPFnView = nullptr;
  CDetailedViewCtl* mDetailedView = nullptr;
  DriverSlots mDriver;
  CSettingUIFlag mFlags;
};

}  // namespace setui::newer
