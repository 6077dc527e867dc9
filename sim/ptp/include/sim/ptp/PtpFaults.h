// One-shot faults of the emulated PTP camera's bulk-in containers. A fault
// waits for the next transaction it matches (any operation, or one code) and
// bends that transaction's data or response container once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Clock.h"

namespace sim::ptp {

enum class FaultTarget : std::uint8_t { data, response };

struct ContainerFault {
  std::uint16_t operation = 0;  // 0: the next transaction of any operation
  FaultTarget target = FaultTarget::response;

  bool withheld = false;                         // the container is never sent
  bool stall = false;                            // bulk in halts instead of sending it
  std::optional<std::size_t> truncatedTo;        // only the first n bytes go (stated length kept)
  std::optional<std::uint32_t> lengthStatedAs;   // containerLen says this
  std::optional<std::uint32_t> transactionIdAs;  // the container names this transaction
  std::optional<std::uint16_t> codeAs;           // response: this response code
  std::vector<std::pair<std::size_t, std::uint32_t>>
      payloadWords;                        // data: u32 at payload offset, or response parameter index
  std::size_t paddedBy = 0;                // data: extra 0xEE bytes beyond the stated length
  bool staleResponseFirst = false;         // a response of the previous transaction goes first
  bool noZeroLengthPacket = false;         // data: no zero-length packet after a whole number of packets
  platform::clock::Nanoseconds delay = 0;  // sent this late
  std::optional<std::size_t> unplugAfter;  // n bytes go, then the camera leaves as the host reads on

  // Builders.
  static ContainerFault onData(std::uint16_t operation = 0) {
    ContainerFault fault;
    fault.operation = operation;
    fault.target = FaultTarget::data;
    return fault;
  }
  static ContainerFault onResponse(std::uint16_t operation = 0) {
    ContainerFault fault;
    fault.operation = operation;
    fault.target = FaultTarget::response;
    return fault;
  }
};

}  // namespace sim::ptp
