// A control request record of the API run on the bus: shared by the device's
// DeviceRequest and the interface's ControlRequest.
#pragma once

#include "IOKit/usb/USB.h"
#include "platform/usb/Bus.h"

namespace platform::usb {

// The time-outs of requests that take none.
constexpr Timeouts kDefaultControlTimeouts{kUSBDefaultControlNoDataTimeoutMS, kUSBDefaultControlCompletionTimeoutMS};

// Checks the record (pData must hold wLength bytes when wLength > 0), runs the
// request with the given time-outs and stores the bytes moved in wLenDone.
template <class Request>
IOReturn runControlRequest(const DeviceInfo& device, Request& request, Timeouts timeouts);

}  // namespace platform::usb
