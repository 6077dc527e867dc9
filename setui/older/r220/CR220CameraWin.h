// setui_r220's main camera window (PPob 500): a dialog box whose OK and
// Cancel buttons tell 900 and 901, calling the driver's idle operation on
// every loop pass. A failed camera call ends the run through
// CommunicationError; the application shows the alert as the run ends.
#pragma once

#include "LDialogBox.h"
#include "LPeriodical.h"
#include "setui/common/MainWindow.h"
#include "setui/older/CameraWindowLogic.h"

namespace setui::r220 {

class CR220WhiteBalanceWin;
class CR220ParamWin;
class CR220PersonalFncWin;

// What SetUpCameraDialog answers without a table.
constexpr UInt32 kResultNoTableForWindow = 98;

class CR220CameraWin : public LDialogBox, public LPeriodical, public MainWindow {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("HoDl");

  explicit CR220CameraWin(LStream* stream);
  // The windows built with this one go with it.
  ~CR220CameraWin() override;

  // Reads the camera through `table`: 0 (the window may be shown), 98
  // without a table, or the status that ended the run.
  UInt32 SetUpCameraDialog(void* table, void* cameraObject) override;

  void ListenToMessage(MessageT message, void* ioParam) override;
  void SpendTime(const EventRecord& event) override;

 protected:
  void FinishCreateSelf() override;

 private:
  // The buttons of the windows built hidden with this one: each reads the
  // camera and is shown, or ends the run with the failure's status.
  void DoPersonalFnc();
  void DoDevelopingParam();
  // The white-balance window read anew and brought to the front; a read
  // that fails ends the run with result 2.
  void DoCustomWhiteBalance();

  older::CameraWindowLogic mLogic;
  // Built hidden with this window, which owns them as their super commander.
  CR220ParamWin* mParam = nullptr;
  CR220PersonalFncWin* mPersonalFnc = nullptr;
  CR220WhiteBalanceWin* mWhiteBalance = nullptr;
};

}  // namespace setui::r220
