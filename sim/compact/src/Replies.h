// The replies a camera sends on bulk in and on its interrupt endpoint.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "CommandTable.h"

namespace sim::compact {

// A reply as the host reads it from bulk in: its transfers in order.
struct BulkReply {
  enum class Shape : std::uint8_t {
    plain,   // header and reply message
    dataIn,  // a header whose Parameter counts the data, then the data (when there is any)
    answer,  // a header and a short payload (negotiation, data-out announcement)
  };
  Shape shape;
  std::vector<std::vector<std::uint8_t>> transfers;
  // A data-in reply's data, the last transfer (when there is any): queued as
  // it is, without a copy, unless a fault reshapes the reply.
  platform::usb::InBytes data;
};

// The reply to `command`: header (TotalLength = message size, Category
// `category`), then address, messageID, messageSize, echoBackConst (the
// command's refConst), errCode `status` and `results`.
BulkReply plainReply(std::uint16_t category, const CommandMessage& command, std::uint32_t status,
                     std::span<const std::uint8_t> results);
// The answer to a data-in command: a header announcing data.size() bytes,
// then the data as one transfer.
BulkReply dataInReply(platform::usb::InBytes data);
// A header with `parameter`, followed by `payload`.
BulkReply answerReply(std::uint16_t category, std::uint32_t parameter, std::span<const std::uint8_t> payload);

// A 64-byte interrupt record of event `messageId` carrying `data`; nothing
// when the data does not fit a record.
std::optional<std::vector<std::uint8_t>> interruptRecord(std::uint32_t messageId, std::span<const std::uint8_t> data);

}  // namespace sim::compact
