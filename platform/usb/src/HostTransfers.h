// The host layer's one way onto the bus: every transfer of the IOKit-shaped
// API runs through here, so that a recording sees it whatever backend runs.
#pragma once

#include <optional>
#include <span>

#include "platform/usb/Bus.h"

namespace platform::usb {

// `data` holds the data stage (wLength bytes at most are used).
TransferResult controlTransfer(const DeviceInfo& device, const SetupPacket& setup, std::span<std::uint8_t> data,
                               Timeouts timeouts);

TransferResult pipeTransfer(const DeviceInfo& device, const EndpointDescriptor& endpoint, std::span<std::uint8_t> data,
                            Timeouts timeouts, std::optional<AbortMark> since);

}  // namespace platform::usb
