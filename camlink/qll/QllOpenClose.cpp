// Opening and closing a camera of any kind, the driver port alone, the host's
// notification procedure and the model description.
#include <algorithm>
#include <cstring>

#include "QllInterface.h"
#include "dialogs/CallerStreams.h"
#include "dialogs/PortSelection.h"
#include "dialogs/ShutDownNotice.h"
#include "dialogs/SupportBuffers.h"
#include "lib/ErrorConversion.h"
#include "qll/QllCall.h"
#include "qll/QllOpen.h"
#include "qll/QllPorts.h"
#include "qll/QllState.h"
#include "qll/ReflexRoutes.h"
#include "remote/APIRecords.h"
#include "remote/CameraFeatureRules.h"
#include "remote/CameraInfo.h"
#include "remote/RemoteAPI.h"
#include "tools/CameraCatalogue.h"
#include "tools/RemoteAPITools.h"
#include "usb/CompactTransport.h"

namespace camlink {
namespace {

// The catalogue index of the model name that qllOpenCameraComm compares against to refuse
// cancelling.
constexpr SInt16 kModelNotCancelCapable = 11;
// The setting tags qllReadSetting is given: function information for reflex kinds, function
// information for compact cameras, and battery state.
constexpr UInt32 kTagFunctionInfoReflex = 25;
constexpr UInt32 kTagFunctionInfoAPI = 9;
constexpr UInt32 kTagBatteryStatus = 6;
// The most characters taken from a compact camera's queried model name.
constexpr std::size_t kCompactModelNameMaxChars = 32;

// The descriptor's FireWire reflex link, after the connect list's test.
qlError OpenReflexPort(const ReflexLink& link, const dsPORTDescrip& port, UInt32 notifyContextH, bool testConnectList) {
  // The reflex USB path passes false, so only FireWire types are checked against the connect list.
  if (testConnectList && !GetFWConnectModelListOffer(&port)) return kQLNotSupported;
  qlError status = link.openPort(&port);
  if (status != kQLNoErr) return status;
  status = link.openCameraComm(0, ChangeCBObject, notifyContextH);
  // A port opened for a camera that did not open is closed again, so that
  // the next open does not find it open.
  if (status != kQLNoErr) link.closePort();
  return status;
}

void MarkCameraInfoInvalid() {
  // A zero total size is what SuportFuction and later opens treat as "no function information".
  if (FUNCTION_INFO* info = GetCameraInfoBuf()) info->totalSizeOfThisStructure = 0;
}

}  // namespace

UInt32 ChangeCBObject(UInt32 id, void* eventData, UInt32 dataSize) {
  return UInt32(QLUSBCallNotification(id, eventData, dataSize));
}

qlError OpenPortDescriptor(qlPortDescrip* port, UInt32 notifyContextH, OpenedSelection* opened) {
  *opened = OpenedSelection{};
  switch (port->type) {
    case kDsPortTypeFireWire:
    case kDsPortTypeReflexUSB:
    case kDsPortTypeFireWireR240: {
      opened->kind = port->type == kDsPortTypeFireWire    ? kPortKindFireWire
                     : port->type == kDsPortTypeReflexUSB ? kPortKindReflexUSB
                                                          : kPortKindFireWireR240;
      // The bps word is the low 16 bits of modelID.
      opened->bps = SInt16(port->u.usb.modelID & 0xFFFF);
      dsPORTDescrip driverPort = AsDriverPort(*port);
      if (port->type == kDsPortTypeFireWire) {
        FireWireModelName(driverPort, opened->cameraModelName);
      } else {
        LaunchedDeviceName(driverPort, opened->cameraModelName);
      }
      return OpenReflexPort(*ReflexLinkFor(opened->kind), driverPort, notifyContextH,
                            port->type != kDsPortTypeReflexUSB);
    }
    case kDsPortTypeCompactUSB:
      opened->kind = kPortKindCompactUSB;
      opened->bps = SInt16(port->u.usb.modelID & 0xFFFF);
      // The high 16 bits are the location address; modelID 0x00030412 gives bps 0x0412 and
      // location 3.
      opened->locatAddr = SInt16(port->u.usb.modelID >> 16);
      // The open's whole status: its 16-bit answer would cut a busy camera's
      // or a stalled pipe's status to meaningless low bits.
      OpenRemoteAPI_X(SInt32(port->u.usb.modelID));
      return qlError(OpenRemoteAPIStatus());
    case kDsPortTypeSerial:
      if (port->u.serial.address < 1 || port->u.serial.address > 3) return kQLNoDevice;
      // A serial address of 1 to 3 becomes the kind itself, and no port is opened here.
      opened->kind = port->u.serial.address;
      opened->bps = GetBpsCode(port->u.serial.baudrate);
      return kQLNoErr;
    default:
      return kQLNoDevice;
  }
}

void KeepOpenedSelection(const OpenedSelection& opened, const qlPortDescrip& port) {
  UInt8 name[36];
  std::memcpy(name, opened.cameraModelName, sizeof name);
  SetCurSelectPort_X(opened.kind, opened.bps, opened.locatAddr, name);
  SetPrefSelectPort(opened.kind, opened.bps, name);
  // The descriptor kept here is the one qllFWOpenPort reopens later; gOpenedPortValid guards that
  // reuse.
  gOpenedPort = port;
  gOpenedPortValid = true;
}

qlError ReadFunctionInfoAtOpen(SInt16 kind, UInt32* version, bool* versionRead) {
  // Handle 1 is the one a successful open gives.
  qlError status = qllGetRemoteAPIVersion(1, version);
  *versionRead = status == kQLNoErr;
  // When the version lacks the function-info bit, the result is kQLNoErr but the buffer is still
  // marked invalid.
  if (status != kQLNoErr || !(*version & kRemoteAPIVersionHasFunctionInfo)) {
    MarkCameraInfoInvalid();
    return status;
  }
  FUNCTION_INFO* info = GetCameraInfoBuf();
  status = qllReadSetting(1, IsReflexKind(kind) ? kTagFunctionInfoReflex : kTagFunctionInfoAPI, info);
  if (status != kQLNoErr) {
    MarkCameraInfoInvalid();
    return status;
  }
  UInt32 param = 0;
  // Reflex USB cameras are never taken out of playback mode; when this call is made, its converted
  // status becomes the result.
  if (kind != kPortKindReflexUSB && info != nullptr &&
      IsSupportedFunction(kFunctionExitPlayBackMode, &info->supportedFunctions, &param)) {
    status = ConvertAPIError(APIExitPlayBackMode());
  }
  return status;
}

qlError ReadBatteryAtOpen(SInt16 kind) {
  UInt32 battery = 0;
  // Reflex kinds read the battery through a setting tag; compact cameras through the API, cast
  // without conversion.
  qlError status = IsReflexKind(kind) ? qllReadSetting(1, kTagBatteryStatus, &battery)
                                      : qlError(APIGetCurrentBatteryStatus(&battery));
  // The always-connect rule changes only after a successful read.
  if (status == kQLNoErr) SetAllwaysConnectForTimeOut(1, battery);
  return status;
}

}  // namespace camlink

using namespace camlink;

extern "C" {

qlError qllOpenCameraComm(qlPortDescrip* port, qllNotificationCB_X* notifyCB, UInt32 notifyContextH, UInt32* connH) {
  LibraryCall call;
  if (call.refusal()) return call.refusal();
  if (port == nullptr || connH == nullptr) return kQLBadArgument;
  OpenedSelection opened;
  qlError status = OpenPortDescriptor(port, notifyContextH, &opened);
  if (status != kQLNoErr) {
    // On failure the remote API is closed and the host's handle is zeroed.
    CloseRemoteAPI_X();
    *connH = 0;
    return ConvertAPIError(SInt32(status));
  }
  KeepOpenedSelection(opened, *port);
  SetNotificationCallBack(notifyCB, notifyContextH);
  *connH = 1;
  UInt32 version = 0;
  bool versionRead = false;
  // The function-info status is ignored; only whether the version could be read matters.
  ReadFunctionInfoAtOpen(opened.kind, &version, &versionRead);
  if (versionRead && (version & kRemoteAPIVersionCanCancelFileRead)) {
    // Every model that reports the bit can cancel, but one.
    qlModelDescrip desc{};
    UInt8 name[sizeof desc.name] = {};
    if (qllGetModelDescrip(1, &desc) == kQLNoErr) {
      // The name becomes length-prefixed, like the catalogue's: "ABC" becomes the length 3
      // followed by its three characters.
      name[0] = UInt8(strnlen(desc.name, sizeof desc.name - 1));
      std::memcpy(name + 1, desc.name, name[0]);
    } else {
      // If the description cannot be read, the name kept from the open is used, which is already
      // length-prefixed.
      std::memcpy(name, opened.cameraModelName, sizeof opened.cameraModelName);
    }
    Str255 notCancelCapable{};
    GetCameraModelName(kModelNotCancelCapable, notCancelCapable);
    // Cancelling stays off only when the name equals the catalogue's excluded model.
    if (!CmpPString(name, notCancelCapable)) SetSuportCancel(1);
  }
  // The battery read's status is the open's result.
  return ReadBatteryAtOpen(opened.kind);
}

qlError qllCloseCameraComm(UInt32 connH) {
  qlError status = kQLNoErr;
  {
    LibraryCall call;
    if (call.refusal()) {
      status = call.refusal();
    } else if (connH == 0) {
      status = kQLNoConnection;
    } else {
      SInt16 kind = CurrentPortKind();
      if (const ReflexLink* link = ReflexLinkFor(kind)) {
        // The comm close's status is dropped; a reflex close reports closePort's.
        link->closeCameraComm();
        status = link->closePort();
      } else if (SInt16 closed = CloseRemoteAPI_X(); closed != 0) {
        status = ConvertAPIError(closed);
      }
      SInt16 curKind = 0, curBps = 0, curLocat = 0;
      GetCurSelectPort_X(&curKind, &curBps, &curLocat, nullptr);
      // The selection saved at start-up is put back only when the current one differs from it.
      if (curKind != gSelectPort.port || curBps != gSelectPort.bps || curLocat != gSelectLocatAddr) {
        SetCurSelectPort_X(gSelectPort.port, gSelectPort.bps, gSelectLocatAddr, gSelectPort.cameraModelName);
      }
    }
  }
  gRMTAPI_CaptureMode = kCaptureModeUnknown;
  return status;
}

qlError qllShutDownCloseCameraComm(UInt32 connH) {
  // The kind (and for a compact camera its product ID, the bps word) of the
  // camera being closed, before the close restores the host's last choice.
  SInt16 kind = 0, productID = 0;
  // The kind and product ID must be read before the close, which restores the saved selection;
  // when the library is not started, both stay 0.
  if (gQllStarted) GetCurSelectPort(&kind, &productID, nullptr);
  qlError status = qllCloseCameraComm(connH);
  // A second library gate, separate from the one qllCloseCameraComm already released.
  LibraryCall call;
  if (call.refusal()) return call.refusal();
  const ReflexLink* link = ReflexLinkFor(kind);
  if (link != nullptr && link->shutDownCloseCameraComm != nullptr) status = link->shutDownCloseCameraComm(connH);
  // The product ID goes in the high 16 bits; casting through UInt16 stops sign extension, so
  // 0x0412 becomes 0x04120000.
  if (kind == kPortKindCompactUSB && status == kQLNoErr) PostShutDownEvent(SInt32(UInt32(UInt16(productID)) << 16));
  return status;
}

qlError qllFWOpenPort(UInt32 connH) {
  return WithCamera(connH, [](SInt16 kind) -> qlError {
    const ReflexLink* link = ReflexLinkFor(kind);
    if (link == nullptr) return kQLNotSupported;
    // Needs a descriptor kept by an earlier successful open.
    if (!gOpenedPortValid) return kQLNoDevice;
    dsPORTDescrip driverPort = AsDriverPort(gOpenedPort);
    // Only the FireWire kind is checked against the connect list here.
    if (kind == kPortKindFireWire && !GetFWConnectModelListOffer(&driverPort)) return kQLNotSupported;
    return link->openPort(&driverPort);
  });
}

qlError qllFWClosePort(UInt32 connH) {
  return WithCamera(connH, [](SInt16 kind) -> qlError {
    const ReflexLink* link = ReflexLinkFor(kind);
    return link != nullptr ? link->closePort() : kQLNotSupported;
  });
}

qlError qllSetNotificationCB(UInt32 connH, qllNotificationCB_X* notifyCB, UInt32 notifyContextH) {
  return WithCamera(connH, [&](SInt16) -> qlError {
    SetNotificationCallBack(notifyCB, notifyContextH);
    return kQLNoErr;
  });
}

qlError qllGetModelDescrip(UInt32 connH, qlModelDescrip* desc) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (const ReflexLink* link = ReflexLinkFor(kind)) {
      // For reflex kinds a null description is answered with kQLNoErr; compact cameras reject it
      // below.
      if (desc == nullptr) return kQLNoErr;
      // The driver's form: its model ID and a 32-byte name.
      dsMODEL_DESCRIPTOR driverDesc{};
      qlError status = link->getModelDescrip(&driverDesc);
      if (status == kQLNoErr) {
        desc->id = driverDesc.ModelID;
        std::size_t length = strnlen(driverDesc.NameStr, sizeof driverDesc.NameStr);
        std::memcpy(desc->name, driverDesc.NameStr, length);
        // The copy is bounded by the driver's name field and is terminated here.
        desc->name[length] = '\0';
      }
      return status;
    }
    if (desc == nullptr) return kQLBadArgument;
    // The query result is placed in the shared transfer buffer, so it is overwritten by the next
    // call that uses that buffer.
    auto* buffer = reinterpret_cast<UInt8*>(GetTransBuffer());
    if (buffer == nullptr) return kQLResourcesUnavailable;
    auto* query = reinterpret_cast<QLQueryInfo*>(buffer);
    SInt32 status = APIQuery(query, kTransBufferBytes);
    if (status != 0) return ConvertAPIError(status);
    // At most 32 characters are taken, and the name is terminated after them.
    std::size_t length = strnlen(query->modelName, kCompactModelNameMaxChars);
    std::memcpy(desc->name, query->modelName, length);
    desc->name[length] = '\0';
    return kQLNoErr;
  });
}

}  // extern "C"
