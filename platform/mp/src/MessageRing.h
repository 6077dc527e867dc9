// The pending messages of a queue, oldest first, in a ring that grows by
// doubling and never shrinks, so that room once made serves later messages
// without allocating. Not thread-safe: its Queue guards it.
#pragma once

#include <cstddef>
#include <vector>

namespace platform::mp {

struct Message {
  void* param1;
  void* param2;
  void* param3;
};

class MessageRing {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

  // Appends at the end; false when the ring was full and could not grow.
  bool push(const Message& message);
  // Removes the oldest message. The ring must not be empty.
  Message pop();
  // Makes room for `count` messages in all; false when memory ran out.
  bool reserve(std::size_t count);

 private:
  // Moves the messages, in order, into `capacity` slots.
  bool regrow(std::size_t capacity);

  std::vector<Message> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace platform::mp
