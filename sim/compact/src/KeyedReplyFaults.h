// The faults a test has asked of the replies to calls of one code (a
// release-control code, a command's message ID): the reply to the next call
// of that code takes its fault first, so a test can have the camera fail,
// leave the bus or fall silent at one step (the capture, the end of release
// control, the listing of the cards) however many exchanges came before.
// Part of the camera's state, guarded by its state mutex.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "sim/compact/ReplyFault.h"

namespace sim::compact {

class KeyedReplyFaults {
 public:
  void add(std::uint32_t code, const ReplyFault& fault) { waiting_.insert_or_assign(code, fault); }
  // A call of `code` is answered next: its reply is to take the fault that
  // waits for the code.
  void answering(std::uint32_t code) {
    auto found = waiting_.find(code);
    if (found == waiting_.end()) return;
    due_ = found->second;
    waiting_.erase(found);
  }
  // The fault of the reply about to be sent, taken.
  std::optional<ReplyFault> takeDue() {
    std::optional<ReplyFault> due = due_;
    due_.reset();
    return due;
  }

 private:
  std::map<std::uint32_t, ReplyFault> waiting_;
  std::optional<ReplyFault> due_;
};

}  // namespace sim::compact
