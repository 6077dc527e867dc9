// The faults a test has asked the camera to commit. Guarded by the camera's
// state mutex.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/Clock.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/ReplyFault.h"

namespace sim::compact {

class FaultPlan {
 public:
  void refuseWakeUp(std::uint8_t answer) { wakeUpRefusal_ = answer; }
  void delayWakeUp(platform::clock::Nanoseconds duration) { wakeUpReadyAt_ = platform::clock::deadlineAfter(duration); }
  // The answer a wake-up gets instead of the camera's own: the refusal, or
  // "still starting" until the delay has passed.
  std::optional<std::uint8_t> wakeUpOverride() const;

  void failControlRequests(unsigned count, platform::usb::Response failure) {
    failingControlRequests_ = count;
    controlFailure_ = failure;
  }
  // How the next control request fails, when it is one of those to fail.
  std::optional<platform::usb::Response> takeControlFailure();

  void addReplyFault(const ReplyFault& fault) { replyFaults_.push_back(fault); }
  std::optional<ReplyFault> takeReplyFault();

  void clear() { *this = FaultPlan(); }

 private:
  std::optional<std::uint8_t> wakeUpRefusal_;
  platform::clock::Nanoseconds wakeUpReadyAt_ = 0;
  unsigned failingControlRequests_ = 0;
  platform::usb::Response controlFailure_ = platform::usb::Response::stall;
  std::deque<ReplyFault> replyFaults_;
};

}  // namespace sim::compact
