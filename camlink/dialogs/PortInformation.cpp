// The port descriptor of a selection (GetPortInfomation and its newer-SDK
// variant).
#include <algorithm>
#include <cstring>

#include "dialogs/PortInfo.h"
#include "dialogs/PortSelection.h"
#include "drivers/FWCamDrvLink.h"
#include "drivers/USBCamDrvLink.h"
#include "tools/LibraryRuntime.h"
#include "usb/DeviceList.h"

namespace camlink {
namespace {

// A driver's C-string model name, measured within its field, as a Pascal
// string of at most 35 characters.
template <std::size_t N>
void driverNameToPascal(const char (&field)[N], UInt8 (&out)[kCameraModelNameBytes]) {
  // strnlen stops at N, so a field with no terminator still ends inside it; the length is then
  // capped at kCameraModelNameMaxChars. For example, "ABC" followed by zeros gives out =
  // {3,'A','B','C'}.
  const std::size_t length = std::min<std::size_t>(strnlen(field, N), kCameraModelNameMaxChars);
  out[0] = static_cast<UInt8>(length);
  std::memcpy(out + 1, field, length);
}

// Compares the length bytes first, then a[0] body bytes, so names of different lengths are unequal
// without comparing their bodies.
bool sameModelName(ConstStringPtr a, ConstStringPtr b) { return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0; }

// The kind's name from the port list, zero-terminated and cut to fit `name`.
void writeKindName(const Str32& kindName, char (&name)[32]) {
  // Capping at 31 keeps name[31] zero after the memset, so a 32-character kind name still ends in
  // a terminator.
  const std::size_t length = std::min<std::size_t>(kindName[0], sizeof name - 1);
  std::memset(name, 0, sizeof name);
  std::memcpy(name, kindName + 1, length);
}

// A compact camera on USB: the connected camera of product `speed` at the
// location (0: the first one found, whose location is then taken).
qlError describeCompactUSB(SInt16 speed, SInt16& locatAddr, qlPortDescrip* port) {
  Str31 deviceName = {0};
  // If no device is found, the name is emptied, so SetCurrentDeviceName receives an empty name and
  // the call reports kQLNoDevice below.
  if (!JudgeConnectDevice(speed, deviceName, &locatAddr)) deviceName[0] = 0;
  SetCurrentDeviceName(deviceName);
  port->type = kDsPortTypeCompactUSB;
  // Puts the location in the high half and the speed word in the low half; the UInt16 casts
  // prevent sign extension. For example, locatAddr 2 and speed 0x1234 give 0x00021234, and a
  // location of -1 becomes 0xFFFF.
  port->u.usb.modelID = (static_cast<UInt32>(static_cast<UInt16>(locatAddr)) << 16) | static_cast<UInt16>(speed);
  // Cleared before any copy so the no-device result also leaves a zeroed name.
  std::memset(port->u.usb.szLaunchedDeviceName, 0, sizeof port->u.usb.szLaunchedDeviceName);
  if (deviceName[0] == 0) return kQLNoDevice;
  std::memcpy(port->u.usb.szLaunchedDeviceName, deviceName + 1, deviceName[0]);
  return kQLNoErr;
}

// Where a reflex kind finds its cameras: the chosen descriptor, the listing,
// the name to compare and the descriptor type to report when none matches.
struct ReflexSource {
  dsPORTDescrip* (*chosen)();
  // Returns 0 on success and fills the count and the entry array; a null array is handled by the
  // loop in describeReflex.
  SInt32 (*list)(UInt32* count, dsPORTDescrip** entries);
  void (*modelName)(const dsPORTDescrip& entry, UInt8 (&out)[kCameraModelNameBytes]);
  UInt16 type;
};

// FireWire entries are matched by szDeviceModelName, and reflex USB entries (next) by
// szLaunchedDeviceName.
const ReflexSource kFireWireSource = {&GetSerectPORTDesc, &GetPluggedDeviceList,
                                      [](const dsPORTDescrip& e, UInt8 (&out)[kCameraModelNameBytes]) {
                                        driverNameToPascal(e.u.ieee1394.szDeviceModelName, out);
                                      },
                                      kDsPortTypeFireWire};
const ReflexSource kReflexUSBSource = {&GetSerectUSBPORTDesc, &GetUSBPluggedDeviceList,
                                       [](const dsPORTDescrip& e, UInt8 (&out)[kCameraModelNameBytes]) {
                                         driverNameToPascal(e.u.usb.szLaunchedDeviceName, out);
                                       },
                                       kDsPortTypeReflexUSB};

qlError describeReflex(const ReflexSource& source, ConstStringPtr modelName, qlPortDescrip* port) {
  const dsPORTDescrip* chosen = source.chosen();
  // port->name already holds the kind name written by describePort. A driver-chosen descriptor
  // with that same name is copied whole, overwriting the name as well.
  if (std::strncmp(chosen->name, port->name, sizeof port->name) == 0) {
    std::memcpy(port, chosen, sizeof *port);
    return kQLNoErr;
  }
  UInt32 count = 0;
  dsPORTDescrip* entries = nullptr;
  if (source.list(&count, &entries) == 0) {
    for (UInt32 i = 0; entries && i < count; ++i) {
      UInt8 name[kCameraModelNameBytes];
      source.modelName(entries[i], name);
      // The first listed entry whose model name matches wins, and later duplicates are ignored.
      if (sameModelName(name, modelName)) {
        std::memcpy(port, &entries[i], sizeof *port);
        return kQLNoErr;
      }
    }
  }
  // No camera of that model: say which kind was asked for, and nothing else.
  port->type = source.type;
  std::memset(&port->u, 0, sizeof port->u);
  return kQLNoDevice;
}

enum class Variant { kClassic, kNewerSDK };

qlError describePort(Variant variant, SInt16 selPort, SInt16 speed, SInt16* newlocatAddr, StringPtr cameraModelName,
                     qlPortDescrip* port) {
  if (!port) return kQLBadArgument;
  // With no in/out pointer, the location starts at 0, which makes the compact USB path take the
  // first device found.
  SInt16 locatAddr = newlocatAddr ? *newlocatAddr : 0;
  CurPort current{};
  SInt16 currentLocat = 0;
  GetCurSelectPort_X(&current.port, &current.bps, &currentLocat, current.cameraModelName);
  // Only the classic variant replaces the location with the stored one for the current selection;
  // the newer SDK keeps the caller's value.
  if (selPort == -1 && variant == Variant::kClassic) locatAddr = currentLocat;
  // The copied current name is then also the name used for matching, because modelName below
  // prefers the caller's buffer.
  if (selPort == -1 && cameraModelName) std::memcpy(cameraModelName, current.cameraModelName, kCameraModelNameBytes);

  PortInfo list{};
  // A failed list call or an empty list stops the call before port is touched, apart from the name
  // that was not yet written.
  if (QLGetPortInfo(&list) == 0 || list.portCount == 0) return kQLResourcesUnavailable;
  const SInt16 kind = selPort == -1 ? current.port : selPort;
  // Either -1 selects the stored speed word.
  const SInt16 bps = (selPort == -1 || speed == -1) ? current.bps : speed;
  ConstStringPtr modelName = cameraModelName ? cameraModelName : current.cameraModelName;

  // A kind missing from the list falls back to entry 0, and the switch then follows that entry's
  // kind, not the kind asked for. For example, asking for kind 7 on a machine with USB describes
  // compact USB.
  UInt8 entry = 0;
  while (entry < list.portCount && list.portNo[entry] != kind) ++entry;
  if (entry == list.portCount) entry = 0;
  // Written before the switch because describeReflex compares the chosen descriptor against this
  // name.
  writeKindName(list.portName[entry], port->name);

  qlError status = kQLNoErr;
  switch (list.portNo[entry]) {
    case kPortKindCompactUSB:
      status = describeCompactUSB(bps, locatAddr, port);
      break;
    case kPortKindFireWire:
      status = describeReflex(kFireWireSource, modelName, port);
      break;
    case kPortKindReflexUSB:
      // In the newer SDK, reflex USB gets only the name and kQLNoErr.
      if (variant == Variant::kClassic) status = describeReflex(kReflexUSBSource, modelName, port);
      break;
    default:
      break;
  }
  // The location is written back on every path past the list check, errors included.
  if (newlocatAddr) *newlocatAddr = locatAddr;
  return status;
}

}  // namespace

// The classic variant: the stored location with selPort -1, and a reflex USB descriptor.
qlError GetPortInfomation(SInt16 selPort, SInt16 speed, SInt16* newlocatAddr, StringPtr cameraModelName,
                          qlPortDescrip* port) {
  return describePort(Variant::kClassic, selPort, speed, newlocatAddr, cameraModelName, port);
}

// The newer SDK variant: the caller's location and no reflex USB descriptor.
qlError NBKIT_GetPortInfomation(SInt16 selPort, SInt16 speed, SInt16* newlocatAddr, StringPtr cameraModelName,
                                qlPortDescrip* port) {
  return describePort(Variant::kNewerSDK, selPort, speed, newlocatAddr, cameraModelName, port);
}

}  // namespace camlink
