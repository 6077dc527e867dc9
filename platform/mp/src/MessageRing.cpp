/*
 * Keeps messages in a vector used as a ring. push writes at (head+count) modulo capacity, pop
 * reads at head, and regrow copies the messages oldest first into a new vector starting at 0.
 */
#include "MessageRing.h"

#include <algorithm>
#include <new>

namespace platform::mp {
namespace {

constexpr std::size_t kFirstCapacityMessages = 16;

}  // namespace

bool MessageRing::push(const Message& message) {
  // A full ring doubles, with 16 slots the first time: 16 becomes 32.
  if (count_ == slots_.size() && !regrow(std::max(kFirstCapacityMessages, 2 * slots_.size()))) return false;
  slots_[(head_ + count_) % slots_.size()] = message;
  ++count_;
  return true;
}

Message MessageRing::pop() {
  Message message = slots_[head_];
  head_ = (head_ + 1) % slots_.size();
  --count_;
  return message;
}

// Asking for fewer slots than exist changes nothing.
bool MessageRing::reserve(std::size_t count) { return count <= slots_.size() || regrow(count); }

bool MessageRing::regrow(std::size_t capacity) {
  try {
    std::vector<Message> slots(capacity);
    for (std::size_t i = 0; i < count_; ++i) slots[i] = slots_[(head_ + i) % slots_.size()];
    slots_.swap(slots);
    head_ = 0;
    return true;
  } catch (const std::bad_alloc&) {
    // On failure the old slots, head and count are left as they were.
    return false;
  }
}

}  // namespace platform::mp
