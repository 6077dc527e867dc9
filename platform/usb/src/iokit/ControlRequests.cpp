/*
 * Runs an IOKit-style control request record on the bus. The record's setup fields become a
 * SetupPacket and pData with wLength becomes the data span. The transfer's byte count returns in
 * wLenDone and its status as an IOReturn.
 */
#include "ControlRequests.h"

#include <span>

#include "../HostTransfers.h"
#include "IOReturnOf.h"

namespace platform::usb {

template <class Request>
IOReturn runControlRequest(const DeviceInfo& device, Request& request, Timeouts timeouts) {
  if (request.wLength > 0 && !request.pData) return kIOReturnBadArgument;
  SetupPacket setup{request.bmRequestType, request.bRequest, request.wValue, request.wIndex, request.wLength};
  std::span<std::uint8_t> data(static_cast<std::uint8_t*>(request.pData), request.wLength);
  TransferResult result = controlTransfer(device, setup, data, timeouts);
  request.wLenDone = UInt32(result.bytes);
  return ioReturnOf(result.status);
}

// Both record types are instantiated here because the template is defined only in this file.
template IOReturn runControlRequest(const DeviceInfo&, IOUSBDevRequest&, Timeouts);
template IOReturn runControlRequest(const DeviceInfo&, IOUSBDevRequestTO&, Timeouts);

}  // namespace platform::usb
