// The remote-API layer's session: start-up and end, opening and closing the
// one camera, the keep-alive, and the services that are not operations of the
// dispatch table.
#include "IOKit/IOReturn.h"
#include "MacErrors.h"
#include "OSUtils.h"
#include "dialogs/DialogWindows.h"
#include "remote/APIRecords.h"
#include "remote/CameraInfo.h"
#include "remote/FileCommands.h"
#include "remote/ReleaseControl.h"
#include "remote/RemoteAPIRouting.h"
#include "tools/SerialLinkStubs.h"
#include "usb/CompactCommand.h"
#include "usb/CompactTransport.h"
#include "usb/DeviceList.h"
#include "usb/USBRuntime.h"

namespace camlink {

std::atomic<Boolean> gQLOpenFlag{0};
std::atomic<Boolean> gUSBFlag{0};
std::atomic<Boolean> gSuportCancel{0};
std::atomic<UInt32> gKeepTick{0};

namespace {

constexpr UInt32 kLow16Bits = 0xFFFF;
constexpr int kLocationShift = 16;

// The interface of the camera the device task opened, by protocol.
QLUSBInterfaceHandle OpenedInterface() {
  if (gCameraType != kCameraTypePTP) return GetThisInterface();
  auto handle = PTPEntries().PTP_GetInterfaceHdle;
  return handle ? handle() : nullptr;
}

// The protocol's wake-up: 0, or its failure whole (a compact camera's
// control request as the system answered it, not cut to 16 bits).
SInt32 WakeUp(QLUSBInterfaceHandle intf) {
  if (gCameraType != kCameraTypePTP) {
    UInt8 deviceID[kQLQueryInfoBufferBytes] = {};
    return QLUSBWholeControlStatus(QLUSBWakeUpProcess(intf, deviceID));
  }
  auto wakeUp = PTPEntries().PTP_WakeUp;
  return wakeUp ? wakeUp() : SInt32(kQLNotSupported);
}

// The query and the function information of a camera just woken; 0, or the
// status of the request that failed. The camera-information buffer is left
// without function information unless the camera supplied it.
SInt32 ReadCameraInformation() {
  UInt8 queryBuffer[kQLQueryInfoBufferBytes] = {};
  auto* query = reinterpret_cast<QLQueryInfo*>(queryBuffer);
  SInt32 status = APIQuery(query, sizeof queryBuffer);
  if (status != 0) return status;
  FUNCTION_INFO* info = GetCameraInfoBuf();
  if (!info) return 0;
  if (query->remoteAPIVersion & kRemoteAPIVersionHasFunctionInfo) status = APIGetCameraFunctionInfo(info);
  if (status != 0 || !(query->remoteAPIVersion & kRemoteAPIVersionHasFunctionInfo)) info->totalSizeOfThisStructure = 0;
  return status;
}

// Forgets what belonged to the camera of the last session: its information
// and the transfer records of both protocols.
void ForgetCamera() {
  ClearCameraInfoBuf();
  APIAbandonTransfer();
}

SInt32 SerialKeepDeviceOn() {
  UInt32 now = TickCount();
  if (now - gKeepTick < kSerialKeepAliveTicks) return 0;
  SInt32 status = QLKeepDeviceOn();
  if (status == 0) {
    status = QLNotificationCk();
    if (status > 0) status = QLKeepDeviceOn();
  }
  gKeepTick = now;
  return status;
}

// The whole status of the last open, which its 16-bit answer cuts.
SInt32 gOpenStatus = 0;

// An open's failure as the caller is told it: a camera that left the bus,
// whichever step met it gone (its status says so, or a camera asked for at
// its location is no longer attached there), answers kOpenCameraLeft.
SInt32 OpenFailure(SInt32 status, SInt32 selectProductID) {
  if (status == 0) return 0;
  if (CameraLeftBus(status)) return kOpenCameraLeft;
  SInt16 location = SInt16(UInt32(selectProductID) >> kLocationShift);
  if (location == 0) return status;
  bool attached = JudgeConnectDevice(SInt16(selectProductID & kLow16Bits), nullptr, &location);
  return attached ? status : SInt32(kOpenCameraLeft);
}

// The open of OpenRemoteAPI_X, answering the whole status.
SInt32 OpenUSBCamera(SInt32 selectProductID) {
  gUSBFlag = 1;
  // The device record is in use while a session is open: the open then
  // fails here and leaves that session as it is.
  OSStatus task =
      CreateDeviceTask(SInt16(selectProductID & kLow16Bits), UInt16(UInt32(selectProductID) >> kLocationShift));
  if (task != noErr) return OpenFailure(task == kIOReturnNoDevice ? task : SInt32(kOpenNoConnection), selectProductID);
  gSuportCancel = 0;
  ForgetCamera();
  QLUSBInterfaceHandle intf = OpenedInterface();
  if (!intf) return OpenFailure(kOpenNoConnection, selectProductID);
  SInt32 status = 0;
  if (!gQLOpenFlag) {
    InitPipe(intf);
    status = WakeUp(intf);
    gQLOpenFlag = status == 0;
  }
  if (gQLOpenFlag) status = ReadCameraInformation();
  return OpenFailure(status, selectProductID);
}

}  // namespace

SInt16 Status16(SInt32 result) {
  if (result != 0 && (UInt32(result) & kLow16Bits) == 0) return -1;
  return SInt16(result);
}

SInt32 InitAPI() {
  gQLOpenFlag = 0;
  SInt32 status = InitAPIMemory() == noErr ? 0 : SInt32(memFullErr);
  SInt32 transport = InitUSBCommunication();
  if (status == 0) status = transport;
  gKeepTick = 0;
  gUSBFlag = 0;
  gSuportCancel = 0;
  if (auto initialize = PTPEntries().PTP_Initialize) initialize();
  return status;
}

void FreeAPI() {
  FreeAPIMemory();
  FreeUSBCommunication();
  if (auto terminate = PTPEntries().PTP_Terminate) terminate();
}

SInt16 OpenRemoteAPI_X(SInt32 selectProductID) {
  gOpenStatus = OpenUSBCamera(selectProductID);
  return Status16(gOpenStatus);
}

SInt32 OpenRemoteAPIStatus() { return gOpenStatus; }

SInt16 CloseRemoteAPI_X() {
  SInt16 status = 0;
  if (gQLOpenFlag) {
    if (gCameraType == kCameraTypePTP) {
      if (auto shutDown = PTPEntries().PTP_ShutDown) status = Status16(shutDown());
    } else {
      status = Status16(QLUSBShutDownProcess(GetThisInterface()));
    }
  }
  gQLOpenFlag = 0;
  gSuportCancel = 0;
  ForgetCamera();
  RemoveDeviceTask();
  return status;
}

Boolean GetOpenFalg() { return gQLOpenFlag; }
Boolean GetUSBFlag() { return gUSBFlag; }
void SetSuportCancel(Boolean suportCancel) { gSuportCancel = suportCancel; }
Boolean GetSuportCancel() { return gSuportCancel; }
int GetgCameraType() { return gCameraType; }

void SetNotificationCallBack(qllNotificationCB_X* notifyProc, UInt32 refCon) {
  QLSetNotifyCB(notifyProc, refCon);
  QLUSBSetNotifyCB(notifyProc, refCon);
}

void NBKIT_SetUnregisterNotificationCallBack(qllNotificationCB_X* notifyProc, UInt32 refCon) {
  NBKIT_QLUSBSetUnregisterNotifyCB(notifyProc, refCon);
}

SInt32 APIKeepDeviceOn() {
  return RouteOperation(true, SerialKeepDeviceOn, &PTPEntryPoints::PTP_USBNotificationCk, QLUSBKeepDeviceOn_Cmd);
}

SInt16 RemoteAPIKeepDevice() { return gQLOpenFlag ? Status16(APIKeepDeviceOn()) : 0; }

Boolean CompactCameraGone() {
  return gQLOpenFlag && gCameraType != kCameraTypePTP && GetThisInterface() == nullptr;
}

qlVolHWType GetHWType(const char* driveStr) {
  if (gCameraType != kCameraTypePTP) return kHWTypeCameraDrive;
  auto storageInfo = PTPEntries().PTP_GetStrageInfo;
  UInt16 access = 0;
  if (storageInfo && storageInfo(driveStr, &access) == 0 && access == kPTPAccessReadOnlyNoDeletion) {
    return kHWTypeReadOnlyDrive;
  }
  return kHWTypeCameraDrive;
}

Boolean GetCameraPort(SInt16* outPort, SInt16* outBps, SInt16* locatAddr) {
  return PortSelectDialog(outPort, outBps, locatAddr);
}

void InterfaceReadCheck() {
  if (gQLOpenFlag && !gUSBFlag) Beep5();
}

void APIAbandonTransfer() {
  QLUSBAbandonDataIn();
  ClearGetFileRec();
  ClearGetControlRec();
  if (auto abandon = PTPEntries().PTP_AbandonTransfer) abandon();
}

void APIAbandonUpload() {
  if (auto abandon = PTPEntries().PTP_AbandonUpload) abandon();
}

void APIAbandonBrokenTransfer() {
  APIAbandonTransfer();
  gBulkInNeedsReset.store(true);
}

}  // namespace camlink
