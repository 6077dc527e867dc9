/*
 * Holds the only device-task record and two atomic slots, unused and used, so at most one device
 * task exists at a time. Getting from a slot exchanges it with null, so only one caller can take
 * the record; putting it back into the unused slot also clears its fields.
 */
#include "usb/USBRuntime.h"

namespace camlink {

MyDeviceTaskParam_Rec gDeviceTaskRec;
std::atomic<MyDeviceTaskParam_Ptr> gUnusingDeviceTaskPtr{nullptr};
std::atomic<MyDeviceTaskParam_Ptr> gUsedDeviceTaskPtr{nullptr};

// Must run before GetUnusingDeviceTaskParam_Ptr can return anything; until then the unused slot is
// null.
void InitDeviceTaskParam() { gUnusingDeviceTaskPtr = &gDeviceTaskRec; }

void ResetDeviceTaskParam(MyDeviceTaskParam_Ptr record) {
  if (!record) return;
  record->taskID = nullptr;
  record->terminationQueueID = nullptr;
  record->semaphoreID = nullptr;
  record->running = false;
  record->intf = nullptr;
  record->dev = nullptr;
  record->productID = 0;
  record->locatAddr = 0;
}

MyDeviceTaskParam_Ptr GetUnusingDeviceTaskParam_Ptr() {
  // A second caller gets null until the record is put back.
  MyDeviceTaskParam_Ptr record = gUnusingDeviceTaskPtr.exchange(nullptr);
  if (record) {
    record->taskID = nullptr;
    record->terminationQueueID = nullptr;
    record->running = false;
  }
  return record;
}

void AddUnusingDeviceTaskParam_Ptr(MyDeviceTaskParam_Ptr record) {
  if (!record) return;
  ResetDeviceTaskParam(record);
  gUnusingDeviceTaskPtr = record;
}

// With remove true only one caller takes the record out; later calls get null.
MyDeviceTaskParam_Ptr GetUsedDeviceTaskParam_Ptr(Boolean remove) {
  return remove ? gUsedDeviceTaskPtr.exchange(nullptr) : gUsedDeviceTaskPtr.load();
}

void AddUsedDeviceTaskParam_Ptr(MyDeviceTaskParam_Ptr record) {
  if (record) gUsedDeviceTaskPtr = record;
}

MyDeviceTaskParam_Ptr ReadUsedDeviceTaskParam_Ptr() { return gUsedDeviceTaskPtr.load(); }

IOUSBInterfaceInterface183** GetThisInterface() {
  MyDeviceTaskParam_Ptr record = ReadUsedDeviceTaskParam_Ptr();
  // Null when no task is registered or its camera is not open.
  return record ? record->intf.load() : nullptr;
}

}  // namespace camlink
