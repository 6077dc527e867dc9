// The settings behind the newer plug-ins' basic settings: model, firmware,
// body ID, owner name, camera clock, battery and memory cards read through
// the driver, owner name and clock written back, and (setui_r250) a card
// formatted, with the clock, card-size and volume-list helpers both
// generations share.
#pragma once

#include "DateTimeUtils.h"
#include "DriverRecords.h"
#include "setui/common/DriverSlots.h"
#include "setui/common/VolumeList.h"

namespace setui {

// A status of the settings: a card index past the list.
constexpr UInt32 kStatusOutOfRange = 96;
// setui_r250's answer for a clock to be written outside the window.
constexpr UInt32 kStatusClockNotWritten = 0xFFFF;
// The buffers the settings are read into.
constexpr std::size_t kOwnerNameBytes = 40;
constexpr std::size_t kFirmwareShownCharacters = 5;

class CBaseSetting {
 public:
  // The plug-ins' two kinds: the pages of setui_w12 and setui_r230, and
  // setui_r250's one page (dates from 2004, a clock outside the window not
  // written without an alert, card sizes always in MB).
  enum class Kind { kPages, kOnePage };

  CBaseSetting(const DriverSlots& slots, Kind kind);
  virtual ~CBaseSetting() = default;

  UInt32 GetModelDescrip(camlink::dsMODEL_DESCRIPTOR* descriptor) const;
  // Into a zeroed 8-byte buffer.
  UInt32 GetFirmwareVersion(char (&buffer)[camlink::kDsFirmwareVersionBytes]) const;
  // Always NUL-terminated within the buffer.
  UInt32 GetOwnerName(char (&buffer)[kOwnerNameBytes]) const;
  UInt32 GetBodyID(UInt32* id) const;
  // power = bits 28 to 31, level = bits 0 to 3; set only on status 0.
  UInt32 GetBatteryStatus(UInt32* power, UInt32* level) const;
  // The camera clock into both records; offset = Mac now - camera clock.
  // A clock outside the window answers 96 (the offset is set, the records
  // not).
  UInt32 GetDateAndTime(LongDateRec& date, LongDateRec& time, double& offset) const;
  // Writes Mac seconds as camera seconds. Outside the window nothing is
  // written: the pages' kind shows alert 300/11 and answers 0, the one
  // page's answers 0xFFFF.
  UInt32 WriteDateAndTime(UInt32 macSeconds) const;
  // Makes the length-prefixed `text` a C string in place and writes it.
  UInt32 WriteOwnerName(Str255 text) const;
  // At most `count` volumes into `info` (count in: the records info holds;
  // out: what the driver answered). Records the reply does not fill are
  // zero; sizes are in KB.
  UInt32 GetVols(VolumeEntry* info, UInt16& count) const;
  // Formats card `index` of the list (0: the first).
  UInt32 FormatMemoryCard(UInt16 index) const;
  // The Mac clock into both records; 96 outside the window.
  UInt32 SynchronizeTime(LongDateRec& date, LongDateRec& time) const;
  // 2000-01-01 00:00:00 into both records, the offset to run on from it.
  void SetDefaultTime(LongDateRec& date, LongDateRec& time, double& offset) const;
  // The first year of the accepted window (it ends with 2030).
  SInt16 FirstYear() const;
  // The size text of `bytes`.
  void MakeMemoryCardString(Str255 text, UInt64 bytes) const;
  void Finalize() {}

  static void FillRecords(UInt32 macSeconds, LongDateRec& date, LongDateRec& time);

 private:
  DriverSlots mSlots;
  Kind mKind;
};

}  // namespace setui
