// The camera's bulk-in side. Transfers go to the bus in order; the pipe
// follows what each host read takes (the bus tells the camera of every read
// before it takes anything), so that the zero-length packet owed after a
// data phase of whole packets is sent only when the read that ended the data
// had no room to spare, and whatever follows the data waits until then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/Clock.h"
#include "sim/common/CameraLink.h"

namespace sim::ptp {

struct InTransfer {
  std::vector<std::uint8_t> bytes;
  platform::clock::Nanoseconds delay = 0;
  bool zeroLengthPacketAfter = false;
  bool unplugWhenReadOn = false;  // leave the bus at the host's next read after this one
  bool stallInstead = false;      // halt bulk in rather than send
};

class InPipe {
 public:
  InPipe(std::uint8_t endpoint, std::size_t packetBytes) : endpoint_(endpoint), packetBytes_(packetBytes) {}

  void send(std::vector<InTransfer> transfers, sim::common::CameraLink& link);
  // A host read of `length` bytes starts. True when the camera is to leave
  // the bus now (the caller does so outside its lock).
  bool readStarted(std::size_t length, sim::common::CameraLink& link);
  // A command came: a read started before it has ended (time-out) without
  // taking anything.
  void forgetWaitingRead() { waitingRead_.reset(); }
  // Drops everything queued and owed (cancel, reset).
  void clear(sim::common::CameraLink& link);
  // Forgets everything after the camera left the bus.
  void forget();
  // Bulk in was halted instead of sending, until the host clears the halt.
  bool halted() const { return halted_; }
  void haltCleared() { halted_ = false; }

 private:
  struct Queued {
    std::size_t remaining = 0;
    bool zeroLengthPacketAfter = false;
    bool unplugWhenReadOn = false;
  };
  void pump(sim::common::CameraLink& link);
  void take(std::size_t length, sim::common::CameraLink& link);

  std::uint8_t endpoint_;
  std::size_t packetBytes_;
  std::deque<InTransfer> waiting_;  // not yet on the bus
  std::deque<Queued> onBus_;        // on the bus, as far as the host has not taken them
  bool held_ = false;               // a zero-length packet is owed for the data on the bus
  bool unplugAtNextRead_ = false;
  bool halted_ = false;
  std::optional<std::size_t> waitingRead_;  // a read that started on an empty pipe
};

}  // namespace sim::ptp
