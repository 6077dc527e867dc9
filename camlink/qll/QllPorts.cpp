// Ports and device lists: the connected cameras as port descriptors, the port
// choice, the product ID of a descriptor, the open camera's descriptor and the
// FireWire models the host allows.
#include <algorithm>
#include <cstring>

#include "QllInterface.h"
#include "Resources.h"
#include "dialogs/DialogResources.h"
#include "dialogs/PortSelection.h"
#include "drivers/FWCamDrvLink.h"
#include "lib/DriverNotificationCheck.h"
#include "qll/QllCall.h"
#include "qll/QllPorts.h"
#include "qll/QllState.h"
#include "qll/ReflexRoutes.h"
#include "remote/RemoteAPI.h"
#include "tools/CameraCatalogue.h"
#include "tools/RemoteAPITools.h"
#include "usb/DeviceList.h"

namespace camlink {
namespace {

constexpr UInt8 kAtSign = '@';
// Names are cut to 35 characters so that a name and its length byte fit the 36-byte buffers that
// GetFWConnectModelListOffer and qllSetFWConnectModelList use.
constexpr UInt8 kFireWireNameMaxChars = 35;

// A C string into a length-prefixed one of at most `maxChars` characters,
// measured within `field` bytes (a driver's name may fill its field).
void FieldToPString(const char* field, std::size_t fieldBytes, UInt8 maxChars, UInt8* out) {
  // strnlen stops at fieldBytes, so a field filled to its end with no terminator gets length
  // fieldBytes; a 64-byte field holding 40 characters then ends up as 35.
  std::size_t length = strnlen(field, fieldBytes);
  if (length > maxChars) length = maxChars;
  // `out` must hold maxChars + 1 bytes: the length byte plus the characters.
  out[0] = UInt8(length);
  std::memcpy(out + 1, field, length);
}

// The compact cameras of the connected-camera list (already made and sorted
// as the caller wants) as descriptors: type 3, the USB port-type name, the
// location and product ID, the device's name, cut at an at sign when asked.
void AppendCompactCameras(std::vector<qlPortDescrip>& out, const Str255 portName, bool cutAtSign) {
  // The device array must already be created and filled; ConnectedCameraPorts does that before
  // this call and releases the array afterwards.
  SInt16 count = GetDeviceArrayCount();
  for (SInt16 index = 0; index < count; ++index) {
    qlPortDescrip port{};
    port.type = kDsPortTypeCompactUSB;
    PStringToField(portName, port.name, sizeof port.name);
    SInt16 productID = 0, locatAddr = 0;
    GetDeviceArrayID(&productID, &locatAddr, index);
    // Location address in the high 16 bits, product ID in the low 16; casting through UInt16 keeps
    // a negative SInt16 from sign-extending. Location 2 and product 0x3045 give 0x00023045;
    // qllGetPortProductID and qllGetCameraPort read the low half back.
    port.u.usb.modelID = UInt32(UInt16(locatAddr)) << 16 | UInt16(productID);
    Str255 name{};
    GetDeviceArrayName(name, index);
    UInt8 length = name[0];
    if (cutAtSign) {
      // With no at sign, find returns the end and the whole name is kept; "Cam@2" gives length 3.
      const UInt8* at = std::find(name + 1, name + 1 + length, kAtSign);
      length = UInt8(at - (name + 1));
    }
    // One byte is kept back, and port was value-initialised, so the copied name always stays
    // zero-terminated.
    std::size_t room = sizeof port.u.usb.szLaunchedDeviceName - 1;
    std::memcpy(port.u.usb.szLaunchedDeviceName, name + 1, std::min<std::size_t>(length, room));
    out.push_back(port);
  }
}

}  // namespace

// A zero-sized field is left untouched; otherwise the string is cut to fieldBytes - 1 characters,
// so 40 characters into a 32-byte field give 31 and the terminator.
void PStringToField(const UInt8* pstring, char* field, std::size_t fieldBytes) {
  if (fieldBytes == 0) return;
  std::size_t length = std::min<std::size_t>(pstring[0], fieldBytes - 1);
  std::memcpy(field, pstring + 1, length);
  field[length] = '\0';
}

std::vector<qlPortDescrip> ConnectedCameraPorts(DeviceListForm form) {
  std::vector<qlPortDescrip> ports;
  Str255 usbName{};
  // Entry 1 of this string list becomes every descriptor's port name.
  GetIndString(usbName, GetStrID19501(), 1);
  CreateDeviceArray(kCFAllocatorDefault);
  // Only the plugged form checks driver notifications, and it does so before the device info is
  // read.
  if (form == DeviceListForm::kPlugged) CheckDriverNotification();
  SetDeviceArrayDeviceInfo();
  // Without sorting, the array keeps the order the registry lists the devices in.
  if (form != DeviceListForm::kRegistryOrder) SortDeviceArray();
  AppendCompactCameras(ports, usbName, form == DeviceListForm::kPlugged);
  ReleaseDeviceArray();
  return ports;
}

dsPORTDescrip AsDriverPort(const qlPortDescrip& port) {
  dsPORTDescrip driverPort;
  // Copies sizeof(dsPORTDescrip) bytes, so both descriptor types must keep the same size and
  // layout.
  std::memcpy(&driverPort, &port, sizeof driverPort);
  return driverPort;
}

Boolean GetFWConnectModelListOffer(const dsPORTDescrip* dsPortPtr) {
  // The connect-all flag wins even for a null descriptor; an empty allowed list then refuses every
  // FireWire camera.
  if (gConnectAllOK) return 1;
  if (dsPortPtr == nullptr || gConnectOKList.empty()) return 0;
  UInt8 name[36];
  // The test uses the launched device name, not the model name.
  LaunchedDeviceName(*dsPortPtr, name);
  for (const FWModelName& allowed : gConnectOKList) {
    if (CmpPString(allowed.name, name)) return 1;
  }
  return 0;
}

void FireWireModelName(const dsPORTDescrip& port, UInt8* name) {
  FieldToPString(port.u.ieee1394.szDeviceModelName, sizeof port.u.ieee1394.szDeviceModelName, kFireWireNameMaxChars,
                 name);
}

void LaunchedDeviceName(const dsPORTDescrip& port, UInt8* name) {
  FieldToPString(port.u.ieee1394.szLaunchedDeviceName, sizeof port.u.ieee1394.szLaunchedDeviceName,
                 kFireWireNameMaxChars, name);
}

qlError DescribeSelection(SInt16 selector, SelectChoice* choice, SInt16* locatAddr) {
  switch (selector) {
    case 1:
      choice->port = GetDefaultPort();
      choice->bps = GetDefaultBps();
      GetDefaultName(choice->cameraModelName);
      *locatAddr = 0;
      return kQLNoErr;
    case 3: {
      SInt16 curLocat = 0;
      GetCurSelectPort_X(&choice->port, &choice->bps, &curLocat, choice->cameraModelName);
      *locatAddr = curLocat;
      // The model name is not compared: only port kind, speed and location decide whether the
      // host's last choice is restored.
      if (choice->port != gSelectPort.port || choice->bps != gSelectPort.bps || curLocat != gSelectLocatAddr) {
        *choice = gSelectPort;
        *locatAddr = gSelectLocatAddr;
        // The restored choice is written back as current, so the next selector-3 call finds them
        // equal.
        SetCurSelectPort_X(choice->port, choice->bps, *locatAddr, choice->cameraModelName);
      }
      return kQLNoErr;
    }
    default:
      return kQLNotSupported;
  }
}

void TakeDialogChoice(SInt16 kind, SInt16 bps, SInt16 locatAddr, SelectChoice* choice) {
  // The dialog's choice is saved first, so a later selector 3 restores it.
  gSelectPort.port = kind;
  gSelectPort.bps = bps;
  gSelectLocatAddr = locatAddr;
  *choice = SelectChoice{};
  choice->port = kind;
  choice->bps = bps;
  // Only the FireWire kind looks at the selected descriptor; for any other kind, and for an empty
  // model name, the name stays empty.
  const dsPORTDescrip* selected = kind == kPortKindFireWire ? GetSerectPORTDesc() : nullptr;
  if (selected != nullptr && selected->u.ieee1394.szDeviceModelName[0] != '\0') {
    FireWireModelName(*selected, choice->cameraModelName);
  }
}

}  // namespace camlink

using namespace camlink;

extern "C" {

qlError qllGetPluggedDeviceList(qlPortDescrip* portList, SInt16* outCount) {
  // outCount is checked before the library call starts, so a null count never reaches the camera
  // list.
  if (outCount == nullptr) return kQLBadArgument;
  *outCount = 0;
  LibraryCall call;
  if (call.refusal()) return call.refusal();
  std::vector<qlPortDescrip> ports = ConnectedCameraPorts(DeviceListForm::kPlugged);
  // Compact cameras come first, then FireWire ports, then reflex USB ports.
  for (const auto& list : {PluggedFireWirePorts(), PluggedReflexUSBPorts()}) {
    for (const dsPORTDescrip& driverPort : list) {
      qlPortDescrip& port = ports.emplace_back();
      std::memcpy(&port, &driverPort, sizeof port);
    }
  }
  if (portList == nullptr) {
    // Every counting call sets the room, also one that finds no camera.
    *outCount = SInt16(ports.size());
    // The count offered here limits the next filling call, so the host's array only has to hold
    // that many.
    gPluggedCountOffered = *outCount;
    return kQLNoErr;
  }
  // A negative offered count copies every port. Counted 3 with 4 now connected copies 3; counted 5
  // with 2 connected copies 2.
  std::size_t room = gPluggedCountOffered >= 0 ? std::size_t(gPluggedCountOffered) : ports.size();
  std::size_t count = std::min(room, ports.size());
  std::copy_n(ports.begin(), count, portList);
  *outCount = SInt16(count);
  return kQLNoErr;
}

qlError qllGetCameraPort(UInt16 selector, UInt32 /*hWndParent*/, UInt32 /*modelID*/, qlPortDescrip* port) {
  LibraryCall call;
  if (call.refusal()) return call.refusal();
  if (port == nullptr) return kQLBadArgument;
  SelectChoice choice;
  SInt16 locatAddr = 0;
  if (selector == 2) {
    // The dialog starts from the host's last choice.
    SInt16 kind = gSelectPort.port, bps = gSelectPort.bps, locat = gSelectLocatAddr;
    // When the dialog gives false, 1 is returned and the saved choice is left as it was.
    if (!GetCameraPort(&kind, &bps, &locat)) return 1;
    TakeDialogChoice(kind, bps, locat, &choice);
    locatAddr = locat;
  } else if (DescribeSelection(selector, &choice, &locatAddr) != kQLNoErr) {
    // An unknown selector clears the saved port kind and describes an empty selection rather than
    // failing.
    gSelectPort.port = 0;
    choice = SelectChoice{};
  }
  qlError status = GetPortInfomation(choice.port, choice.bps, &locatAddr, choice.cameraModelName, port);
  // The location from GetPortInfomation is saved even when it fails.
  gSelectLocatAddr = locatAddr;
  if (status != kQLNoErr) return status;
  // A compact-USB descriptor's low 16 bits hold the product ID, as built in AppendCompactCameras.
  if (port->type == kDsPortTypeCompactUSB && !IsCameraProductID(SInt16(port->u.usb.modelID & 0xFFFF))) {
    return kQLNotSupported;
  }
  if (port->type == kDsPortTypeFireWire) {
    dsPORTDescrip driverPort = AsDriverPort(*port);
    if (!GetFWConnectModelListOffer(&driverPort)) return kQLNotSupported;
  }
  return kQLNoErr;
}

void qllGetPortProductID(qlPortDescrip inPort, UInt16* outProductID) {
  if (outProductID != nullptr) *outProductID = UInt16(inPort.u.usb.modelID & 0xFFFF);
}

qlError qllGetOpenCameraPort(UInt32 connH, qlPortDescrip* port) {
  // Both null checks come before the library call and give kQLNoConnection.
  if (connH == 0 || port == nullptr) return kQLNoConnection;
  LibraryCall call;
  if (call.refusal()) return call.refusal();
  // Only an R240 FireWire camera with a saved descriptor gets the saved copy; any other case asks
  // GetPortInfomation with -1 for port and speed and no location or name.
  if (CurrentPortKind() == kPortKindFireWireR240 && gOpenedPortValid) {
    *port = gOpenedPort;
    return kQLNoErr;
  }
  return GetPortInfomation(-1, -1, nullptr, nullptr, port);
}

void qllSetFWConnectModelList(UInt16 modelCount, const void* modelNameList) {
  // A null list allows every model. With a list, only its catalogue matches are allowed, so a
  // count of 0 refuses every FireWire model.
  gConnectOKList.clear();
  gConnectAllOK = false;
  if (modelNameList == nullptr) {
    gConnectAllOK = true;
    return;
  }
  const auto* names = static_cast<const UInt8*>(modelNameList);
  for (UInt16 entry = 0; entry < modelCount; ++entry) {
    FWModelName candidate;
    // Entries are 36 bytes apart in the host's list.
    std::memcpy(candidate.name, names + 36 * std::size_t(entry), sizeof candidate.name);
    // A length byte over 35 cannot be a valid name and is skipped.
    if (candidate.name[0] > 35) continue;
    // Catalogue positions run from 1 to gModelNameCount; a match ends the search, and duplicate
    // entries are kept as given.
    for (SInt16 position = 1; position <= SInt16(gModelNameCount); ++position) {
      Str255 catalogueName{};
      GetCameraModelName(position, catalogueName);
      if (CmpPString(candidate.name, catalogueName)) {
        gConnectOKList.push_back(candidate);
        break;
      }
    }
  }
}

}  // extern "C"
