// Reading the camera into the window: model, firmware, body ID, owner, clock,
// battery and the card lines. Everything is read into one block of
// kCameraInfoBlockBytes, reused for the query and the drive list.
#include <cstdio>
#include <cstring>
#include <memory>

#include "MacMemory.h"
#include "QlPortDescrip.h"
#include "Resources.h"
#include "caminfo/CameraInfoItems.h"
#include "caminfo/CameraInfoLogic.h"
#include "dialogs/NibWindowHelpers.h"
#include "dialogs/PortSelection.h"
#include "dialogs/ResourceIDs.h"
#include "remote/RemoteAPI.h"
#include "tools/CameraCatalogueData.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

constexpr UInt32 kCameraInfoBlockBytes = 10240;

// Feature bits of the query's remoteAPIVersion.
constexpr UInt32 kSupportsFormat = 0x00040000;
constexpr UInt32 kSupportsDevelopParams = 0x00080000;
constexpr UInt32 kSupportsBodyID = 0x00400000;

// STR# 25102.
enum BatteryAndCardText : SInt16 {
  kBatteryFull = 1,
  kBatteryLow = 2,
  kBatteryMains = 3,
  kCardInserted = 4,
  kNoCard = 5,
  kSizeUnit = 6,
  kFirstSlotLabel = 7,
  kDecimalMark = 8,
};

// The low four bits of the battery word that name a state, and the top four
// bits of the mains adapter.
constexpr UInt32 kBatteryLowBits = 4;
constexpr UInt32 kBatteryFullBits = 6;
constexpr UInt32 kBatteryMainsTopBits = 1;

// The status of a drive without a card, in the low 16 bits: its space is
// shown as delivered.
constexpr SInt32 kNoCardStatus = 135;
constexpr const char kInternalMemoryDrive[] = "V:";
constexpr UInt32 kDriveNameMaxChars = kDriveNameBytes - 2;

struct BlockDeleter {
  void operator()(char* p) const { DisposePtr(p); }
};
using Block = std::unique_ptr<char, BlockDeleter>;

Boolean IsSuportAPI(UInt32 version, UInt32 mask) { return (version & mask) != 0; }

void putText(WindowRef window, SInt32 item, SInt16 index) {
  Str255 text{};
  GetIndString(text, GetStrID16601(), index);
  PutStaticTextToItem(window, item, text);
}

void putCString(WindowRef window, SInt32 item, const char* cstr) {
  Str255 text{};
  CStrToPStr(cstr, text, sizeof text);
  PutStaticTextToItem(window, item, text);
}

// Appends the Pascal string `tail` to `text`, within 255 characters.
void appendPascal(StringPtr text, ConstStr255Param tail) {
  UInt32 room = 255 - text[0];
  UInt32 count = tail[0] < room ? tail[0] : room;
  std::memcpy(text + 1 + text[0], tail + 1, count);
  text[0] = UInt8(text[0] + count);
}

// Bytes as megabytes with two decimals (truncated) and the unit.
void putSize(WindowRef window, SInt32 item, UInt32 bytes) {
  Str255 mark{};
  GetIndString(mark, GetStrID16601(), kDecimalMark);
  Str255 text{};
  RalToString(double(bytes) / 1048576.0, 2, text, mark[0] > 0 ? char(mark[1]) : '.');
  Str255 unit{};
  GetIndString(unit, GetStrID16601(), kSizeUnit);
  appendPascal(text, unit);
  PutStaticTextToItem(window, item, text);
}

// The name of drive `name` (`length` bytes, maybe unterminated at the
// block's end), cut to kDriveNameMaxChars and terminated, into a field of
// kDriveNameBytes; its length.
UInt32 driveLabel(char* field, const char* name, UInt32 length) {
  UInt32 count = length < kDriveNameMaxChars ? length : kDriveNameMaxChars;
  std::memcpy(field, name, count);
  field[count] = 0;
  return count;
}

// The same name with a backslash, as the space and the format take it.
void driveField(char* field, const char* name, UInt32 length) {
  UInt32 count = driveLabel(field, name, length);
  field[count] = '\\';
  field[count + 1] = 0;
}

// The items of one card slot: its state, total and free lines.
struct SlotItems {
  SInt32 state, total, free;
  UInt16 hasCard, readOnly;
  char* driveName;
};
constexpr SlotItems kSlot1{STXT26, STXT27, STXT28, kSlot1HasCard, kSlot1ReadOnly, gDrive1Name};
constexpr SlotItems kSlot2{STXT29, STXT30, STXT31, kSlot2HasCard, kSlot2ReadOnly, gDrive2Name};

// Reads the space of the slot's drive and shows it; the status of the read
// (one whose low 16 bits say "no card" is shown as delivered, and answers 0).
SInt32 showSlot(WindowRef window, const SlotItems& slot, const char* name, UInt32 length) {
  // The drive type is looked up by the bare name.
  char label[kDriveNameBytes];
  driveLabel(label, name, length);
  if (GetHWType(label) == kHWTypeReadOnlyDrive) gSlot |= slot.readOnly;
  driveField(slot.driveName, name, length);
  UInt32 total = 0;
  UInt32 free = 0;
  SInt32 status = APIGetDriveFreeSpace(slot.driveName, &total, &free);
  if (status != 0 && (status & 0xFFFF) != kNoCardStatus) return status;
  if (total == 0) {
    putText(window, slot.state, kNoCard);
    return 0;
  }
  gSlot |= slot.hasCard;
  putText(window, slot.state, kCardInserted);
  putSize(window, slot.total, total);
  putSize(window, slot.free, free);
  return 0;
}

// The next name of a drive list of `size` bytes from `offset`: its length
// within the list, 0 for the list's end (an empty name, or the block's end).
UInt32 nextDriveName(const char* list, UInt32 size, UInt32 offset) {
  if (offset >= size) return 0;
  return UInt32(strnlen(list + offset, size - offset));
}

// The card lines from a drive list of `size` bytes. *formatOff tells whether
// no slot can be formatted. 0, or the status of the first drive's space.
SInt32 showCards(WindowRef window, const char* list, UInt32 size, Boolean* formatOff) {
  gSlot = 0;
  *formatOff = false;
  UInt32 first = nextDriveName(list, size, 0);
  if (first == 0) {
    putText(window, STXT26, kNoCard);
    putText(window, STXT29, kNoCard);
    *formatOff = true;
    return 0;
  }
  if (SInt32 status = showSlot(window, kSlot1, list, first)) return status;
  UInt32 secondAt = first + 1;
  UInt32 second = nextDriveName(list, size, secondAt);
  const char* secondName = list + secondAt;
  if (second == 0) {
    putText(window, STXT29, kNoCard);
    *formatOff = (gSlot & kSlot1ReadOnly) != 0;
    return 0;
  }
  // The camera's internal memory is not a card slot.
  if (second == sizeof kInternalMemoryDrive - 1 && std::memcmp(secondName, kInternalMemoryDrive, second) == 0) {
    putText(window, STXT29, kNoCard);
    return 0;
  }
  putText(window, STXT20, kFirstSlotLabel);
  for (SInt32 item : {USER33, STXT23, STXT24, STXT25, STXT29, STXT30, STXT31}) SetShowToItem(window, item);
  showSlot(window, kSlot2, secondName, second);  // a failure leaves slot 2's lines as they were
  *formatOff = !(gSlot & kSlot1HasCard) && (gSlot & kSlot2ReadOnly);
  return 0;
}

// The camera's USB product ID, from the open port's descriptor.
SInt16 openProductID() {
  qlPortDescrip port{};
  if (GetPortInfomation(-1, -1, nullptr, nullptr, &port) != 0) return 0;
  return SInt16(port.u.usb.modelID & 0xFFFF);
}

void showFirmware(WindowRef window, UInt32 version, SInt16 productID) {
  bool threeParts = false;
  for (SInt16 id : kThreePartFirmwareProductIDs) threeParts |= id == productID;
  unsigned parts[4] = {version >> 24, (version >> 16) & 0xFF, (version >> 8) & 0xFF, version & 0xFF};
  char text[24];
  if (threeParts) {
    std::snprintf(text, sizeof text, "%u.%u.%u", parts[0], parts[1], parts[2]);
  } else {
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
  }
  putCString(window, STXT10, text);
}

void showBattery(WindowRef window, UInt32 status) {
  if (status >> 28 == kBatteryMainsTopBits) {
    putText(window, STXT19, kBatteryMains);
  } else if ((status & 0xF) == kBatteryLowBits) {
    putText(window, STXT19, kBatteryLow);
  } else if ((status & 0xF) == kBatteryFullBits) {
    putText(window, STXT19, kBatteryFull);
  }
}

}  // namespace

Boolean GetCameraInfo(WindowRef window) {
  Block block(NewPtrClear(kCameraInfoBlockBytes));
  if (!block) return false;
  char* bytes = block.get();
  auto* query = reinterpret_cast<QLQueryInfo*>(bytes);
  if (APIQuery(query, kCameraInfoBlockBytes) != 0) return false;
  UInt32 version = query->remoteAPIVersion;
  char modelName[sizeof query->modelName + 1] = {};
  std::memcpy(modelName, query->modelName, sizeof query->modelName);
  putCString(window, STXT9, modelName);

  SInt16 productID = openProductID();
  showFirmware(window, query->firmwareVersion, productID);

  Str255 bodyText{};
  CStrToPStr("-", bodyText, sizeof bodyText);
  if (IsSuportAPI(version, kSupportsBodyID)) {
    UInt32 bodyID = 0;
    if (APIGetCameraBodyID(&bodyID) != 0) return false;
    SInt16 format = GetBodyIDFormat(modelName);
    if (format == formatOther) format = GetBodyIDFormatProductID(productID);
    GetBodyIDString(bodyID, format, bodyText);
  }
  PutStaticTextToItem(window, STXT37, bodyText);

  bytes[kCameraInfoBlockBytes - 1] = 0;  // the owner name ends within the block
  PutAndSelectCStringToItem(window, EDIT11, bytes + kQLQueryOwnerNameOffset);

  QLTimeInfo time{};
  if (APIGetCameraTime(&time) != 0) return false;
  UInt32 secs = ChangeDateTimeDEToToolBox(time.cameraTime);
  for (SInt32 clock : {EDIT12, EDIT13}) {
    SetClock(window, clock, secs);
    SetClockManual(window, clock);
  }
  if (!CheckYearValid(window, EDIT12)) OverYearProcess(window);

  UInt32 battery = 0;
  if (APIGetCurrentBatteryStatus(&battery) != 0) return false;
  showBattery(window, battery);

  std::memset(bytes, 0, kCameraInfoBlockBytes);
  if (APIGetLogicalDriveString(bytes, kCameraInfoBlockBytes) != 0) return false;
  Boolean formatOff = false;
  if (showCards(window, bytes, kCameraInfoBlockBytes, &formatOff) != 0) return false;

  SetButtonHiliteToItem(window, FORMAT_BUT, IsSuportAPI(version, kSupportsFormat) && !formatOff ? 0 : 255);
  if (!IsSuportAPI(version, kSupportsDevelopParams)) SetButtonHideToItem(window, SHOTPARAM_BUT);
  SetButtonHiliteToItem(window, BUT38, gInfoCange ? 0 : 255);
  return true;
}

SInt32 UpdateVolInfo(WindowRef window) {
  Block block(NewPtrClear(kCameraInfoBlockBytes));
  if (!block) return memFullErr;
  if (SInt32 status = APIGetLogicalDriveString(block.get(), kCameraInfoBlockBytes)) return status;
  Boolean formatOff = false;
  return showCards(window, block.get(), kCameraInfoBlockBytes, &formatOff);
}

}  // namespace camlink
