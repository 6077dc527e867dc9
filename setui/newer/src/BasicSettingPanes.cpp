/*
 * Free helpers shared by the setting pages. They turn CBaseSetting reads into pane texts, convert
 * between clock panes and toolbox seconds, and pace keep-alive queries. Each Show function returns
 * the driver status and leaves its pane untouched when the read fails. The pass counter is state
 * shared across the file: CountAutoPowerOffPass advances it, and a ResetHook sets it back to zero.
 */
#include "setui/newer/BasicSettingPanes.h"

#include <cstdio>

#include "LCommander.h"
#include "Resources.h"
#include "platform/PascalString.h"
#include "platform/ResetHook.h"
#include "setui/common/CameraClock.h"

namespace setui {
namespace {

// One pass in every 400 answers true.
constexpr UInt16 kPassesPerKeepAlive = 400;

// Passes since the last keep-alive, kept from one run to the next; tests
// start it afresh.
UInt16 gAutoPowerOffCount = 0;
const platform::ResetHook kAutoPowerOffCountReset([] { gAutoPowerOffCount = 0; });

}  // namespace

void TextOutToUI(const char* text, LPane* pane) {
  Str255 shown;
  platform::setPascal(shown, text);
  pane->SetDescriptor(shown);
}

void ItemOutToUI(ResIDT list, SInt16 item, LPane* pane) {
  Str255 text;
  GetIndString(text, list, item);
  pane->SetDescriptor(text);
}

UInt32 ShowModelName(const CBaseSetting& settings, LPane* pane) {
  camlink::dsMODEL_DESCRIPTOR descriptor{};
  UInt32 status = settings.GetModelDescrip(&descriptor);
  if (status != 0) return status;
  // The driver's text need not end within its field.
  descriptor.NameStr[sizeof descriptor.NameStr - 1] = '\0';
  TextOutToUI(descriptor.NameStr, pane);
  return 0;
}

UInt32 ShowFirmwareVersion(const CBaseSetting& settings, LPane* pane) {
  char version[camlink::kDsFirmwareVersionBytes] = {};
  UInt32 status = settings.GetFirmwareVersion(version);
  if (status != 0) return status;
  // The version text is cut to kFirmwareShownCharacters characters.
  version[kFirmwareShownCharacters] = '\0';
  TextOutToUI(version, pane);
  return 0;
}

UInt32 ShowOwnerName(const CBaseSetting& settings, LPane* pane) {
  char owner[kOwnerNameBytes] = {};
  UInt32 status = settings.GetOwnerName(owner);
  if (status != 0) return status;
  TextOutToUI(owner, pane);
  return 0;
}

UInt32 ShowBodyID(const CBaseSetting& settings, LPane* pane) {
  UInt32 id = 0;
  UInt32 status = settings.GetBodyID(&id);
  if (status != 0) return status;
  char text[16];
  // Zeros pad the number to at least ten digits, so id 1234 shows "0000001234".
  std::snprintf(text, sizeof text, "%.10u", static_cast<unsigned>(id));
  TextOutToUI(text, pane);
  return 0;
}

bool ShowCard(const CBaseSetting& settings, const VolumeEntry& card, LPane* status, LPane* free, LPane* capacity) {
  // Both sizes at zero mean the slot has no card, which is also how the blank entries from GetVols
  // read. In that case the free and capacity panes keep their texts.
  if (card.totalSpace == 0 && card.freeSpace == 0) {
    ItemOutToUI(kCardStatusSTR, kItemNoCard, status);
    return false;
  }
  ItemOutToUI(kCardStatusSTR, kItemCardPresent, status);
  Str255 text;
  // Sizes arrive in kilobytes and are widened before being scaled. For example, 4194304 KB becomes
  // 4294967296 bytes, which would not fit in 32 bits.
  settings.MakeMemoryCardString(text, UInt64(card.freeSpace) * 1024);
  free->SetDescriptor(text);
  settings.MakeMemoryCardString(text, UInt64(card.totalSpace) * 1024);
  capacity->SetDescriptor(text);
  return true;
}

UInt32 WriteOwnerNameFrom(const CBaseSetting& settings, LPane* field) {
  Str255 text;
  field->GetDescriptor(text);
  LCommander::SwitchTarget(nullptr);
  // WriteOwnerName rewrites text in place; here text is this function's own buffer.
  return settings.WriteOwnerName(text);
}

void ShowRunningClock(bool showMacTime, double offset, LClock* date, LClock* time) {
  const UInt32 now = MacNow();
  // The camera time is estimated as the computer time minus the offset, truncated to whole
  // seconds.
  ShowMoment(showMacTime ? now : static_cast<UInt32>(double(now) - offset), date, time);
}

void ShowRecords(const LongDateRec& date, const LongDateRec& time, LClock* dateField, LClock* timeField) {
  dateField->SetLongDate(date);
  timeField->SetLongDate(time);
}

void ShowMoment(UInt32 macSeconds, LClock* date, LClock* time) {
  LongDateRec dateRecord{};
  LongDateRec timeRecord{};
  CBaseSetting::FillRecords(macSeconds, dateRecord, timeRecord);
  ShowRecords(dateRecord, timeRecord, date, time);
}

UInt32 FieldsToSeconds(const LClock* date, const LClock* time) {
  LongDateRec day{};
  LongDateRec hour{};
  date->GetLongDate(day);
  time->GetLongDate(hour);
  // The day comes from the date pane and the hour from the time pane. Every other field of the
  // record stays zero.
  LongDateRec moment{};
  moment.ld.year = day.ld.year;
  moment.ld.month = day.ld.month;
  moment.ld.day = day.ld.day;
  moment.ld.hour = hour.ld.hour;
  moment.ld.minute = hour.ld.minute;
  moment.ld.second = hour.ld.second;
  UInt32 seconds = 0;
  DateToSeconds(&moment, &seconds);
  return seconds;
}

bool CountAutoPowerOffPass() {
  // Calls 1 to 399 answer false; call 400 answers true and restarts the count.
  if (++gAutoPowerOffCount < kPassesPerKeepAlive) return false;
  gAutoPowerOffCount = 0;
  return true;
}

void ExtendAutoPowerOff(const DriverSlots& driver) {
  camlink::dsMODEL_DESCRIPTOR scratch{};
  // The query's descriptor and status are both discarded.
  static_cast<void>(driver.GetModelDescrip(&scratch));
}

}  // namespace setui
