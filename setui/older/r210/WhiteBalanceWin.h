// setui_r210's white-balance window (PPob 2300, class 'WBal'): built by the
// main window's 'Bwbd' each time, deleted when it closes. A failed camera
// call shows its alert at once, stores its status and ends the run; Return
// and Enter press Close.
#pragma once

#include "DriverRecords.h"
#include "LListener.h"
#include "LWindow.h"
#include "setui/older/WhiteBalanceWindow.h"

class LControl;

namespace setui::r210 {

inline constexpr ResIDT kWhiteBalanceWinID = 2300;

// The window's copy of the camera's 114-byte personal-function record:
// function 25's white-balance code is its u16 at byte 106.
class RecordWhiteBalanceChoice : public older::WhiteBalanceChoice {
 public:
  void SetTable(const camlink::dsEXPBASEAPI_FUNCTBL* table) { mTable = table; }
  UInt32 Read() override;
  UInt32 SelectedCode() const override;
  void ClearSelection() override;
  UInt32 Write() override;

 private:
  const camlink::dsEXPBASEAPI_FUNCTBL* mTable = nullptr;
  camlink::dsPERSONAL_FUNCTION_SETTING mRecord{};
};

class CWhiteBalanceWin : public LWindow, public LListener {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("WBal");

  explicit CWhiteBalanceWin(LStream* stream);

  // Reads the personal functions and the registers: true when the window
  // may be shown; on false the failure has shown its alert, stored its
  // status and quit.
  bool Setup();

  void ListenToMessage(MessageT message, void* ioParam) override;
  bool HandleKeyPress(const EventRecord& keyEvent) override;

 protected:
  void FinishCreateSelf() override;

 private:
  // The error path: the status as the run's result, alert 131 with item 9,
  // the quit command.
  void Fail(UInt32 status);

  RecordWhiteBalanceChoice mChoice;
  older::WhiteBalanceWindow mLogic;
  LControl* mClose = nullptr;
};

}  // namespace setui::r210
