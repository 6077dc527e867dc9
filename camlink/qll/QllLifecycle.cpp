// Start-up, shut-down, the idle call, the version query and the driver-list
// notification.
#include <cstring>

#include "MacMemory.h"
#include "QllInterface.h"
#include "Resources.h"
#include "dialogs/CallerStreams.h"
#include "dialogs/DialogResources.h"
#include "dialogs/PortSelection.h"
#include "dialogs/SupportBuffers.h"
#include "lib/DriverNotificationCheck.h"
#include "lib/ErrorConversion.h"
#include "dialogs/PortOffer.h"
#include "ptp/PTPEntries.h"
#include "qll/QllCall.h"
#include "qll/QllPorts.h"
#include "qll/QllState.h"
#include "qll/ReflexRoutes.h"
#include "remote/CameraFeatureRules.h"
#include "remote/CompactCommandHandlers.h"
#include "remote/RemoteAPI.h"
#include "tools/CameraCatalogue.h"
#include "usb/CompactCommand.h"
#include "usb/CompactTransport.h"
#include "usb/USBRuntime.h"

namespace camlink {
namespace {

constexpr UInt32 kGestaltVersion = 'vers';
constexpr ResType kVersionResource = 'vers';
constexpr SInt16 kVersionResourceID = 1;

ThreadEntryUPP gDrvrNotication = nullptr;

// The model description the camera feature rules read.
qlError ReadModelDescrip(UInt32 connH, qlModelDescrip* desc) { return qllGetModelDescrip(connH, desc); }

// The driver-list procedure: hears whether the USB camera's interface is
// still there and tells the host when an open camera's is gone.
void* DriverNotification(void* param) {
  const auto* record = static_cast<const DriverNotificationRecord*>(param);
  SInt16 kind = 0, bps = 0;
  if (record == nullptr || record->id != 2 || !GetOpenFalg() || GetCurSelectPort(&kind, &bps, nullptr) != 0) {
    return nullptr;
  }
  return reinterpret_cast<void*>(intptr_t(QLUSBCallNotification(kQLEventCameraRemoved, nullptr, 0)));
}

SInt32 InitDriverList() {
  gDrvrNotication = CreateCBPointer(DriverNotification);
  SInt16 status = InitDriverNotification(0, gDrvrNotication, 0);
  CheckDriverNotification();
  return SInt32(ConvertErrorID(status));
}

void FreeDriverList() {
  if (gDrvrNotication != nullptr) {
    DestroyCBPointer(gDrvrNotication);
    gDrvrNotication = nullptr;
  }
  FreeDriverNotification();
}

// Everything a start-up builds beyond the USB runtime, in order; the first
// failure ends it (what was built stays, the shut-down releases it).
SInt32 StartLibraryParts() {
  CheckLanguage();
  InitModelName();
  ReadPTPProductList();
  InstallCompactCommandHandlers();
  InstallPTPEntries();
  setModelDescripReader(ReadModelDescrip);
  SetFireWireOfferProc(GetFWConnectModelListOffer);
  LoadReflexDrivers();
  SInt32 status = StartReflexDrivers();
  if (status == 0) status = InitAPI();
  if (status == 0) status = InitialTools();
  if (status == 0) status = InitDriverList();
  if (status != 0) return status;
  SInt16 locatAddr = 0;
  GetCurSelectPort_X(&gSelectPort.port, &gSelectPort.bps, &locatAddr, gSelectPort.cameraModelName);
  gSelectLocatAddr = locatAddr;
  gConnectOKList.clear();
  gConnectAllOK = false;
  return 0;
}

// Everything a start-up built, released in the shut-down's order; the
// status is fwcamdrvp's terminate status.
qlError ReleaseLibraryParts() {
  qlError status = StopReflexDrivers();
  UnloadReflexDrivers();
  ClearTools();
  FreeAPI();
  Terminate_X();
  FreeDriverList();
  DisposeReflexPortLists();
  gConnectOKList.clear();
  gConnectAllOK = false;
  gQllBuilt = false;
  return status;
}

}  // namespace
}  // namespace camlink

using namespace camlink;

extern "C" {

qlError qllInitialCommunicate() {
  if (gQllStarted) return kQLNoErr;
  ClearReflexPortDescriptors();
  SInt16 err = OpenSLibResource();
  if (err != 0) return qlError(SInt32(err));
  // A start that failed kept what it built; a new start replaces it.
  if (gQllBuilt) ReleaseLibraryParts();
  gQllBuilt = true;
  qlError status = StartLibraryParts() == 0 ? kQLNoErr : kQLResourcesUnavailable;
  if (LibraryLoadCheck() && Create_X() != 0) {
    status = kQLResourcesUnavailable;
    Terminate_X();
  }
  gQllStarted = status == kQLNoErr;
  CloseSLibResource();
  return status;
}

qlError qllTerminateCommunication() {
  SInt16 err = OpenSLibResource();
  if (err != 0) return qlError(SInt32(err));
  gQllStarted = false;
  qlError status = ReleaseLibraryParts();
  CloseSLibResource();
  return status;
}

qlError qllCameraIdle(UInt32 connH) {
  if (!gQllStarted) return kQLResourcesUnavailable;
  if (connH == 0) return kQLNoConnection;
  SInt16 kind = CurrentPortKind();
  if (const ReflexLink* link = ReflexLinkFor(kind)) return link->cameraIdle(0);
  SInt32 status = APIKeepDeviceOn();
  // A compact camera pulled out asks for no keep-alive: one is sent, and its
  // failure is the answer.
  if (status == 0 && CompactCameraGone()) status = KeepDeviceOnCmd();
  if (status != 0) return ConvertAPIError(status);
  CheckDriverNotification();
  return kQLNoErr;
}

qlError qlGestalt(UInt32 selector, SInt32* response) {
  if (selector != kGestaltVersion) return kQLNoErr;
  if (response == nullptr) return kQLBadArgument;
  SInt16 err = OpenSLibResource();
  if (err != 0) return qlError(SInt32(err));
  Handle version = GetResource(kVersionResource, kVersionResourceID);
  qlError status = qlError(SInt32(ResError()));
  if (status == kQLNoErr && (version == nullptr || GetHandleSize(version) < 4)) status = qlError(SInt32(resNotFound));
  if (status == kQLNoErr) {
    const auto* bytes = reinterpret_cast<const UInt8*>(*version);
    *response = SInt32(UInt32(bytes[0]) << 24 | UInt32(bytes[1]) << 16 | UInt32(bytes[2]) << 8 | bytes[3]);
  }
  if (version != nullptr) ReleaseResource(version);
  CloseSLibResource();
  return status;
}

}  // extern "C"
