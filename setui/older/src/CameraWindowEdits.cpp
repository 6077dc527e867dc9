// The owner name and the clock: the running display, the person's edits,
// and writing them to the camera on Apply or OK.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "DateTimeUtils.h"
#include "LControl.h"
#include "LException.h"
#include "setui/common/CameraClock.h"
#include "setui/common/ResultWords.h"
#include "setui/older/CameraWindowLogic.h"

namespace setui::older {

void CameraWindowLogic::ShowTime(std::int64_t macSeconds) {
  macSeconds = std::clamp<std::int64_t>(macSeconds, 0, UINT32_MAX);
  if (macSeconds == mShownTime) return;
  mShownTime = macSeconds;
  LongDateRec date{};
  SecondsToDate(UInt32(macSeconds), &date);
  mDateClock->SetLongDate(date);
  mTimeClock->SetLongDate(date);
}

void CameraWindowLogic::CompareTime() { ShowTime(std::int64_t{MacNow()} - std::llround(mClockOffset)); }

void CameraWindowLogic::CheckEditFlag() {
  LPane* apply = ThrowIfNil_(mWindow.FindPaneByID(FOUR_CHAR_CODE("Bapp")));
  if (mEdited) {
    apply->Enable();
  } else {
    apply->Disable();
  }
}

void CameraWindowLogic::DoDateAndTime() {
  mEdited = true;
  mClockFrozen = true;
  CheckEditFlag();
}

void CameraWindowLogic::DoSynchronize() {
  const UInt32 now = MacNow();
  // Shown even when it is the moment already shown: the clocks may hold an
  // edit of the person's.
  mShownTime = -1;
  ShowTime(now);
  DoDateAndTime();
}

void CameraWindowLogic::DoOwnerName() {
  mEdited = true;
  CheckEditFlag();
}

std::optional<UInt32> CameraWindowLogic::OnWriteDateAndTime() {
  LongDateRec date{};
  LongDateRec time{};
  mDateClock->GetLongDate(date);
  mTimeClock->GetLongDate(time);
  date.ld.hour = time.ld.hour;
  date.ld.minute = time.ld.minute;
  date.ld.second = time.ld.second;
  UInt32 macSeconds = 0;
  DateToSeconds(&date, &macSeconds);
  if (CheckFilter_Date(macSeconds) != 0) {
    mShownTime = -1;
    CompareTime();
    ShowMessageAlert(kItemDateOutOfWindow);
    return std::nullopt;
  }
  UInt32 cameraSeconds = ChangeToolBoxToDateTimeDE(macSeconds);
  return mSlots.WriteSetting(camlink::kSettingTagDateTime, &cameraSeconds);
}

UInt32 CameraWindowLogic::OnWriteOwnerName() {
  Str255 text;
  mOwnerField->GetDescriptor(text);
  char owner[256];
  std::memcpy(owner, text + 1, text[0]);
  owner[text[0]] = 0;
  LCommander::SwitchTarget(nullptr);
  return mSlots.WriteSetting(camlink::kSettingTagOwnerName, owner);
}

bool CameraWindowLogic::WriteEdits(bool ownerAfterRefusedClock) {
  std::optional<UInt32> clock = OnWriteDateAndTime();
  if (!clock && !ownerAfterRefusedClock) return false;
  UInt32 status = clock.value_or(0);
  if (status == 0) status = OnWriteOwnerName();
  if (status != 0) {
    Fail(status);
    return false;
  }
  return clock.has_value();
}

void CameraWindowLogic::DoApply() {
  if (!WriteEdits(false)) return;
  for (auto read : {&CameraWindowLogic::OnGetOwnerName, &CameraWindowLogic::OnGetDayAndTime}) {
    if (UInt32 status = (this->*read)()) {
      Fail(status);
      return;
    }
  }
  mEdited = false;
  mClockFrozen = false;
  CheckEditFlag();
}

// A clock outside the date window is not written: setui_r220 stays open;
// setui_r210 still writes the owner name and ends (a failure ends the run
// through its error path either way).
void CameraWindowLogic::DoOK() {
  const bool endsAnyway = mFlavour.okEndsAfterRefusedClock;
  if (mEdited && !WriteEdits(endsAnyway) && !endsAnyway) return;
  mRepeater.StopRepeating();
  Quit();
}

void CameraWindowLogic::DoCancel() {
  if (mFlavour.getResult() == kResultDone) mFlavour.setResult(kResultCancelled);
  mRepeater.StopRepeating();
  Quit();
}

}  // namespace setui::older
