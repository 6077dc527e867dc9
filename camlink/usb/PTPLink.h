// The PTP link as the USB device watcher sees it: opening and closing a PTP
// camera's USB connection and arming its interrupt read. All three run on the
// USB device task.
#pragma once

#include "IOKit/usb/IOUSBLib.h"
#include "MacTypes.h"

namespace camlink {

// How the watcher asks for a PTP camera to be opened.
struct PTPInfo {
  UInt32 modelID;  // the USB product ID of the camera that appeared
  char inPortName[32];
  char outPortName[32];
  IOUSBInterfaceInterface183** intf;  // receives the opened interface
};

// Device task only.
extern PTPInfo gPTPInfo;

// 0 when the camera's device, interface and pipes are open; -1 for a NULL
// info; -2 when no usable interface was found.
SInt32 PTP_OpenCamera(PTPInfo* info);
// Closes whatever PTP_OpenCamera opened.
void PTP_CloseCamera();
// Starts an asynchronous read on the camera's interrupt pipe into buffer_ptr;
// callback gets the buffer address as its reference value. -1 without an
// open camera.
IOReturn ReadInterruptPTP_X(void* buffer_ptr, UInt32 buffer_size, IOAsyncCallback1 callback);

}  // namespace camlink
