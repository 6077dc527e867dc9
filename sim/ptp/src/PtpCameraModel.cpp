/*
 * Builds the simulated camera's fixed description: the operation and event codes it answers to,
 * and the customize items it serves. makeCustomizeItem lays out one item as a header, a table of
 * entries and a data area, with each entry's offset pointing into that data area. The constructor
 * fills customizeKinds with two such items, built once when the model is made.
 */
#include "sim/ptp/PtpCameraModel.h"

#include <algorithm>

#include "Wire.h"

namespace sim::ptp {

// Every operation code the model names, in one list in the order written here.
std::vector<std::uint16_t> allOperations() {
  return {kOpGetDeviceInfo,
          kOpOpenSession,
          kOpCloseSession,
          kOpGetStorageIDs,
          kOpGetStorageInfo,
          kOpGetNumObjects,
          kOpGetObjectHandles,
          kOpGetObjectInfo,
          kOpGetObject,
          kOpGetThumb,
          kOpDeleteObject,
          kOpSendObjectInfo,
          kOpSendObject,
          kOpInitiateCapture,
          kOpFormatStore,
          kOpSetObjectProtection,
          kOpGetDevicePropDesc,
          kOpGetDevicePropValue,
          kOpSetDevicePropValue,
          kOpResetDevicePropValue,
          kOpGetPartialObject,
          kOpGetPartialObjectInfo,
          kOpSetObjectArchive,
          kOpKeepDeviceOn,
          kOpGetObjectHandleByName,
          kOpInitiateReleaseControl,
          kOpTerminateReleaseControl,
          kOpTerminatePlaybackMode,
          kOpInitiateViewFinder,
          kOpTerminateViewFinder,
          kOpDoAeAfAwb,
          kOpGetCustomizeSpec,
          kOpGetCustomizeItemInfo,
          kOpGetCustomizeData,
          kOpSetCustomizeData,
          kOpGetCaptureStatus,
          kOpGetEvent,
          kOpFocusLock,
          kOpFocusUnlock,
          kOpAskAboutPcEvf,
          kOpSendPartialObject,
          kOpCapture,
          kOpGetPartialObjectEx,
          kOpSetObjectTime,
          kOpGetViewFinderData,
          kOpGetObjectAttributes,
          kOpChangeUsbProtocol,
          kOpGetChangedReleaseParamsList,
          kOpGetObjectInfoEx,
          kOpInitiateDirectTransfer,
          kOpTerminateDirectTransfer};
}

// Every event code the model names, as one list.
std::vector<std::uint16_t> allEvents() {
  return {kEventObjectAdded,       kEventStoreRemoved,        kEventCaptureComplete, kEventShutDownWarning,
          kEventReleaseRefused,    kEventFullViewObject,      kEventThumbnailObject, kEventBattery,
          kEventDeviceInfoChanged, kEventReleaseParamsChanged};
}

// Header and table sizes follow from the writes below: 2+4+2+2+32 = 42 header bytes, and 2+4+4+16
// = 26 bytes per entry. For "Start-up" with 2 entries of 400 bytes, data starts at 42+52 = 94,
// entries sit at 94 and 494, and the item is 894 bytes long.
Bytes makeCustomizeItem(const std::string& theme, std::size_t entries, std::size_t entryBytes) {
  constexpr std::size_t kHeaderBytes = 42;
  constexpr std::size_t kEntryBytes = 26;
  Bytes item;
  WireWriter w(item);
  w.u16(1);           // version
  w.u32(0x03370000);  // model
  w.u16(std::uint16_t(entries));
  w.u16(1);  // menu
  std::uint8_t name[32] = {};
  // Copies at most 31 characters, so the 32-byte name always keeps a terminating zero.
  std::copy_n(theme.begin(), std::min(theme.size(), sizeof name - 1), name);
  w.bytes(name);
  std::size_t dataStart = kHeaderBytes + kEntryBytes * entries;
  for (std::size_t i = 0; i < entries; ++i) {
    w.u16(std::uint16_t(i + 1));
    w.u32(std::uint32_t(dataStart + i * entryBytes));
    w.u32(std::uint32_t(entryBytes));
    // Each entry name is "DATA" and one digit; the digit cycles 1 to 9, so entry 10 is named like
    // entry 1.
    std::uint8_t dataName[16] = {'D', 'A', 'T', 'A', std::uint8_t('1' + i % 9)};
    w.bytes(dataName);
  }
  // Fills the data area with a repeating pattern of i*7+3, truncated to a byte, so every entry's
  // bytes are non-zero and tell entries apart.
  for (std::size_t i = 0; i < entries * entryBytes; ++i) w.u8(std::uint8_t(i * 7 + 3));
  return item;
}

PtpCameraModel::PtpCameraModel() {
  customizeKinds = {
      {1, 0x8000, 0, 1, makeCustomizeItem("Start-up", 2, 400)},
      {2, 0x8000, 0, 2, makeCustomizeItem("Sounds", 3, 300)},
  };
}

}  // namespace sim::ptp
