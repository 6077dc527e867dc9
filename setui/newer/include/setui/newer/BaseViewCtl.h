// Page 1 of the newer main dialog (setui_w12's CBaseViewCtl, setui_r230's
// CR230BaseViewCtl): what the camera reports about itself (model, firmware,
// body ID, battery, two cards), the owner name and the camera clock, which
// the user edits by hand or sets from the computer's clock and which Apply
// or OK writes. The page is no pane: it is a commander under the main
// dialog (a quit command it obeys reaches the application) and listens to
// the controls of its panel; its change flags are the dialog's (ids 1 to 3).
//
// Clock states: running (the fields show the camera clock as the computer's
// clock minus the offset measured when it was read), edited (the dialog
// stops repeating, so the fields keep what the user typed), synchronised
// (the fields show the computer's clock).
#pragma once

#include <memory>

#include "LClock.h"
#include "LCommander.h"
#include "LListener.h"
#include "LStaticText.h"
#include "setui/newer/BaseSetting.h"

class LCicnButton;
class LControl;

namespace setui {

namespace newer {
class MainDialog;
}
class OrvaEditText;

class CBaseViewCtl : public LListener, public LCommander {
 public:
  // Finds its panes in the dialog (missing or of another class: 'nilP').
  // `formatButtons`: setui_r230's two format buttons 'BfmC', 'BfmS'.
  CBaseViewCtl(newer::MainDialog* window, bool formatButtons);
  ~CBaseViewCtl() override;

  // Reads and shows everything; the dialog repeats from then on. A failed
  // read ends the run with its status.
  void InitializeData();
  // 'B_pc', 'Name', 'date', 'time'.
  void ListenToMessage(MessageT message, void* ioParam) override;
  // The clock fields: the computer's clock when `showMacTime`, else the
  // camera clock running on.
  void CompareTime(UInt8 showMacTime);
  // Writes what changed; the last status.
  UInt32 DoApply();
  void Finalize();
  void Suspend() {}
  void Resume() {}

  void CommunicationError(UInt32 status);
  void SetResult(UInt32 status);

 private:
  UInt32 ReadModel();
  UInt32 ReadFirmware();
  UInt32 ReadBodyID();
  UInt32 ReadOwnerName();
  UInt32 ReadClock();
  UInt32 ReadBattery();
  UInt32 ReadCards();
  void ChangeOwnerName();
  // 1: the user changed a clock field; 2: the clock follows the computer's.
  void ChangeDateAndTime(int mode);
  void StatusPCTimeButton();
  void OnSynchronize();
  UInt32 OnWriteOwnerName();
  UInt32 OnWriteDateAndTime();

  newer::MainDialog* mWindow;
  std::unique_ptr<CBaseSetting> mSettings;
  double mOffset = 0;
  LClock* mDate;
  LClock* mTime;
  LControl* mSyncButton;
  LStaticText* mModel;
  LStaticText* mFirmware;
  LStaticText* mBody;
  LStaticText* mBodyCaption;
  OrvaEditText* mName;
  LCicnButton* mBattery;
  struct CardPanes {
    LStaticText* status;
    LStaticText* free;
    LStaticText* capacity;
    LControl* format;  // setui_r230 only
  };
  CardPanes mCards[2];
};

}  // namespace setui
