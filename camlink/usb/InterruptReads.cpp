// The chain of interrupt reads of the open camera: one read is pending at a
// time, armed directly on the device task and again by its own completion.
#include <cstdint>
#include <cstring>

#include "usb/CameraType.h"
#include "usb/CompactTransport.h"
#include "usb/DeviceWatcher.h"
#include "usb/PTPLink.h"

namespace camlink {

std::atomic<SInt32> InterruptIsRunning{0};
CFRunLoopTimerRef gThisRunLoopTimer = nullptr;

namespace {

// Device task only.
UInt32 gInterruptFailuresInRow = 0;

bool deviceIsGone(IOReturn result) { return result == kIOReturnNotResponding || result == kIOReturnNoDevice; }

}  // namespace

void CreateThisRunLoopTimer() { gThisRunLoopTimer = nullptr; }

void StartThisRunLoopTimer() {
  InterruptIsRunning = 1;
  gInterruptFailuresInRow = 0;
  MyCFRunLoopTimerCallBack(nullptr, nullptr);
}

void StopThisRunLoopTimer(IOUSBInterfaceInterface183**) { InterruptIsRunning = 0; }

void MyCFRunLoopTimerCallBack(CFRunLoopTimerRef, void*) {
  IOUSBInterfaceInterface183** intf = GetThisInterface();
  if (!intf) return;
  UInt8* buffer = nullptr;
  if (GetUnusingQueue(&buffer) != noErr) return;
  std::memset(buffer, 0, kInterruptReadBytes);
  IOReturn status =
      gCameraType == kCameraTypePTP
          ? PTPLink().ReadInterruptPTP_X(buffer, kInterruptReadBytes, InterruptReadCompletion)
          : (*intf)->ReadPipeAsync(intf, kInterruptPipe, buffer, kInterruptReadBytes, InterruptReadCompletion, buffer);
  if (status != kIOReturnSuccess) AddUnusingQueue(buffer);
}

void InterruptReadCompletion(void* refCon, IOReturn result, void* arg0) {
  auto buffer = static_cast<UInt8*>(refCon);
  // PTP events are polled; their interrupt data is not kept.
  UInt32 count = gCameraType == kCameraTypePTP ? 0 : static_cast<UInt32>(reinterpret_cast<uintptr_t>(arg0));
  if (result == kIOReturnSuccess && count <= kInterruptReadBytes) {
    gInterruptFailuresInRow = 0;
    if (count > 0) {
      AddUsedQueue(buffer);
    } else {
      AddUnusingQueue(buffer);
    }
    if (InterruptIsRunning == 1) MyCFRunLoopTimerCallBack(nullptr, nullptr);
    return;
  }
  AddUnusingQueue(buffer);
  if (InterruptIsRunning == 0 || deviceIsGone(result) || ++gInterruptFailuresInRow >= kMaxInterruptFailuresInRow)
    return;
  IOUSBInterfaceInterface183** intf = GetThisInterface();
  PipeReq(intf, kInterruptPipe, platform::usb::kSetFeatureRequest);
  PipeReq(intf, kInterruptPipe, platform::usb::kClearFeatureRequest);
  MyCFRunLoopTimerCallBack(nullptr, nullptr);
}

}  // namespace camlink
