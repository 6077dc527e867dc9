// The device task: created when a USB camera is opened, it runs the device
// watcher until the connection is closed (RemoveDeviceTask) or the camera goes
// away. The record carries everything the two threads share.
#include "IOKit/IOReturn.h"
#include "usb/DeviceWatcher.h"
#include "usb/USBRuntime.h"

namespace camlink {

namespace {

constexpr OSStatus kNoDeviceTask = -1;
constexpr OSStatus kCameraNotOpen = -1;

// Deletes what CreateDeviceTask made for the record and frees the record.
void freeDeviceTaskRecord(MyDeviceTaskParam_Ptr record) {
  if (record->terminationQueueID) MPDeleteQueue(record->terminationQueueID);
  DeleteSemaphore(record->semaphoreID);
  AddUnusingDeviceTaskParam_Ptr(record);
}

}  // namespace

bool CameraLeftBus(SInt32 status) { return status == kIOReturnNoDevice || status == kIOReturnNotResponding; }

OSStatus CreateDeviceTask(SInt16 selectProductID, UInt16 selectLocation) {
  if (selectProductID <= 0) return kNoDeviceTask;
  MyDeviceTaskParam_Ptr record = GetUnusingDeviceTaskParam_Ptr();
  if (!record) return kNoDeviceTask;
  OSStatus status = MPCreateQueue(&record->terminationQueueID);
  if (status == noErr) status = MPCreateSemaphore(1, 0, &record->semaphoreID);
  if (status != noErr) {
    freeDeviceTaskRecord(record);
    return status;
  }
  record->running = true;
  record->productID = static_cast<UInt32>(static_cast<SInt32>(selectProductID));
  record->locatAddr = selectLocation;
  record->connectErr = 0;
  AddUsedDeviceTaskParam_Ptr(record);
  status = MPCreateTask(DeviceTask, record, 0, record->terminationQueueID, nullptr, nullptr, 0, &record->taskID);
  if (status != noErr) {
    GetUsedDeviceTaskParam_Ptr(true);
    freeDeviceTaskRecord(record);
    return status;
  }
  // The watcher signals the semaphore when the camera is open, and also when
  // it reports a failure in connectErr.
  status = waitOnSemaphoreForTicks(record->semaphoreID, kDeviceOpenWaitTicks);
  if (status != noErr) return kCameraNotOpen;
  if (SInt32 failure = record->connectErr; failure != 0)
    return CameraLeftBus(failure) ? kIOReturnNoDevice : kCameraNotOpen;
  // Stays signalled while the camera is open.
  SetSemaphore(record->semaphoreID);
  return noErr;
}

OSStatus RemoveDeviceTask() {
  MyDeviceTaskParam_Ptr record = GetUsedDeviceTaskParam_Ptr(true);
  if (!record) return kNoDeviceTask;
  record->running = false;
  EndInterfaceProc(record);
  if (record->taskID) {
    if (waitOnQueueForTicks(record->terminationQueueID, kDeviceTaskEndWaitTicks) != noErr)
      MPTerminateTask(record->taskID, noErr);
    record->taskID = nullptr;
  }
  freeDeviceTaskRecord(record);
  return noErr;
}

void RefreshDeviceTask() {
  while (RemoveDeviceTask() == noErr) {
  }
}

OSStatus DeviceTask(void* param) {
  auto record = static_cast<MyDeviceTaskParam_Ptr>(param);
  if (record) {
    record->intf = nullptr;
    record->dev = nullptr;
  }
  return MainInterfaceProc(record);
}

}  // namespace camlink
