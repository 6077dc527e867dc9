// Bus outcomes as the IOKit-shaped API reports them.
#pragma once

#include "IOKit/usb/USB.h"
#include "platform/usb/Bus.h"

namespace platform::usb {

// Maps each bus status to an IOReturn, using USB-specific codes for stalls, time-outs and unknown
// endpoints.
constexpr IOReturn ioReturnOf(TransferStatus status) {
  switch (status) {
    case TransferStatus::ok:
      return kIOReturnSuccess;
    case TransferStatus::stalled:
      return kIOUSBPipeStalled;
    case TransferStatus::timedOut:
      return kIOUSBTransactionTimeout;
    case TransferStatus::aborted:
      return kIOReturnAborted;
    case TransferStatus::notResponding:
      return kIOReturnNotResponding;
    case TransferStatus::noDevice:
      return kIOReturnNoDevice;
    case TransferStatus::overrun:
      return kIOReturnOverrun;
    case TransferStatus::badEndpoint:
      return kIOUSBEndpointNotFound;
  }
  // Reached only for a value outside the enumerators, which reports a generic error.
  return kIOReturnError;
}

}  // namespace platform::usb
