#include "usb/USBRuntime.h"

namespace camlink {

Boolean LibraryLoadCheck() { return MPIsFullyInitialized(); }

OSStatus Create_X() {
  OSStatus status = CreateEventBuffers();
  if (status == noErr) status = CreateUnusingQueue();
  if (status == noErr) status = CreateUsedQueue();
  if (status != noErr) return status;
  InitDeviceTaskParam();
  // Without the command semaphore every command fails; the runtime still runs.
  InitCommandTask();
  return noErr;
}

void Terminate_X() {
  RefreshDeviceTask();
  // Without the runtime no device task may start.
  GetUnusingDeviceTaskParam_Ptr();
  RefreshCommandTask();
  TermitCommandTask();
  TerminateUnusingQueue();
  TerminateUsedQueue();
  TerminateEventBuffers();
}

}  // namespace camlink
