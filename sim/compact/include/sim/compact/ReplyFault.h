// One-shot faults of the camera's bulk-in replies, for tests. Every reply the
// camera sends the host on bulk in (to a command, a data-out frame, a
// data-out announcement or the negotiation) takes the oldest queued fault.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Clock.h"

namespace sim::compact {

struct ReplyFault {
  enum class Kind : std::uint8_t {
    withhold,        // the command is carried out but no reply is sent: the host times out
    truncate,        // only the first `bytes` bytes of the reply are sent
    pad,             // `bytes` filler bytes follow the reply in its last transfer
    misstateLength,  // the header states `bytes`: the data count of a data-in reply,
                     // else TotalLength (and messageSize of a plain reply)
    delay,           // the reply reaches the host `delay` later, on the platform clock
    unplug,          // the first `bytes` bytes are sent, then the camera leaves the bus
    padAndFollow,    // the reply is padded to `bytes` bytes, the length it states covering
                     // the filler, and `next` follows it in the same transfer
    zeroLength,      // a zero-length transfer comes after the first `bytes` bytes of the
                     // reply: the host's read that meets it gets no bytes
    misstateResult,  // result word `bytes` (0 the first after errCode) of a plain reply
                     // states `value`
    unplugOnRead,    // the reply is sent whole; the camera leaves the bus as the host starts
                     // a bulk-in read once its reads since the reply have asked for `bytes`
    misstateStatus,  // the errCode of a plain reply states `value`
  };

  static ReplyFault withheld() { return {Kind::withhold, 0, 0, {}}; }
  static ReplyFault truncatedTo(std::uint32_t bytes) { return {Kind::truncate, bytes, 0, {}}; }
  static ReplyFault paddedBy(std::uint32_t bytes) { return {Kind::pad, bytes, 0, {}}; }
  static ReplyFault lengthStatedAs(std::uint32_t length) { return {Kind::misstateLength, length, 0, {}}; }
  static ReplyFault delayedBy(platform::clock::Nanoseconds delay) { return {Kind::delay, 0, delay, {}}; }
  static ReplyFault unplugAfter(std::uint32_t bytes) { return {Kind::unplug, bytes, 0, {}}; }
  // A camera that pads its replies to the read the host asks for and sends
  // another reply (or any bytes) behind one in the same transfer.
  static ReplyFault paddedToThenFollowedBy(std::uint32_t length, std::vector<std::uint8_t> next) {
    return {Kind::padAndFollow, length, 0, std::move(next)};
  }
  static ReplyFault zeroLengthAfter(std::uint32_t bytes) { return {Kind::zeroLength, bytes, 0, {}}; }
  // A camera that leaves in the middle of a data stream, between two of the
  // host's reads.
  static ReplyFault unplugOnReadAfter(std::uint32_t bytes) { return {Kind::unplugOnRead, bytes, 0, {}}; }
  static ReplyFault resultStatedAs(std::uint32_t word, std::uint32_t value) {
    return {Kind::misstateResult, word, 0, {}, value};
  }
  static ReplyFault statusStatedAs(std::uint32_t value) { return {Kind::misstateStatus, 0, 0, {}, value}; }

  Kind kind = Kind::withhold;
  std::uint32_t bytes = 0;
  platform::clock::Nanoseconds delay = 0;
  std::vector<std::uint8_t> next;  // padAndFollow only
  std::uint32_t value = 0;         // misstateResult and misstateStatus only
};

}  // namespace sim::compact
