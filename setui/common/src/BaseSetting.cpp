/*
 * CBaseSetting reads and writes camera settings through a DriverSlots (firmware version, owner
 * name, body ID, battery, clock and volumes) and turns clock values and card sizes into text. Its
 * Kind changes four things: the first year of the allowed clock window (2004 for kOnePage, 2000
 * otherwise), the size of the volume reply buffer, whether a refused clock write returns a status
 * or shows an alert, and where the card size format comes from. The camera clock is moved onto the
 * Mac clock by adding kCameraEpochOnMacClock. Every clock value read, written or synchronised is
 * checked against the half-open window [mEarliest, mLatest).
 */
#include "setui/common/BaseSetting.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Resources.h"
#include "platform/PascalString.h"
#include "setui/common/ErrorAlerts.h"

namespace setui {
namespace {

// Item of the NewerAlerts alert shown when the pages kind refuses to write a clock value outside
// the window.
constexpr SInt16 kItemClockNotWritten = 11;
// STR# list used only by the pages kind: item 1 formats sizes under one MB in KB, item 2 formats
// the rest in MB.
constexpr ResIDT kCardSizeSTR = 503;
constexpr UInt64 kBytesPerKB = 1024;
constexpr UInt64 kBytesPerMB = 1024 * 1024;
// The bytes each requested volume gets in the reply buffer.
constexpr std::size_t kPagesVolumeBytes = 46;
// Per-volume bytes for the one-page kind; unlike the pages kind, no head bytes are added for it.
constexpr std::size_t kOnePageVolumeBytes = 50;

// Whether `format` has exactly one conversion, a floating-point one with at
// most a width and a precision ("%.2f", "%0.2f", "%6.1f"), besides "%%": a
// resource text is checked before it is used as a format.
bool IsOneFloatFormat(const std::string& format) {
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    // "%%" is a literal percent and is skipped; the ++i also moves past the '%', so the checks
    // below start at the character after it.
    if (++i < format.size() && format[i] == '%') continue;
    std::size_t digits = 0;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])) && digits < 2) ++i, ++digits;
    if (i < format.size() && format[i] == '.') {
      ++i;
      digits = 0;
      while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])) && digits < 2) ++i, ++digits;
    }
    // A '%' at the very end, or any letter other than 'f', refuses the whole text.
    if (i >= format.size() || format[i] != 'f') return false;
    ++conversions;
  }
  // A text with no conversion, such as "MB", is refused too, so MakeMemoryCardString shows it as
  // it stands.
  return conversions == 1;
}

// Stores value as a Pascal string in text, with 255 bytes as the limit.
void SetText(StringPtr text, const std::string& value) { platform::setPascal(text, 255, value); }

}  // namespace

// The window runs from midnight on 1 Jan 2004 (one-page kind) or 1 Jan 2000 (pages kind) up to,
// but not including, midnight on 1 Jan 2031.
CBaseSetting::CBaseSetting(const DriverSlots& slots, Kind kind)
    : mSlots(slots),
      mKind(kind),
      mEarliest(MacSecondsOf(kind == Kind::kOnePage ? 2004 : 2000, 1, 1)),
      mLatest(MacSecondsOf(2031, 1, 1)) {}

// Midnight of the given date in Mac clock seconds; every field not set here is zero from the value
// initialisation.
UInt32 CBaseSetting::MacSecondsOf(SInt16 year, SInt16 month, SInt16 day) {
  LongDateRec date{};
  date.ld.year = year;
  date.ld.month = month;
  date.ld.day = day;
  UInt32 seconds = 0;
  DateToSeconds(&date, &seconds);
  return seconds;
}

UInt32 CBaseSetting::MacNow() {
  UInt32 now = 0;
  GetDateTime(&now);
  return now;
}

// Both records get the same full date and time; callers use the parts they need.
void CBaseSetting::FillRecords(UInt32 macSeconds, LongDateRec& date, LongDateRec& time) {
  SecondsToDate(macSeconds, &date);
  SecondsToDate(macSeconds, &time);
}

UInt32 CBaseSetting::GetModelDescrip(camlink::dsMODEL_DESCRIPTOR* descriptor) const {
  return mSlots.GetModelDescrip(descriptor);
}

// The last byte is forced to NUL so the buffer is a C string even when the driver fills it
// completely; the driver's status is returned either way.
UInt32 CBaseSetting::GetFirmwareVersion(char (&buffer)[camlink::kDsFirmwareVersionBytes]) const {
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagFirmwareVersion, buffer);
  buffer[sizeof buffer - 1] = '\0';
  return status;
}

UInt32 CBaseSetting::GetOwnerName(char (&buffer)[kOwnerNameBytes]) const {
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagOwnerName, buffer);
  buffer[sizeof buffer - 1] = '\0';
  return status;
}

UInt32 CBaseSetting::GetBodyID(UInt32* id) const { return mSlots.ReadSetting(camlink::kSettingTagBodyID, id); }

// power keeps the top four bits in place, unshifted, and level the low four bits. On a failed
// read, neither output is touched.
UInt32 CBaseSetting::GetBatteryStatus(UInt32* power, UInt32* level) const {
  UInt32 value = 0;
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagBatteryStatus, &value);
  if (status != 0) return status;
  *power = value & 0xF0000000;
  *level = value & 0x0000000F;
  return 0;
}

// offset is host clock minus camera clock. It is set even when the camera value is outside the
// window, so a caller sees the difference either way; for example, a camera 100 seconds behind
// gives 100.
UInt32 CBaseSetting::GetDateAndTime(LongDateRec& date, LongDateRec& time, double& offset) const {
  UInt32 cameraSeconds = 0;
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagDateTime, &cameraSeconds);
  if (status != 0) return status;
  // Computed in 64 bits: a camera clock past 2040 does not wrap into the window.
  const UInt64 macSeconds = UInt64(cameraSeconds) + kCameraEpochOnMacClock;
  offset = double(MacNow()) - double(macSeconds);
  // Outside the window, date and time are left untouched.
  if (macSeconds < mEarliest || macSeconds >= mLatest) return kStatusOutOfRange;
  FillRecords(UInt32(macSeconds), date, time);
  return 0;
}

// A value outside the window is never written. The one-page kind returns kStatusClockNotWritten,
// while the pages kind shows an alert and returns 0, so its callers see success.
UInt32 CBaseSetting::WriteDateAndTime(UInt32 macSeconds) const {
  if (CheckFilter_Date(macSeconds) != 0) {
    if (mKind == Kind::kOnePage) return kStatusClockNotWritten;
    ShowMessageAlert<NewerAlerts>(kItemClockNotWritten, nullptr);
    return 0;
  }
  const UInt32 cameraSeconds = ChangeToolBoxToDateTimeDE(macSeconds);
  return mSlots.WriteSetting(camlink::kSettingTagDateTime, &cameraSeconds);
}

// Turns the caller's Pascal string into a C string in place, so the caller's Str255 is changed.
// For example, [3,'a','b','c'] becomes "abc" followed by a NUL. At length 255 the NUL lands on the
// last byte of the 256-byte Str255.
UInt32 CBaseSetting::WriteOwnerName(Str255 text) const {
  const UInt8 length = text[0];
  std::memmove(text, text + 1, length);
  text[length] = '\0';
  return mSlots.WriteSetting(camlink::kSettingTagOwnerName, text);
}

// count is the number of volumes wanted on entry and the driver's count on return. For the pages
// kind with two volumes, the buffer is the head bytes plus 92, but never smaller than a
// dsVOLUME_DATA.
UInt32 CBaseSetting::GetVols(dsVOLUME_INFO_ex* info, UInt16& count) const {
  const std::size_t wanted = count;
  const std::size_t bytes = mKind == Kind::kOnePage ? kOnePageVolumeBytes * wanted
                                                    : camlink::kDsVolumeDataHeadBytes + kPagesVolumeBytes * wanted;
  std::vector<UInt8> buffer(std::max(bytes, sizeof(camlink::dsVOLUME_DATA)));
  UInt32 status = mSlots.GetVols(reinterpret_cast<camlink::dsVOLUME_DATA*>(buffer.data()), &count);

  // The reply: a count, then entries of 12 fixed bytes and a NUL-terminated
  // name packed back to back. Only entries the driver says it wrote, and
  // only bytes inside the buffer, are read.
  UInt32 listed = 0;
  // The count at the head of the reply, read in host byte order.
  std::memcpy(&listed, buffer.data(), 4);
  // The smallest of the three counts, so a count the driver overstates cannot read entries it
  // never wrote.
  const std::size_t written = std::min({wanted, std::size_t(listed), std::size_t(count)});
  std::size_t at = camlink::kDsVolumeDataHeadBytes;
  // Every one of the wanted records is zeroed first, so records past those the driver wrote come
  // back empty.
  for (std::size_t i = 0; i < wanted; ++i) {
    dsVOLUME_INFO_ex& record = info[i];
    record = {};
    if (i >= written || at + camlink::kDsVolumeEntryFixedBytes > buffer.size()) continue;
    const UInt8* entry = buffer.data() + at;
    const UInt8* name = entry + camlink::kDsVolumeEntryFixedBytes;
    const UInt8* end = buffer.data() + buffer.size();
    const UInt8* nul = static_cast<const UInt8*>(std::memchr(name, 0, std::size_t(end - name)));
    if (!nul) {
      at = buffer.size();  // an unterminated name: nothing after it can be found
      continue;
    }
    std::memcpy(&record.VolumeHWType, entry, 2);
    std::memcpy(&record.IsRemovableFlag, entry + 2, 2);
    std::memcpy(&record.dwTotalSpace, entry + 4, 4);
    std::memcpy(&record.dwFreeSpace, entry + 8, 4);
    // At most sizeof name - 1 bytes are copied; the record was zeroed above, so the name always
    // ends in a NUL.
    std::memcpy(record.name, name, std::min<std::size_t>(std::size_t(nul - name), sizeof record.name - 1));
    // The next entry begins just after this name's NUL.
    at = std::size_t(nul - buffer.data()) + 1;
  }
  // The driver's status is returned even when it is non-zero, after the records have been zeroed
  // or filled.
  return status;
}

// Asks for two volumes and formats the one at index by its name. An index of 2 or more is refused,
// but only after the volume read has succeeded.
UInt32 CBaseSetting::FormatMemoryCard(UInt16 index) const {
  constexpr UInt16 kListed = 2;
  dsVOLUME_INFO_ex cards[kListed];
  UInt16 count = kListed;
  UInt32 status = GetVols(cards, count);
  if (status != 0) return status;
  if (index >= kListed) return kStatusOutOfRange;
  return mSlots.FormatVol(cards[index].name);
}

// Fills the records from the host clock only when it lies in the window; otherwise they are left
// as they were.
UInt32 CBaseSetting::SynchronizeTime(LongDateRec& date, LongDateRec& time) const {
  const UInt32 now = MacNow();
  if (CheckFilter_Date(now) != 0) return kStatusOutOfRange;
  FillRecords(now, date, time);
  return 0;
}

// The default is midnight on 1 Jan 2000, and offset is host clock minus that value.
void CBaseSetting::SetDefaultTime(LongDateRec& date, LongDateRec& time, double& offset) const {
  const UInt32 defaultTime = MacSecondsOf(2000, 1, 1);
  offset = double(MacNow()) - double(defaultTime);
  FillRecords(defaultTime, date, time);
}

// Half-open window: a value equal to mLatest is out of range.
UInt32 CBaseSetting::CheckFilter_Date(UInt32 macSeconds) const {
  return macSeconds >= mEarliest && macSeconds < mLatest ? 0 : kStatusOutOfRange;
}

// The one-page kind shows "%0.2f MB", so 3,145,728 bytes give "3.00 MB". The pages kind takes its
// format from kCardSizeSTR: 524,288 bytes are under one MB, so item 1 is used with a value of 512
// in KB.
void CBaseSetting::MakeMemoryCardString(Str255 text, UInt64 bytes) const {
  std::string format = "%0.2f MB";
  double value = double(bytes) / double(kBytesPerMB);
  if (mKind == Kind::kPages) {
    const bool small = bytes < kBytesPerMB;
    Str255 item;
    GetIndString(item, kCardSizeSTR, small ? 1 : 2);
    format = platform::pascalToString(item);
    value = double(bytes) / double(small ? kBytesPerKB : kBytesPerMB);
  }
  // A resource text that fails the check is shown as its own text and is never used as a format.
  if (!IsOneFloatFormat(format)) return SetText(text, format);
  char shown[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(shown, sizeof shown, format.c_str(), value);  // checked above
#pragma GCC diagnostic pop
  SetText(text, shown);
}

}  // namespace setui
