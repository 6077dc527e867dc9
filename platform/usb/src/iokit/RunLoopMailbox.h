// Hands tasks from any thread to the run loop that its source was added to:
// how notifications and asynchronous completions reach the caller's thread.
//
// The mailbox makes a version-0 run-loop source. post() queues a task and
// signals the source; the loop that holds the source runs the queued tasks on
// its thread, in order. Tasks posted before the source is on a loop wait for
// it. The source lives as long as a loop holds it, so tasks still arrive after
// the mailbox itself is gone, unless it was closed.
#pragma once

#include <functional>

#include "CoreFoundation/CFRunLoop.h"

namespace platform::usb {

class RunLoopMailbox {
 public:
  RunLoopMailbox();
  ~RunLoopMailbox();
  RunLoopMailbox(const RunLoopMailbox&) = delete;
  RunLoopMailbox& operator=(const RunLoopMailbox&) = delete;

  // Owned by the mailbox (callers that keep it longer retain it).
  CFRunLoopSourceRef source() const { return source_; }
  // Any thread.
  void post(std::function<void()> task);
  // Takes the source off its loops and drops every queued and later task.
  void close();

 private:
  struct Inbox;
  Inbox* inbox_;  // shared with the source, which keeps it through its context
  CFRunLoopSourceRef source_;
};

}  // namespace platform::usb
