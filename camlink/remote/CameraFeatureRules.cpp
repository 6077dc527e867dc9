/*
 * Answers feature questions about the open camera from two sources: its function map in the
 * camera-information buffer, and its model name compared with catalogue entries. The model name
 * comes through a replaceable description reader. openModelName and isCatalogueModel do the name
 * matching for the always-connect and Y55 rules, while the kilobyte rule reads only the map. The
 * reader pointer is the only state here, and it is atomic so it can be replaced while a rule runs.
 */
#include "remote/CameraFeatureRules.h"

#include <atomic>
#include <cstring>

#include "remote/CameraInfo.h"
#include "tools/CameraCatalogue.h"
#include "tools/CameraCatalogueData.h"
#include "tools/RemoteAPITools.h"
#include "usb/CompactTransport.h"

namespace camlink {
namespace {

// The library has one connection at a time, and its handle is 1.
constexpr UInt32 kOpenConnectionHandle = 1;

// The battery word's top nibble selects the kind, and only 0001 keeps the connection: 0x10000042
// sets the flag, 0x20000042 does not.
constexpr UInt32 kBatteryKindMask = 0xF0000000;
constexpr UInt32 kBatteryKindKeepsConnection = 0x10000000;

constexpr UInt32 kKilobyteShift = 10;
// 4194303 is the largest kilobyte count whose shift by 10 still fits in 32 bits.
constexpr UInt32 kLargestKilobytesInBytes = 0xFFFFFFFF >> kKilobyteShift;

// The default reader answers kQLNotSupported, so openModelName hands back an empty name.
qlError noModelDescrip(UInt32, qlModelDescrip*) { return kQLNotSupported; }

std::atomic<ModelDescripReader> gModelDescripReader{&noModelDescrip};

// The open camera's model name as a Pascal string; empty when the description
// cannot be read.
void openModelName(UInt32 connH, Str255 name) {
  qlModelDescrip desc{};
  name[0] = 0;
  if (gModelDescripReader.load()(connH, &desc) != kQLNoErr) return;
  // The description's name field need not be terminated, so it is copied into a zeroed buffer one
  // byte longer before the Pascal conversion.
  char terminated[sizeof desc.name + 1] = {};
  std::memcpy(terminated, desc.name, sizeof desc.name);
  CStrToPStr(terminated, name, sizeof(Str255));
}

Boolean isCatalogueModel(ConstStringPtr name, SInt16 index) {
  Str255 model;
  GetCameraModelName(index, model);
  return CmpPString(name, model);
}

UInt32 kilobytesToBytes(UInt32 kilobytes) {
  // 2048 kilobytes become 2097152 bytes; 5000000 kilobytes, above 4194303, saturate to 0xFFFFFFFF
  // instead of wrapping.
  return kilobytes > kLargestKilobytesInBytes ? 0xFFFFFFFF : kilobytes << kKilobyteShift;
}

}  // namespace

void SetAllwaysConnectForTimeOut(UInt32 connH, UInt32 battery) {
  Str255 name;
  openModelName(connH, name);
  // The flag is cleared first, so an unmatched model or another battery kind leaves it off.
  SetAllwaysConnect(false);
  for (SInt16 index = 1; index <= kLastAlwaysConnectModel; ++index) {
    if (!isCatalogueModel(name, index)) continue;
    if ((battery & kBatteryKindMask) == kBatteryKindKeepsConnection) SetAllwaysConnect(true);
    // The first matching model ends the search, whether or not the flag was set.
    return;
  }
}

Boolean CheckSupportUnitWithKiloByte(UInt32* ttl, UInt32* free) {
  const FUNCTION_INFO* info = GetCameraInfoBuf();
  if (info == nullptr || info->totalSizeOfThisStructure == 0) return false;
  UInt32 driveSpace = 0;
  // driveSpace holds entry 8 without bit 31, so its bit 29 is tested as the lookup delivered it.
  if (!IsSupportedFunction(kFunctionSizesInKilobytes, &info->supportedFunctions, nullptr) ||
      !IsSupportedFunction(kFunctionDriveSpace, &info->supportedFunctions, &driveSpace) ||
      (driveSpace & kEntryFlag29) == 0) {
    return false;
  }
  if (ttl) *ttl = kilobytesToBytes(*ttl);
  if (free) *free = kilobytesToBytes(*free);
  return true;
}

Boolean CheckY55() {
  Str255 name;
  openModelName(kOpenConnectionHandle, name);
  for (SInt16 index : kY55Models) {
    if (isCatalogueModel(name, index)) return true;
  }
  return false;
}

void setModelDescripReader(ModelDescripReader reader) { gModelDescripReader.store(reader ? reader : &noModelDescrip); }

}  // namespace camlink
