// setui_r250's only window: the basic settings on one page, for one card,
// with a button that formats it. OK writes the owner name and the clock
// as shown, Cancel ends with 1, the close box ends the run as it stands.
// Like the main dialog of the other newer plug-ins it polls the camera on
// every pass of the event loop and keeps it awake every 400 passes.
#include <memory>

#include "LCicnButton.h"
#include "LClock.h"
#include "LControl.h"
#include "LDialogBox.h"
#include "LPeriodical.h"
#include "LStaticText.h"
#include "R250Plugin.h"
#include "StDialogHandler.h"
#include "URegistrar.h"
#include "setui/common/CameraClock.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/FindPane.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/MainWindow.h"
#include "setui/common/OrvaEditText.h"
#include "setui/newer/BaseSetting.h"
#include "setui/newer/BasicSettingPanes.h"
#include "setui/newer/MainDialog.h"

namespace setui::r250 {
namespace {

// The format button's message, which is also its pane ID: FinishCreateSelf finds the button by it.
constexpr MessageT msg_Format = FOUR_CHAR_CODE("BfmC");
// The progress dialog's button; FindClosingButton expects it to answer kAlertOK, which
// DoFormatMemoryCard waits for.
constexpr PaneIDT kProgressButton = FOUR_CHAR_CODE("begs");

// STR# 300 items.
constexpr SInt16 kItemFormatQuestion = 1;
constexpr SInt16 kItemFormatting = 2;
constexpr SInt16 kItemFormatted = 3;
constexpr SInt16 kItemFormatFailed = 5;
constexpr SInt16 kItemClockNotWritten = 6;
constexpr SInt16 kItemClockNotRead = 7;
constexpr SInt16 kItemComputerClockOutOfRange = 8;

// The battery icons by level (power on the battery).
constexpr ResIDT IconOfLevel(UInt32 level) {
  // Only levels 3, 4 and 6 have an icon (level 4 gives 149); any other level, such as 5, answers
  // 0, and ReadBattery then leaves the shown icon as it is.
  switch (level) {
    case 3:
      return 150;
    case 4:
      return 149;
    case 6:
      return 148;
    default:
      return 0;  // the icon stays
  }
}

// Passes the progress dialog gets to draw itself before the format blocks.
constexpr int kProgressDrawPasses = 10;

}  // namespace

// LPeriodical drives SpendTime while polling is started, and MainWindow supplies the
// SetUpCameraDialog and Finalize entry points.
class CSettingUIWin : public LDialogBox, public LPeriodical, public MainWindow {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("HoDl");

  explicit CSettingUIWin(LStream* stream) : LDialogBox(stream) {}

  // Answers kResultDone even when a read fails: that failure has already stored its status and
  // ended the run through CommunicationError.
  UInt32 SetUpCameraDialog(void* table, void* cameraObject) override {
    // Nothing is read without a table.
    if (!table) return kResultNoDriver;
    mDriver = DriverSlots(static_cast<camlink::dsbaseAPI*>(table), cameraObject);
    InitializeData();
    return kResultDone;
  }

  // A change to either clock field stops following the computer's clock.
  void ListenToMessage(MessageT message, void*) override {
    switch (message) {
      case msg_OK:
        OnOK();
        break;
      case msg_Cancel:
        OnCancel();
        break;
      case msg_Synchronize:
        OnSynchronize();
        break;
      case msg_Format:
        OnFormatMemoryCard();
        break;
      case msg_Date:
      case msg_Time:
        ChangeDateAndTime(1);
        break;
      default:
        break;
    }
  }

  // On each pass the shown clock is redrawn and the camera polled; a failed poll ends the run, and
  // the camera's auto power-off is extended on the passes CountAutoPowerOffPass picks.
  void SpendTime(const EventRecord&) override {
    CompareTime(mPCTime);
    if (UInt32 status = mDriver.CameraIdle(); status != 0) CommunicationError(status);
    if (CountAutoPowerOffPass()) ExtendAutoPowerOff(mDriver);
  }

  // OK, Cancel and the close box end here.
  void DoClose() override {
    Finalize();
    ObeyCommand(cmd_Quit, nullptr);
  }

  void Finalize() override {
    // Polling stops before the settings go; mSettings is reset, so a second call skips its
    // Finalize.
    StopRepeating();
    ExtendAutoPowerOff(mDriver);
    if (mSettings) mSettings->Finalize();
    mSettings.reset();
  }

 protected:
  void FinishCreateSelf() override {
    LDialogBox::FinishCreateSelf();
    // The dialog listens to its own controls.
    LinkBroadcasters(this, this, GetPaneID());
    RequireClosingButtons(*this, {msg_OK, msg_Cancel});
    mDate = FindPane<LClock>(this, FOUR_CHAR_CODE("Date"));
    mTime = FindPane<LClock>(this, FOUR_CHAR_CODE("Time"));
    mName = FindPane<OrvaEditText>(this, FOUR_CHAR_CODE("Name"));
    mModel = FindPane<LStaticText>(this, FOUR_CHAR_CODE("Cmdl"));
    mFirmware = FindPane<LStaticText>(this, FOUR_CHAR_CODE("Firm"));
    mBody = FindPane<LStaticText>(this, FOUR_CHAR_CODE("Body"));
    mBodyCaption = FindPane<LStaticText>(this, FOUR_CHAR_CODE("BdyP"));
    mCardStatus = FindPane<LStaticText>(this, FOUR_CHAR_CODE("StaC"));
    mCardFree = FindPane<LStaticText>(this, FOUR_CHAR_CODE("FreC"));
    mCardCapacity = FindPane<LStaticText>(this, FOUR_CHAR_CODE("FulC"));
    mBattery = FindPane<LCicnButton>(this, FOUR_CHAR_CODE("Pict"));
    mSyncButton = FindPane<LControl>(this, msg_Synchronize);
    mFormatButton = FindPane<LControl>(this, msg_Format);
    mName->SetUseStrFilter();
  }

 private:
  // Reads stop at the first failure that answers a status, which ends the run before polling
  // starts; ReadBodyID and ReadClock answer none, so their failures never stop the reads.
  void InitializeData() {
    mSettings = std::make_unique<CBaseSetting>(mDriver, CBaseSetting::Kind::kOnePage);
    mEarliest = SecondsOfDate(mSettings->FirstYear(), 1, 1);
    // mLatest is one second before January 1 of kDateWindowEndYear, so the accepted range ends on
    // the last second of the year before.
    mLatest = SecondsOfDate(kDateWindowEndYear, 1, 1) - 1;
    UInt32 status = ShowModelName(*mSettings, mModel);
    if (status == 0) status = ShowFirmwareVersion(*mSettings, mFirmware);
    if (status == 0) ReadBodyID();
    if (status == 0) status = ShowOwnerName(*mSettings, mName);
    if (status == 0) status = ReadBattery();
    if (status == 0) ReadClock();
    if (status == 0) status = ReadBattery();
    if (status == 0) status = ReadCard();
    if (status != 0) {
      CommunicationError(status);
      return;
    }
    StartRepeating();
  }

  // Any failure shows the layout's text; a camera without a body number
  // also grays the caption.
  void ReadBodyID() {
    if (ShowBodyID(*mSettings, mBody) == kResultNoSlot) mBodyCaption->Disable();
  }

  // External power shows kIconExternal whatever the level; otherwise the icon follows the level.
  UInt32 ReadBattery() {
    UInt32 power = 0;
    UInt32 level = 0;
    UInt32 status = mSettings->GetBatteryStatus(&power, &level);
    if (status != 0) return status;
    const ResIDT icon = power == kPowerExternal ? kIconExternal : IconOfLevel(level);
    if (icon != 0) mBattery->SetCicns(icon, icon);
    return 0;
  }

  void ReadClock() {
    LongDateRec date{};
    LongDateRec time{};
    // A clock that cannot be read gets an alert, then the display switches to the computer's
    // clock.
    if (mSettings->GetDateAndTime(date, time, mOffset) != 0) {
      ShowMessageAlert<NewerAlerts>(kItemClockNotRead, this);
      OnSynchronize();
      return;
    }
    ShowRecords(date, time, mDate, mTime);
  }

  // One card is asked for, and the controls are updated before the status is answered, also when
  // GetVols failed. Formatting is enabled only while ShowCard answers true.
  UInt32 ReadCard() {
    VolumeEntry card;
    UInt16 count = 1;
    UInt32 status = mSettings->GetVols(&card, count);
    if (!ShowCard(*mSettings, card, mCardStatus, mCardFree, mCardCapacity)) {
      mFormatButton->Disable();
    } else {
      mFormatButton->Enable();
    }
    return status;
  }

  void SetTime(UInt32 macSeconds) {
    // mOffset is how far the computer's clock runs ahead of the shown one: for a computer time of
    // 1000 and a macSeconds of 900 it is 100.
    mOffset = double(MacNow()) - double(macSeconds);
    ShowMoment(macSeconds, mDate, mTime);
  }

  void CompareTime(bool showMacTime) { ShowRunningClock(showMacTime, mOffset, mDate, mTime); }

  // 1: the user changed a clock field; 2: the clock follows the computer's.
  void ChangeDateAndTime(int mode) {
    // Mode 2 disables Synchronize and starts polling; mode 1 stops all polling, including the
    // camera idle calls, until the clock follows the computer again.
    mPCTime = mode == 2;
    if (mPCTime) {
      mSyncButton->Disable();
      StartRepeating();
    } else {
      mSyncButton->Enable();
      StopRepeating();
    }
    DateFilter();
  }

  // A date typed outside the accepted years snaps to the nearest end.
  void DateFilter() {
    const UInt32 shown = FieldsToSeconds(mDate, mDate);
    // A value past mLatest snaps to mLatest, one before mEarliest to mEarliest; values within the
    // range are left as they are.
    if (shown > mLatest) {
      SetTime(mLatest);
    } else if (shown < mEarliest) {
      SetTime(mEarliest);
    }
  }

  void OnSynchronize() {
    LongDateRec date{};
    LongDateRec time{};
    // When the computer's clock is outside the accepted range, polling stops and the earliest
    // accepted moment is shown.
    if (mSettings->SynchronizeTime(date, time) != 0) {
      ShowMessageAlert<NewerAlerts>(kItemComputerClockOutOfRange, this);
      StopRepeating();
      SetTime(mEarliest);
      return;
    }
    ChangeDateAndTime(2);
    ShowRecords(date, time, mDate, mTime);
  }

  // Writes the owner name and the clock, also after a failed owner write.
  void OnOK() {
    // Both writes run in this order whatever the first one answers.
    const UInt32 ownerStatus = DoSetOwnerName();
    const UInt32 clockStatus = DoSetCameraTime();
    mSyncButton->Enable();
    // A failed write has stored its status already: it stays the result.
    if (ownerStatus == 0 && clockStatus == 0) SetResult(kResultDone);
    DoClose();
  }

  void OnCancel() {
    SetResult(kResultCancelled);
    DoClose();
  }

  // A failed write stores its status and ends the run.
  UInt32 DoSetOwnerName() {
    UInt32 status = WriteOwnerNameFrom(*mSettings, mName);
    if (status != 0) CommunicationError(status);
    return status;
  }

  UInt32 DoSetCameraTime() {
    // While following the computer, its current time is written, not the possibly stale fields.
    const UInt32 seconds = mPCTime ? MacNow() : FieldsToSeconds(mDate, mTime);
    const UInt32 written = mSettings->WriteDateAndTime(seconds);
    // The clock-not-written status only brings an alert and still falls through to the read-back;
    // any other failure ends the run.
    if (written == kStatusClockNotWritten) {
      ShowMessageAlert<NewerAlerts>(kItemClockNotWritten, this);
    } else if (written != 0) {
      CommunicationError(written);
      return written;
    }
    LongDateRec date{};
    LongDateRec time{};
    // Reading the clock back refreshes mOffset from the camera.
    UInt32 status = mSettings->GetDateAndTime(date, time, mOffset);
    if (status != 0) CommunicationError(status);
    return status;
  }

  void OnFormatMemoryCard() {
    // A declined format answers 0 too, so the card is read again then; a failed format skips the
    // read and leaves the run going.
    if (DoFormatMemoryCard(0) != 0) return;
    if (UInt32 status = ReadCard(); status != 0) CommunicationError(status);
  }

  // Asks first; formats behind a progress dialog that the user closes.
  UInt32 DoFormatMemoryCard(UInt16 index) {
    Str255 question;
    GetIndString(question, kMessagesSTR, kItemFormatQuestion);
    const unsigned char kEmpty[] = {0};
    // Declining answers 0 without formatting.
    if (COrvaDialog::ShowAlert(question, kEmpty, kAlertConfirmTwoTexts, nullptr) != kAlertOK) return 0;

    StDialogHandler handler(kAlertMessage, nullptr);
    LWindow* dialog = ThrowIfNil_(handler.GetDialog());
    LPane* text = FindPane<LPane>(dialog, FOUR_CHAR_CODE("Msg1"));
    LControl* button = FindClosingButton(dialog, kProgressButton, {kAlertOK});
    ItemOutToUI(kMessagesSTR, kItemFormatting, text);
    // Disabled so the dialog cannot be closed while the card is being formatted.
    button->Disable();
    dialog->Show();
    // FormatMemoryCard blocks, so the dialog gets these passes to draw its text first.
    for (int pass = 0; pass < kProgressDrawPasses; ++pass) handler.DoDialog();
    const UInt32 status = mSettings->FormatMemoryCard(index);
    ItemOutToUI(kMessagesSTR, status == 0 ? kItemFormatted : kItemFormatFailed, text);
    button->Enable();
    // Only the enabled button's kAlertOK ends the wait.
    while (handler.DoDialog() != kAlertOK) {
    }
    return status;
  }

  // Polling stops before the status is stored and the application is told to quit.
  void CommunicationError(UInt32 status) {
    StopRepeating();
    SetResult(status);
    ObeyCommand(cmd_Quit, nullptr);
  }

  void SetResult(UInt32 status) {
    // Without a running application the status is not stored anywhere.
    if (CSettingUIApp* boss = CSettingUIApp::GetBoss()) boss->SetResultValue(status);
  }

  DriverSlots mDriver;
  std::unique_ptr<CBaseSetting> mSettings;
  // Seconds by which the computer's clock runs ahead of the shown clock, set by SetTime and by the
  // camera clock reads.
  double mOffset = 0;
  // True while the shown clock follows the computer's clock (mode 2).
  bool mPCTime = false;
  // The first second accepted: January 1 of the settings' first year.
  UInt32 mEarliest = 0;
  UInt32 mLatest = 0;  // the last second accepted
  LClock* mDate = nullptr;
  LClock* mTime = nullptr;
  OrvaEditText* mName = nullptr;
  LStaticText* mModel = nullptr;
  LStaticText* mFirmware = nullptr;
  LStaticText* mBody = nullptr;
  LStaticText* mBodyCaption = nullptr;
  LStaticText* mCardStatus = nullptr;
  LStaticText* mCardFree = nullptr;
  LStaticText* mCardCapacity = nullptr;
  LCicnButton* mBattery = nullptr;
  LControl* mSyncButton = nullptr;
  LControl* mFormatButton = nullptr;
};

void RegisterWindowClasses() { RegisterClass_(CSettingUIWin); }

}  // namespace setui::r250
