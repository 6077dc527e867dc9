// setui_r220's white-balance window (PPob 800, class 'WBal'): built hidden
// with the main window, read anew on every 'Bwbd' and hidden when closed.
// A failed camera call ends the run through CommunicationError (the
// application shows the alert as the run ends).
#pragma once

#include <vector>

#include "DriverTables.h"
#include "LDialogBox.h"
#include "setui/common/DriverSlots.h"
#include "setui/common/PersonalFunctionBlock.h"
#include "setui/older/WhiteBalanceWindow.h"

namespace setui::r220 {

inline constexpr ResIDT kWhiteBalanceWinID = 800;

// The window's copy of the camera's personal-function block: function 25's
// white-balance code is the low byte of value 7 of its item.
class BlockWhiteBalanceChoice : public older::WhiteBalanceChoice {
 public:
  void SetTable(camlink::dsEXPBASEAPI_FUNCTBL* table) { mSlots = DriverSlots(table); }
  UInt32 Read() override;
  UInt32 SelectedCode() const override;
  void ClearSelection() override;
  UInt32 Write() override;

 private:
  std::span<UInt8> Function25();

  DriverSlots mSlots;
  std::vector<UInt8> mBlock;
  PFnItemSpan mFunction25{};
};

class CR220WhiteBalanceWin : public LDialogBox {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("WBal");

  explicit CR220WhiteBalanceWin(LStream* stream);

  // Reads the personal functions and the registers anew, forgetting what
  // the last showing left: 0, or the status that failed (nothing shown).
  UInt32 InitializeData();

  void ListenToMessage(MessageT message, void* ioParam) override;
  // Close and the close box: the save prompt when something waits, then
  // the window hides (unless the prompt was cancelled or failed).
  void DoClose() override;

 protected:
  void FinishCreateSelf() override;

 private:
  // CommunicationError: the status as the run's result, the quit command.
  void CommunicationError(UInt32 status);

  BlockWhiteBalanceChoice mChoice;
  older::WhiteBalanceWindow mLogic;
};

}  // namespace setui::r220
