// The camera clock as the window shows it: two clock controls (date, time)
// that run on by themselves while nobody edits the time, and the checks a
// clock passes before it is written to the camera.
#include "OSUtils.h"
#include "caminfo/CameraInfoItems.h"
#include "caminfo/CameraInfoLogic.h"
#include "dialogs/DialogToolkit.h"
#include "dialogs/NibWindowHelpers.h"
#include "dialogs/ResourceIDs.h"

namespace camlink {
namespace {

constexpr UInt32 kTicksPerSecond = 60;
constexpr SInt16 kOverYearMessage = 11;  // STR# 25101
constexpr SInt16 kFirstClampedYear = 1997;
constexpr SInt16 kLastYear = 2030;

SInt16 daysInMonth(SInt16 year, SInt16 month) {
  switch (month) {
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

// Sets `value` into min...max; true when it was outside.
bool clamp(SInt16& value, SInt16 min, SInt16 max) {
  SInt16 was = value;
  value = value < min ? min : value > max ? max : value;
  return value != was;
}

}  // namespace

SInt16 IsLeapYear(SInt16 year) { return year % 4 == 0 ? 1 : 0; }

void EditToTimeRec(WindowRef window, DateTimeRec* outRec) {
  if (!outRec) return;
  DateTimeRec time{};
  GetClock(window, EDIT12, outRec);
  GetClock(window, EDIT13, &time);
  outRec->hour = time.hour;
  outRec->minute = time.minute;
  outRec->second = time.second;
}

SInt16 DateCheck(WindowRef /*window*/, DateTimeRec* rec) {
  bool changed = clamp(rec->year, kFirstClampedYear, kLastYear);
  changed |= clamp(rec->month, 1, 12);
  changed |= clamp(rec->day, 1, daysInMonth(rec->year, rec->month));
  return changed ? 1 : 0;
}

SInt16 TimeCheck(DateTimeRec* rec) {
  bool changed = clamp(rec->hour, 0, 23);
  changed |= clamp(rec->minute, 0, 59);
  changed |= clamp(rec->second, 0, 59);
  return changed ? 1 : 0;
}

SInt16 CheckYearValidForOS9(WindowRef window, DateTimeRec* rec) {
  SInt16 date = DateCheck(window, rec);
  SInt16 time = TimeCheck(rec);
  return date || time ? 1 : 0;
}

void OverYearProcess(WindowRef window) {
  QLNoteAlert(GetStrID16600(), kOverYearMessage);
  SetNowYear(window, EDIT12, EDIT13);
  gTimeChange = Changed;
  gInfoCange = 1;
  SetButtonHiliteToItem(window, BUT38, 0);
}

// Both clocks take the advanced value, so that passing midnight moves the
// date too and a later write sends the right day.
void UpDateTime(WindowRef window) {
  if (gTimeChange == timeChanging) return;
  UInt32 now = TickCount();
  UInt32 seconds = (now - (gTimeCount - kTicksPerSecond)) / kTicksPerSecond;
  if (seconds < 1) return;
  DateTimeRec shown{};
  EditToTimeRec(window, &shown);
  UInt32 secs = 0;
  DateToSeconds(&shown, &secs);
  secs += seconds;
  SetClock(window, EDIT12, secs);
  SetClock(window, EDIT13, secs);
  gTimeCount = now + kTicksPerSecond;
}

}  // namespace camlink
