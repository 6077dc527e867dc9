// Reaching a USB device service's device interface, as the watcher and the
// connected-camera list both do.
#pragma once

#include "IOKit/usb/IOUSBLib.h"

namespace camlink {

// The USB device plug-in of a service (the service is not released): 0 and
// *plugIn, or the failure (kIOReturnUnsupported for a service that is not a
// USB device).
IOReturn createDevicePlugIn(io_service_t service, IOCFPlugInInterface*** plugIn);
// The device interface of plugIn, which is released; NULL on failure.
IOUSBDeviceInterface** queryDeviceInterface(IOCFPlugInInterface** plugIn);

}  // namespace camlink
