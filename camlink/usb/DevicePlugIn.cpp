/*
 * Reaches a USB device interface from a service in two steps: create the device plug-in, then
 * query it, which always releases the plug-in.
 */
#include "usb/DevicePlugIn.h"

namespace camlink {

IOReturn createDevicePlugIn(io_service_t service, IOCFPlugInInterface*** plugIn) {
  SInt32 score = 0;
  IOReturn status =
      IOCreatePlugInInterfaceForService(service, kIOUSBDeviceUserClientTypeID, kIOCFPlugInInterfaceID, plugIn, &score);
  // A reported success with no plug-in becomes kIOReturnError, so callers may dereference *plugIn
  // on success.
  if (status == kIOReturnSuccess && !*plugIn) return kIOReturnError;
  return status;
}

IOUSBDeviceInterface** queryDeviceInterface(IOCFPlugInInterface** plugIn) {
  IOUSBDeviceInterface** dev = nullptr;
  HRESULT result =
      (*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(kIOUSBDeviceInterfaceID), reinterpret_cast<LPVOID*>(&dev));
  (*plugIn)->Release(plugIn);
  return result == S_OK ? dev : nullptr;
}

}  // namespace camlink
