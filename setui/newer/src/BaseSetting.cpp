/*
 * Wraps a DriverSlots reference with the camera-setting reads and writes that the settings pages
 * use, and adapts each one to the Kind given at construction. The Kind decides the date window's
 * first year, whether a refused clock write returns a status or shows an alert, how large the
 * volume reply buffer is, and how card sizes are written. Clock values cross between the camera's
 * seconds and the toolbox's seconds only through ChangeDateTimeDEToToolBox and
 * ChangeToolBoxToDateTimeDE. Fixed-size text reads end their buffer after the driver has filled
 * it.
 */
#include "setui/newer/BaseSetting.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "setui/common/CameraClock.h"
#include "setui/common/CardSizeText.h"
#include "setui/common/ErrorAlerts.h"

namespace setui {
namespace {

constexpr SInt16 kItemClockNotWritten = 11;
constexpr ResIDT kCardSizeSTR = 503;
// One megabyte is 1048576 bytes, so a card of 5242880 bytes shows as "5.00 MB".
constexpr double kBytesPerMB = 1024 * 1024;
constexpr char kOnePageCardSizeFormat[] = "%0.2f MB";
// The bytes each requested volume gets in the reply buffer.
constexpr std::size_t kPagesVolumeBytes = 46;
// The one-page reply has no list header, only 50 bytes per volume.
constexpr std::size_t kOnePageVolumeBytes = 50;

}  // namespace

CBaseSetting::CBaseSetting(const DriverSlots& slots, Kind kind) : mSlots(slots), mKind(kind) {}

// kOnePage starts its date window at 2004; every other kind uses the shared window start.
SInt16 CBaseSetting::FirstYear() const { return mKind == Kind::kOnePage ? 2004 : kDateWindowFirstYear; }

// Both records get the same moment; the date pane and the time pane each show their own part of
// it.
void CBaseSetting::FillRecords(UInt32 macSeconds, LongDateRec& date, LongDateRec& time) {
  SecondsToDate(macSeconds, &date);
  SecondsToDate(macSeconds, &time);
}

UInt32 CBaseSetting::GetModelDescrip(camlink::dsMODEL_DESCRIPTOR* descriptor) const {
  return mSlots.GetModelDescrip(descriptor);
}

UInt32 CBaseSetting::GetFirmwareVersion(char (&buffer)[camlink::kDsFirmwareVersionBytes]) const {
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagFirmwareVersion, buffer);
  // The last byte is forced to a terminator even when the read failed, so a driver text that fills
  // the whole buffer still ends. At most sizeof buffer - 1 characters are shown.
  buffer[sizeof buffer - 1] = '\0';
  return status;
}

UInt32 CBaseSetting::GetOwnerName(char (&buffer)[kOwnerNameBytes]) const {
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagOwnerName, buffer);
  buffer[sizeof buffer - 1] = '\0';
  return status;
}

UInt32 CBaseSetting::GetBodyID(UInt32* id) const { return mSlots.ReadSetting(camlink::kSettingTagBodyID, id); }

UInt32 CBaseSetting::GetBatteryStatus(UInt32* power, UInt32* level) const {
  UInt32 value = 0;
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagBatteryStatus, &value);
  // On failure, power and level keep whatever the caller put in them.
  if (status != 0) return status;
  *power = value & 0xF0000000;
  *level = value & 0x0000000F;
  // Power keeps the top four bits in place, unshifted, and level keeps the low four bits. For
  // example, 0x10000006 gives power 0x10000000 and level 6.
  return 0;
}

UInt32 CBaseSetting::GetDateAndTime(LongDateRec& date, LongDateRec& time, double& offset) const {
  UInt32 cameraSeconds = 0;
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagDateTime, &cameraSeconds);
  if (status != 0) return status;
  const std::int64_t macSeconds = ChangeDateTimeDEToToolBox(cameraSeconds);
  // The offset is the computer's time minus the camera's time, in seconds, so it is positive when
  // the camera is behind. It is stored before the window check, so a caller keeps it even when the
  // date is refused.
  offset = double(MacNow()) - double(macSeconds);
  // A camera date outside the window returns kDateOutOfWindow and leaves both records as they
  // were.
  if (CheckFilter_Date(macSeconds, FirstYear()) != 0) return kDateOutOfWindow;
  FillRecords(UInt32(macSeconds), date, time);
  return 0;
}

UInt32 CBaseSetting::WriteDateAndTime(UInt32 macSeconds) const {
  if (CheckFilter_Date(macSeconds, FirstYear()) != 0) {
    // Outside the window nothing is written. kOnePage reports the refusal, while kPages alerts the
    // user and answers 0 as if the write had succeeded.
    if (mKind == Kind::kOnePage) return kStatusClockNotWritten;
    ShowMessageAlert<NewerAlerts>(kItemClockNotWritten, nullptr);
    return 0;
  }
  const UInt32 cameraSeconds = ChangeToolBoxToDateTimeDE(macSeconds);
  return mSlots.WriteSetting(camlink::kSettingTagDateTime, &cameraSeconds);
}

UInt32 CBaseSetting::WriteOwnerName(Str255 text) const {
  const UInt8 length = text[0];
  // The Pascal string is turned into a C string in place, which changes the caller's buffer. For
  // example, length 3 followed by "Bob" becomes "Bob" followed by a terminator. Length 255 writes
  // its terminator into the last byte of the Str255.
  std::memmove(text, text + 1, length);
  text[length] = '\0';
  return mSlots.WriteSetting(camlink::kSettingTagOwnerName, text);
}

UInt32 CBaseSetting::GetVols(VolumeEntry* info, UInt16& count) const {
  // On entry count is the number of entries wanted; on return it holds the driver's count.
  const std::size_t wanted = count;
  const std::size_t bytes = mKind == Kind::kOnePage ? kOnePageVolumeBytes * wanted
                                                    : camlink::kDsVolumeDataHeadBytes + kPagesVolumeBytes * wanted;
  // For kPages with two volumes the buffer is the list head plus 92 bytes; for kOnePage it is 100
  // bytes. The buffer is never smaller than one dsVOLUME_DATA.
  std::vector<UInt8> buffer(std::max(bytes, sizeof(camlink::dsVOLUME_DATA)));
  UInt32 status = mSlots.GetVols(reinterpret_cast<camlink::dsVOLUME_DATA*>(buffer.data()), &count);
  // Only entries the driver says it wrote are read (the list's own count
  // is checked by the reader).
  const std::size_t written = std::min(wanted, std::size_t(count));
  // All wanted entries are filled. Slots past those written are value-initialised, and ShowCard
  // treats such a slot, with zero free and zero total space, as holding no card.
  for (std::size_t i = 0; i < wanted; ++i) info[i] = i < written ? ReadVolumeEntry(buffer, i) : VolumeEntry{};
  return status;
}

UInt32 CBaseSetting::FormatMemoryCard(UInt16 index) const {
  constexpr UInt16 kListed = 2;
  VolumeEntry cards[kListed];
  UInt16 count = kListed;
  UInt32 status = GetVols(cards, count);
  if (status != 0) return status;
  // The index is checked only after the volumes have been listed. Only 0 and 1 pass; a slot the
  // driver did not list formats with the blank entry's name.
  if (index >= kListed) return kStatusOutOfRange;
  return mSlots.FormatVol(cards[index].name);
}

UInt32 CBaseSetting::SynchronizeTime(LongDateRec& date, LongDateRec& time) const {
  const UInt32 now = MacNow();
  // A computer clock outside the window leaves both records untouched.
  if (CheckFilter_Date(now, FirstYear()) != 0) return kDateOutOfWindow;
  FillRecords(now, date, time);
  return 0;
}

void CBaseSetting::SetDefaultTime(LongDateRec& date, LongDateRec& time, double& offset) const {
  // The default is 1 January of the shared window start, for both kinds. The offset is then
  // measured against that moment.
  const UInt32 defaultTime = SecondsOfDate(kDateWindowFirstYear, 1, 1);
  offset = double(MacNow()) - double(defaultTime);
  FillRecords(defaultTime, date, time);
}

void CBaseSetting::MakeMemoryCardString(Str255 text, UInt64 bytes) const {
  // kOnePage divides by one megabyte and shows two decimals; the other kind builds its text from
  // the kCardSizeSTR resource.
  if (mKind == Kind::kOnePage) return FormatCardSize(text, kOnePageCardSizeFormat, double(bytes) / kBytesPerMB);
  MakeCardSizeText(text, bytes, kCardSizeSTR, false);
}

}  // namespace setui
