// The newer SDK's family: its port choice, open, device lists, removal of the
// notification procedure, permission for every FireWire model and the
// fwcamdrv-only setting pairs.
#include <cstring>

#include "MacMemory.h"
#include "QllInterface.h"
#include "dialogs/DialogWindows.h"
#include "lib/ErrorConversion.h"
#include "dialogs/PortSelection.h"
#include "qll/QllCall.h"
#include "qll/QllOpen.h"
#include "qll/QllPorts.h"
#include "qll/QllSettings.h"
#include "qll/QllState.h"
#include "qll/ReflexRoutes.h"
#include "remote/APIRecords.h"
#include "remote/RemoteAPI.h"

namespace camlink {
namespace {

// Small results of the port choice.
constexpr qlError kNBKITDialogCancelled = 1;
// The port choice returns these small codes, not converted API errors: one when a selector is not
// handled, and one each for a missing descriptor after the dialog or without it.
constexpr qlError kNBKITSelectorNotHandled = 96;
constexpr qlError kNBKITNoDialogDescriptor = 139;
constexpr qlError kNBKITNoDescriptor = 11;
// What the API layer answers when it finds no camera to open.
constexpr SInt16 kOpenNoCamera = -23;

// Only the low byte of the dialog's result decides whether a port was chosen.
Boolean NBKIT_GetCameraPort(SInt32* outPort, SInt16* outBps, SInt16* locatAddr) {
  return Boolean(NBKIT_PortSelectDialog(outPort, outBps, locatAddr) & 0xFF);
}

// The connected cameras in the newer SDK's forms: compact cameras, then the
// FireWire cameras with their whole union (entry list) or their model name
// alone (device list). The list has one zeroed entry more than its count.
qlError NewDeviceList(qlPortDescrip** portList, SInt16* outCount, bool entries) {
  // Both outputs are cleared before the library gate, so a refused call leaves the host with a
  // null list and a zero count.
  if (portList == nullptr || outCount == nullptr) return kQLBadArgument;
  *portList = nullptr;
  *outCount = 0;
  LibraryCall call;
  if (call.refusal()) return call.refusal();
  std::vector<qlPortDescrip> ports =
      ConnectedCameraPorts(entries ? DeviceListForm::kSortedEntries : DeviceListForm::kRegistryOrder);
  // FireWire cameras are appended after the compact cameras returned by ConnectedCameraPorts.
  for (const dsPORTDescrip& driverPort : PluggedFireWirePorts()) {
    qlPortDescrip& port = ports.emplace_back();
    if (entries) {
      // The entry-list form copies the driver's whole descriptor, including its union, byte for
      // byte.
      std::memcpy(&port, &driverPort, sizeof port);
      continue;
    }
    // The device-list form starts from a zeroed descriptor and fills only the type, the name and
    // the model name.
    port = qlPortDescrip{};
    port.type = driverPort.type;
    std::memcpy(port.name, driverPort.name, sizeof port.name);
    // The model name is copied only up to its own length, so the rest of szLaunchedDeviceName
    // stays zero from the reset above.
    std::size_t length = strnlen(driverPort.u.ieee1394.szDeviceModelName, sizeof driverPort.u.ieee1394.szDeviceModelName);
    std::memcpy(port.u.ieee1394.szLaunchedDeviceName, driverPort.u.ieee1394.szDeviceModelName, length);
  }
  // With no cameras the list stays null and the count 0, and nothing is allocated.
  if (ports.empty()) return kQLNoErr;
  // NewPtrClear allocates one entry more than the count and zeroes it; for 2 cameras, 3 entries
  // are allocated and *outCount is 2. The host owns the block.
  auto* list = reinterpret_cast<qlPortDescrip*>(NewPtrClear(Size((ports.size() + 1) * sizeof(qlPortDescrip))));
  if (list == nullptr) return kQLResourcesUnavailable;
  std::memcpy(list, ports.data(), ports.size() * sizeof(qlPortDescrip));
  *portList = list;
  *outCount = SInt16(ports.size());
  return kQLNoErr;
}

}  // namespace
}  // namespace camlink

using namespace camlink;

extern "C" {

qlError qllNBKIT_GetCameraPort(UInt16 selector, UInt32 /*hWndParent*/, UInt32 PortType, UInt32 ModelID,
                               qlPortDescrip* port) {
  LibraryCall call;
  if (call.refusal()) return call.refusal();
  // A null descriptor is answered with kQLNoErr, and nothing is selected.
  if (port == nullptr) return kQLNoErr;
  SelectChoice choice;
  SInt16 locatAddr = 0;
  // Selector 2 runs the dialog, seeded from PortType and ModelID: ModelID 0x00020005 gives bps 5
  // and location address 2.
  if (selector == 2) {
    SInt32 kind = SInt32(PortType);
    SInt16 bps = SInt16(ModelID & 0xFFFF);
    locatAddr = SInt16(ModelID >> 16);
    if (!NBKIT_GetCameraPort(&kind, &bps, &locatAddr)) return kNBKITDialogCancelled;
    // Other selectors describe an existing selection instead; a selector DescribeSelection rejects
    // ends here.
    TakeDialogChoice(SInt16(kind), bps, locatAddr, &choice);
  } else if (DescribeSelection(selector, &choice, &locatAddr) != kQLNoErr) {
    return kNBKITSelectorNotHandled;
  }
  qlError status = NBKIT_GetPortInfomation(choice.port, choice.bps, &locatAddr, choice.cameraModelName, port);
  // The location address is stored even when describing the port failed.
  gSelectLocatAddr = locatAddr;
  if (status != kQLNoErr) return selector == 2 ? kNBKITNoDialogDescriptor : kNBKITNoDescriptor;
  return kQLNoErr;
}

qlError qllNBKIT_OpenCameraComm(UInt32* connH, qlPortDescrip* port) {
  LibraryCall call;
  if (call.refusal()) return call.refusal();
  // A null descriptor is answered with kQLNoErr and opens nothing; a null handle pointer is
  // checked only after it.
  if (port == nullptr) return kQLNoErr;
  if (connH == nullptr) return kQLBadArgument;
  OpenedSelection opened;
  qlError status = kQLNoDevice;
  // Only FireWire and compact USB descriptors are opened here; any other type stays kQLNoDevice.
  // No notification context is passed.
  if (port->type == kDsPortTypeFireWire || port->type == kDsPortTypeCompactUSB) {
    status = OpenPortDescriptor(port, 0, &opened);
  }
  // For a compact camera, "no camera found" is turned into kQLNoConnection before the final
  // conversion.
  if (port->type == kDsPortTypeCompactUSB && status == qlError(SInt32(kOpenNoCamera))) status = kQLNoConnection;
  if (status != kQLNoErr) {
    // The handle is left as the host had it.
    CloseRemoteAPI_X();
    // Unlike qllOpenCameraComm, *connH is not written on failure.
    return ConvertAPIError(SInt32(status));
  }
  KeepOpenedSelection(opened, *port);
  *connH = 1;
  UInt32 version = 0;
  bool versionRead = false;
  // The open's result is the function-info read's status when the version could be read, and
  // kQLNoErr otherwise.
  status = ReadFunctionInfoAtOpen(opened.kind, &version, &versionRead);
  if (!versionRead) status = kQLNoErr;
  // File-read cancelling is enabled for any camera reporting the bit, with no model excluded.
  if (versionRead && (version & kRemoteAPIVersionCanCancelFileRead)) SetSuportCancel(1);
  // The battery read's status is ignored here.
  ReadBatteryAtOpen(opened.kind);
  return status;
}

qlError qllNBKIT_SetUnregisterNotificationCB(UInt32 connH, qllNotificationCB_X* notifyCB, UInt32 notifyContextH) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    // For FireWire the driver's procedure is cleared by passing null; every other kind registers
    // notifyCB through NBKIT_SetUnregisterNotificationCallBack.
    if (kind == kPortKindFireWire) return ReflexLinkFor(kind)->setNotificationCB(nullptr, notifyContextH);
    NBKIT_SetUnregisterNotificationCallBack(notifyCB, notifyContextH);
    return kQLNoErr;
  });
}

qlError qllNBKIT_GetDeviceList(qlPortDescrip** portList, SInt16* outCount) {
  return NewDeviceList(portList, outCount, false);
}

qlError qllNBKIT_GetEntryDeviceList(qlPortDescrip** portList, SInt16* outCount) {
  return NewDeviceList(portList, outCount, true);
}

// Start-up and shut-down both reset this flag to false.
void NBKIT_ConnectAllOK() { gConnectAllOK = true; }

// All six calls pass the FireWire kind to PassSizedSetting; each Set/Get pair differs only in its
// SizedSetting selector.
qlError qllSetUserColorMatrix(UInt32 connH, UInt32 dwSize, void* record) {
  return PassSizedSetting(connH, SizedSetting::kSetUserColorMatrix, dwSize, record, kPortKindFireWire);
}
qlError qllGetUserColorMatrix(UInt32 connH, UInt32 dwSize, void* record) {
  return PassSizedSetting(connH, SizedSetting::kGetUserColorMatrix, dwSize, record, kPortKindFireWire);
}
qlError qllSetJpegQuality(UInt32 connH, UInt32 dwSize, void* record) {
  return PassSizedSetting(connH, SizedSetting::kSetJpegQuality, dwSize, record, kPortKindFireWire);
}
qlError qllGetJpegQuality(UInt32 connH, UInt32 dwSize, void* record) {
  return PassSizedSetting(connH, SizedSetting::kGetJpegQuality, dwSize, record, kPortKindFireWire);
}
qlError qllSetWhiteBalanceShift(UInt32 connH, UInt32 dwSize, void* record) {
  return PassSizedSetting(connH, SizedSetting::kSetWhiteBalanceShift, dwSize, record, kPortKindFireWire);
}
qlError qllGetWhiteBalanceShift(UInt32 connH, UInt32 dwSize, void* record) {
  return PassSizedSetting(connH, SizedSetting::kGetWhiteBalanceShift, dwSize, record, kPortKindFireWire);
}

}  // extern "C"
