// The PTP link as the USB device watcher sees it: opening and closing a PTP
// camera's USB connection and arming its interrupt read. All three run on the
// USB device task.
//
// The PTP link sits above the USB runtime and calls down into it (the open
// interface, the device task's run loop, the host's notification). The
// watcher reaches it only through the entry points the link installs here, so
// the runtime never names the link. Until a link is installed, no PTP camera
// can be opened: the stand-in's open answers -2, as for a camera without a
// usable interface, so the watcher reports the failure to the creator of the
// device task, and nothing is ever open to close or read.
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

// The entry points of a PTP link, each named after the link's function that
// fills it.
struct PTPLinkEntries {
  // 0 when the camera's device, interface and pipes are open; -1 for a NULL
  // info; kIOReturnNoDevice or kIOReturnNotResponding when the camera left
  // the bus while it opened; -2 when no usable interface was found.
  SInt32 (*PTP_OpenCamera)(PTPInfo* info);
  // Closes whatever PTP_OpenCamera opened.
  void (*PTP_CloseCamera)();
  // Starts an asynchronous read on the camera's interrupt pipe into
  // buffer_ptr; callback gets the buffer address as its reference value. -1
  // without an open camera.
  IOReturn (*ReadInterruptPTP_X)(void* buffer_ptr, UInt32 buffer_size, IOAsyncCallback1 callback);
};

// Installs the link whose entry points the watcher calls from now on; NULL
// puts the stand-in back. The entries must stay valid while installed; install
// while no device task runs.
void InstallPTPLink(const PTPLinkEntries* link);
// The installed link, or the stand-in.
const PTPLinkEntries& PTPLink();

}  // namespace camlink
