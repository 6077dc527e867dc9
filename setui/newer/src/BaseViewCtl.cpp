/*
 * Runs the basic-settings page of the main dialog. It finds its panes at construction, fills them
 * from a CBaseSetting in InitializeData, records the user's edits as flags on the main window, and
 * writes them in DoApply. mOffset ties the camera clock to the computer clock: reading the clock
 * sets it, and CompareTime uses it to keep the shown clock running. InitializeData creates
 * mSettings and must come before any other call that uses it. Any communication failure stores the
 * status as the window's result and quits.
 */
#include "setui/newer/BaseViewCtl.h"

#include <algorithm>

#include "LCicnButton.h"
#include "LControl.h"
#include "Resources.h"
#include "setui/common/CameraClock.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/FindPane.h"
#include "setui/common/OrvaEditText.h"
#include "setui/common/ResultWords.h"
#include "setui/newer/BasicSettingPanes.h"
#include "setui/newer/MainDialog.h"

namespace setui {
namespace {

constexpr MessageT msg_OwnerName = FOUR_CHAR_CODE("Name");

constexpr SInt16 kItemClockNotRead = 17;
constexpr SInt16 kItemComputerClockOutOfRange = 18;

constexpr UInt32 kLevelLow = 6;
constexpr ResIDT kIconLow = 148;
constexpr ResIDT kIconNormal = 149;

constexpr UInt16 kCardsShown = 2;

}  // namespace

CBaseViewCtl::CBaseViewCtl(newer::MainDialog* window, bool formatButtons)
    : LCommander(ThrowIfNil_(window)),
      mWindow(window),
      mDate(FindPane<LClock>(window, FOUR_CHAR_CODE("Date"))),
      mTime(FindPane<LClock>(window, FOUR_CHAR_CODE("Time"))),
      mSyncButton(FindPane<LControl>(window, msg_Synchronize)),
      mModel(FindPane<LStaticText>(window, FOUR_CHAR_CODE("Cmdl"))),
      mFirmware(FindPane<LStaticText>(window, FOUR_CHAR_CODE("Firm"))),
      mBody(FindPane<LStaticText>(window, FOUR_CHAR_CODE("Body"))),
      mBodyCaption(FindPane<LStaticText>(window, FOUR_CHAR_CODE("BdyP"))),
      mName(FindPane<OrvaEditText>(window, msg_OwnerName)),
      mBattery(FindPane<LCicnButton>(window, FOUR_CHAR_CODE("Pict"))) {
  // Each row holds the status, free, capacity and format-button panes for one card slot, in the
  // order of the driver's volume list.
  static constexpr PaneIDT kCardPanes[kCardsShown][4] = {
      {FOUR_CHAR_CODE("StaC"), FOUR_CHAR_CODE("FreC"), FOUR_CHAR_CODE("FulC"), FOUR_CHAR_CODE("BfmC")},
      {FOUR_CHAR_CODE("StaS"), FOUR_CHAR_CODE("FreS"), FOUR_CHAR_CODE("FulS"), FOUR_CHAR_CODE("BfmS")},
  };
  for (UInt16 i = 0; i < kCardsShown; ++i) {
    // The format button is looked up only when formatButtons is set; otherwise it stays null, and
    // every later use checks for that.
    mCards[i] = {FindPane<LStaticText>(window, kCardPanes[i][0]), FindPane<LStaticText>(window, kCardPanes[i][1]),
                 FindPane<LStaticText>(window, kCardPanes[i][2]),
                 formatButtons ? FindPane<LControl>(window, kCardPanes[i][3]) : nullptr};
    // One layout serves both plug-ins: the format buttons are hidden in it.
    if (mCards[i].format) mCards[i].format->Show();
  }
  mName->SetUseStrFilter();
}

CBaseViewCtl::~CBaseViewCtl() = default;

void CBaseViewCtl::InitializeData() {
  // This page always uses the kPages kind.
  mSettings = std::make_unique<CBaseSetting>(mWindow->GetDriver(), CBaseSetting::Kind::kPages);
  UInt32 status = 0;
  // The reads run in this order and stop at the first failure, which quits. Repeating starts only
  // after all of them succeed. ReadBodyID and ReadClock deal with their own failures and answer 0.
  for (auto read :
       {&CBaseViewCtl::ReadModel, &CBaseViewCtl::ReadFirmware, &CBaseViewCtl::ReadBodyID, &CBaseViewCtl::ReadOwnerName,
        &CBaseViewCtl::ReadClock, &CBaseViewCtl::ReadBattery, &CBaseViewCtl::ReadCards}) {
    status = (this->*read)();
    if (status != 0) break;
  }
  if (status != 0) {
    CommunicationError(status);
    return;
  }
  mWindow->StartRepeating();
}

UInt32 CBaseViewCtl::ReadModel() { return ShowModelName(*mSettings, mModel); }

UInt32 CBaseViewCtl::ReadFirmware() { return ShowFirmwareVersion(*mSettings, mFirmware); }

UInt32 CBaseViewCtl::ReadBodyID() {
  UInt32 status = ShowBodyID(*mSettings, mBody);
  // A missing body-number slot is not treated as a failure, so initialisation goes on.
  if (status == kResultNoSlot) {
    // The camera has no body number: the caption goes gray, the text stays.
    mBodyCaption->Disable();
    return 0;
  }
  return status;
}

UInt32 CBaseViewCtl::ReadOwnerName() { return ShowOwnerName(*mSettings, mName); }

UInt32 CBaseViewCtl::ReadClock() {
  LongDateRec date{};
  LongDateRec time{};
  // Any failure, whether from communication or from a date outside the window, shows an alert and
  // then synchronises to the computer clock. Synchronising marks the date as changed, so Apply
  // writes it. Answering 0 lets the remaining reads go on.
  if (mSettings->GetDateAndTime(date, time, mOffset) != 0) {
    ShowMessageAlert<NewerAlerts>(kItemClockNotRead, this);
    OnSynchronize();
    return 0;
  }
  ShowRecords(date, time, mDate, mTime);
  return 0;
}

UInt32 CBaseViewCtl::ReadBattery() {
  UInt32 power = 0;
  UInt32 level = 0;
  UInt32 status = mSettings->GetBatteryStatus(&power, &level);
  if (status != 0) return status;
  // External power wins over the level. Only the level equal to kLevelLow gets the low icon, so
  // for example level 5 shows the normal icon.
  const ResIDT icon = power == kPowerExternal ? kIconExternal : level == kLevelLow ? kIconLow : kIconNormal;
  mBattery->SetCicns(icon, icon);
  return 0;
}

UInt32 CBaseViewCtl::ReadCards() {
  VolumeEntry cards[kCardsShown];
  UInt16 count = kCardsShown;
  UInt32 status = mSettings->GetVols(cards, count);
  // A slot the driver did not list keeps its panes' texts ("-") and, being
  // empty, its format button is grayed as for a listed slot without a card.
  for (UInt16 i = 0; i < kCardsShown; ++i) {
    const CardPanes& panes = mCards[i];
    // ShowCard is called only for slots within the driver's count.
    const bool present = i < count && ShowCard(*mSettings, cards[i], panes.status, panes.free, panes.capacity);
    if (!present && panes.format) panes.format->Disable();
  }
  // The panes are updated before the status is returned, so a failed listing still leaves each
  // slot's format button grayed.
  return status;
}

void CBaseViewCtl::ListenToMessage(MessageT message, void*) {
  switch (message) {
    case msg_Synchronize:
      OnSynchronize();
      break;
    case msg_OwnerName:
      ChangeOwnerName();
      break;
    case msg_Date:
    case msg_Time:
      // A typed date or time is mode 1, which clears the computer-time flag and freezes the
      // fields.
      ChangeDateAndTime(1);
      break;
    default:
      break;
  }
}

// A nonzero value shows the computer clock; zero shows the computer clock minus mOffset, which is
// the camera's estimated time.
void CBaseViewCtl::CompareTime(UInt8 showMacTime) { ShowRunningClock(showMacTime != 0, mOffset, mDate, mTime); }

void CBaseViewCtl::ChangeOwnerName() {
  mWindow->SetFlag(kOwnerNameChangeFlag, 1);
  mWindow->StatusApplyButton(true);
}

void CBaseViewCtl::ChangeDateAndTime(int mode) {
  mWindow->SetFlag(kDateAndTimeChangeFlag, 1);
  mWindow->StatusApplyButton(true);
  // Only mode 2 follows the computer clock. It sets kPCTimeFlag, which disables the synchronise
  // button through StatusPCTimeButton.
  const bool synchronised = mode == 2;
  mWindow->SetFlag(kPCTimeFlag, synchronised ? 1 : 0);
  StatusPCTimeButton();
  // While the user types, the fields stand still (and the camera is not polled).
  if (synchronised) {
    mWindow->StartRepeating();
  } else {
    mWindow->StopRepeating();
  }
}

void CBaseViewCtl::StatusPCTimeButton() {
  if (mWindow->GetFlag(kPCTimeFlag) != 0) {
    mSyncButton->Disable();
  } else {
    mSyncButton->Enable();
  }
}

void CBaseViewCtl::OnSynchronize() {
  LongDateRec date{};
  LongDateRec time{};
  // If the computer clock is outside the window, the 1 January default is shown and no change flag
  // is set, so Apply writes no date. Otherwise the page switches to following the computer clock.
  if (mSettings->SynchronizeTime(date, time) != 0) {
    ShowMessageAlert<NewerAlerts>(kItemComputerClockOutOfRange, this);
    mSettings->SetDefaultTime(date, time, mOffset);
  } else {
    ChangeDateAndTime(2);
  }
  ShowRecords(date, time, mDate, mTime);
}

UInt32 CBaseViewCtl::DoApply() {
  UInt32 status = 0;
  if (mWindow->GetFlag(kOwnerNameChangeFlag) != 0) status = OnWriteOwnerName();
  // Both writes are attempted, and the date's status replaces the name's.
  if (mWindow->GetFlag(kDateAndTimeChangeFlag) != 0) status = OnWriteDateAndTime();
  // The flags are cleared even after a failed write, so the next Apply does not retry it.
  for (UInt16 flag : {kOwnerNameChangeFlag, kDateAndTimeChangeFlag, kPCTimeFlag}) mWindow->SetFlag(flag, 0);
  mSyncButton->Enable();
  return status;
}

UInt32 CBaseViewCtl::OnWriteOwnerName() {
  UInt32 status = WriteOwnerNameFrom(*mSettings, mName);
  if (status != 0) CommunicationError(status);
  return status;
}

UInt32 CBaseViewCtl::OnWriteDateAndTime() {
  // With the computer-time flag set, the write uses the computer clock at the moment of Apply, not
  // the fields.
  const UInt32 seconds = mWindow->GetFlag(kPCTimeFlag) != 0 ? MacNow() : FieldsToSeconds(mDate, mTime);
  UInt32 status = mSettings->WriteDateAndTime(seconds);
  // Refused for the date window: Apply goes on as if written, with nothing
  // to read back.
  if (status == kStatusClockNotWritten) return 0;
  if (status == 0) {
    // Reading the clock back measures the offset anew.
    LongDateRec date{};
    LongDateRec time{};
    status = mSettings->GetDateAndTime(date, time, mOffset);
  }
  if (status != 0) CommunicationError(status);
  return status;
}

void CBaseViewCtl::Finalize() {
  // mSettings is reset afterwards, so a second call does nothing.
  if (mSettings) mSettings->Finalize();
  mSettings.reset();
}

void CBaseViewCtl::CommunicationError(UInt32 status) {
  SetResult(status);
  // The result is stored before the quit command, so it is in place when quitting starts.
  ObeyCommand(cmd_Quit, nullptr);
}

void CBaseViewCtl::SetResult(UInt32 status) { mWindow->SetResult(status); }

}  // namespace setui
