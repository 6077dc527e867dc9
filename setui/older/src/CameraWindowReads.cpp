// Reading the camera into the window when it opens (and the card again
// after a format).
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DateTimeUtils.h"
#include "LCicnButton.h"
#include "LControl.h"
#include "LException.h"
#include "setui/common/CameraClock.h"
#include "setui/common/CardSizeText.h"
#include "setui/common/ResultWords.h"
#include "setui/common/VolumeList.h"
#include "setui/older/CameraWindowLogic.h"

namespace setui::older {
namespace {

// The battery word: the power source in the top four bits, the level in the
// low four.
constexpr UInt32 kPowerMask = 0xF0000000;
// With the adapter in the top four bits, the level is ignored. For example, 0x10000003 gives the
// adapter icon, 0x00000006 gives the full icon, and 0x00000003 gives the low icon.
constexpr UInt32 kPowerAdapter = 0x10000000;
constexpr UInt32 kLevelMask = 0x0000000F;
constexpr UInt32 kLevelFull = 6;
constexpr ResIDT kIconAdapter = 133;
constexpr ResIDT kIconFull = 128;
constexpr ResIDT kIconLow = 129;

// Entry 8 of the function information's function map, and the value that
// says card sizes come in KB.
constexpr std::size_t kCardUnitOffset = 686;
constexpr UInt32 kCardSizesInKB = 0xA0000000;

}  // namespace

// The table and slots are set first because every read goes through them. The reads run in the
// listed order and stop at the first failure, which has already ended the run through Fail.
// CheckEditFlag comes after the reads because the clock read can mark the window edited. The
// repeater starts only once every read has succeeded.
UInt32 CameraWindowLogic::ReadCamera(Table* table) {
  mTable = table;
  mSlots = DriverSlots(table);
  for (auto read :
       {&CameraWindowLogic::OnModelDescrip, &CameraWindowLogic::OnGetFirmwareVersion, &CameraWindowLogic::OnGetBodyID,
        &CameraWindowLogic::OnGetOwnerName, &CameraWindowLogic::OnGetDayAndTime, &CameraWindowLogic::OnGetBatteryStatus,
        &CameraWindowLogic::OnGetVols}) {
    if (UInt32 status = (this->*read)()) {
      Fail(status);
      return status;
    }
  }
  CheckEditFlag();
  mRepeater.StartRepeating();
  return 0;
}

// The pane is looked up before the skip check, so a missing 'Cmdl' pane throws even when the
// driver slot is skipped.
UInt32 CameraWindowLogic::OnModelDescrip() {
  ThrowIfNil_(mWindow.FindPaneByID(FOUR_CHAR_CODE("Cmdl")));
  if (SkipsMissing(reinterpret_cast<const void*>(mTable->getModelDescrip))) return 0;
  camlink::dsMODEL_DESCRIPTOR model{};
  UInt32 status = mSlots.GetModelDescrip(&model);
  if (status != 0) return status;
  // The driver's name is cut at its last byte, so the text always has a terminating zero.
  model.NameStr[sizeof model.NameStr - 1] = 0;
  SetPaneText(FOUR_CHAR_CODE("Cmdl"), model.NameStr);
  return 0;
}

UInt32 CameraWindowLogic::OnGetFirmwareVersion() {
  if (SkipsMissing(reinterpret_cast<const void*>(mTable->readSetting))) return 0;
  char version[camlink::kDsFirmwareVersionBytes] = {};
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagFirmwareVersion, version);
  if (status != 0) return status;
  // The first five characters are the version.
  version[5] = 0;
  SetPaneText(FOUR_CHAR_CODE("Firm"), version);
  return 0;
}

// The number is zero-padded to six digits, e.g. 1234 shows as "001234". A missing slot counts as
// "no body number": the label is disabled and the read succeeds. With anyBodyIDFailureMeansNone,
// every failure counts that way.
UInt32 CameraWindowLogic::OnGetBodyID() {
  if (SkipsMissing(reinterpret_cast<const void*>(mTable->readSetting))) return 0;
  UInt32 id = 0;
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagBodyID, &id);
  if (status == 0) {
    char text[16];
    std::snprintf(text, sizeof text, "%06u", static_cast<unsigned>(id));
    SetPaneText(FOUR_CHAR_CODE("Body"), text);
    return 0;
  }
  if (status != kResultNoSlot && !mFlavour.anyBodyIDFailureMeansNone) return status;
  // A camera without a body number.
  ThrowIfNil_(mWindow.FindPaneByID(mFlavour.bodyIDLabel))->Disable();
  return 0;
}

UInt32 CameraWindowLogic::OnGetOwnerName() {
  if (SkipsMissing(reinterpret_cast<const void*>(mTable->readSetting))) return 0;
  std::vector<char> owner(mFlavour.ownerBytes, 0);
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagOwnerName, owner.data());
  if (status != 0) return status;
  // The name ends at its zero, and at the latest before the buffer's last
  // byte, which stays the terminating zero.
  std::string name(owner.data(), strnlen(owner.data(), owner.size() - 1));
  SetPaneText(FOUR_CHAR_CODE("Name"), name.c_str());
  return 0;
}

// The offset is the computer's time minus the camera's. CompareTime shows the computer's time
// minus that offset, so the camera's clock appears to advance. For example, now 1000 with camera
// 900 gives an offset of 100, and at now 1060 the window shows 960.
UInt32 CameraWindowLogic::OnGetDayAndTime() {
  UInt32 cameraSeconds = 0;
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagDateTime, &cameraSeconds);
  if (status != 0) return status;
  const UInt32 now = MacNow();
  std::int64_t cameraTime = ChangeDateTimeDEToToolBox(cameraSeconds);
  mClockOffset = double(std::int64_t{now} - cameraTime);
  if (CheckFilter_Date(cameraTime) == 0) {
    ShowTime(cameraTime);
    return 0;
  }
  // A camera clock outside the window: the computer's time (or, outside the
  // window too, the window's first moment) is shown, to be written.
  mEdited = true;
  CheckEditFlag();
  cameraTime = now;
  // With a zero offset, the running display follows the computer's clock.
  mClockOffset = 0.0;
  if (CheckFilter_Date(now) != 0) {
    // The offset is measured from that first moment, so the display runs on from there.
    cameraTime = SecondsOfDate(kDateWindowFirstYear, 1, 1);
    mClockOffset = double(std::int64_t{now} - cameraTime);
  }
  ShowTime(cameraTime);
  // mEdited is set, so Apply is enabled and the shown time is written on Apply or OK.
  ShowMessageAlert(kItemCameraClockOutOfWindow);
  return 0;
}

UInt32 CameraWindowLogic::OnGetBatteryStatus() {
  // The battery pane must exist even when the driver slot is skipped.
  auto* battery = ThrowIfNotA_<LCicnButton>(mWindow.FindPaneByID(FOUR_CHAR_CODE("Pict")));
  if (SkipsMissing(reinterpret_cast<const void*>(mTable->readSetting))) return 0;
  UInt32 word = 0;
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagBatteryStatus, &word);
  if (status != 0) return status;
  ResIDT icon = (word & kPowerMask) == kPowerAdapter ? kIconAdapter
                : (word & kLevelMask) == kLevelFull  ? kIconFull
                                                     : kIconLow;
  battery->SetCicns(icon, icon);
  return 0;
}

// Each card size is multiplied by the unit. The unit stays 1 unless the function information marks
// sizes in KB. For example, 2000 KB free becomes 2,048,000.
UInt32 CameraWindowLogic::ReadCardUnit(UInt64& unit) {
  unit = 1;
  if (!mFlavour.readsFunctionInfo) return 0;
  std::array<UInt8, camlink::kDsFunctionInfoBytes> info{};
  UInt32 status = mSlots.ReadSetting(camlink::kSettingTagDriverFunctionInfo, info.data());
  if (status != 0) return status;
  UInt32 entry = 0;
  // The four bytes are copied unaligned and compared in host byte order.
  std::memcpy(&entry, info.data() + kCardUnitOffset, sizeof entry);
  if (entry == kCardSizesInKB) unit = 1024;
  return 0;
}

// room is both the capacity passed to the driver and the count of entries it wrote. Only the first
// entry is decoded.
UInt32 CameraWindowLogic::CallGetVols(VolumeBuffer& buffer, UInt16 room, std::optional<VolumeEntry>& card) {
  buffer.fill(0);
  UInt32 status = mSlots.GetVols(reinterpret_cast<camlink::dsVOLUME_DATA*>(buffer.data()), &room);
  // The count the driver answers is the entries it wrote: 0 is no card.
  card = status == 0 && room > 0 ? std::optional<VolumeEntry>(ReadVolumeEntry(buffer, 0)) : std::nullopt;
  return status;
}

// The card unit is read before the skip check. A failed function-information read therefore fails
// this read even when getVols is missing.
UInt32 CameraWindowLogic::OnGetVols() {
  UInt64 unit = 1;
  if (UInt32 status = ReadCardUnit(unit)) return status;
  if (SkipsMissing(reinterpret_cast<const void*>(mTable->getVols))) return 0;
  VolumeBuffer buffer{};
  std::optional<VolumeEntry> listed;
  // Room for one entry is passed, since only the first card is shown.
  if (UInt32 status = CallGetVols(buffer, 1, listed)) return status;
  const VolumeEntry card = listed.value_or(VolumeEntry{});
  // No card at all gives a zero entry, so it takes the same path as an empty card: state item 2,
  // blank sizes, and Format disabled.
  if (card.totalSpace == 0 && card.freeSpace == 0) {
    SetPaneItem(FOUR_CHAR_CODE("Stat"), mFlavour.cardStates, 2);
    SetPaneText(FOUR_CHAR_CODE("Free"), "");
    SetPaneText(FOUR_CHAR_CODE("Full"), "");
    ThrowIfNil_(mWindow.FindPaneByID(FOUR_CHAR_CODE("Bfmt")))->Disable();
    return 0;
  }
  SetPaneItem(FOUR_CHAR_CODE("Stat"), mFlavour.cardStates, 1);
  Str255 text;
  MakeCardSizeText(text, card.freeSpace * unit, mFlavour.sizeFormats, mFlavour.showsGigabytes);
  SetPaneText(FOUR_CHAR_CODE("Free"), text);
  MakeCardSizeText(text, card.totalSpace * unit, mFlavour.sizeFormats, mFlavour.showsGigabytes);
  SetPaneText(FOUR_CHAR_CODE("Full"), text);
  return 0;
}

}  // namespace setui::older
