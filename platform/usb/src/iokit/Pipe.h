// One pipe of an interface: its endpoint, the host side of a stall, and its
// asynchronous transfers, which run in order on a thread of the pipe's own
// (made at the first one) and complete through the run loop mailbox they were
// queued with.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <thread>

#include "IOKit/IOKitLib.h"
#include "RunLoopMailbox.h"
#include "platform/Monitor.h"
#include "platform/usb/Bus.h"

namespace platform::usb {

class Pipe {
 public:
  Pipe(std::shared_ptr<const DeviceInfo> device, const EndpointDescriptor& endpoint);
  // Waits for the queued transfers: abort the pipe first to end them quickly.
  ~Pipe();
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  const EndpointDescriptor& endpoint() const { return endpoint_; }
  bool isIn() const { return (endpoint_.address & kEndpointDirectionIn) != 0; }

  // A blocking transfer; a stall marks the host side stalled.
  IOReturn transfer(std::span<std::uint8_t> data, Timeouts timeouts, std::size_t& moved);

  struct AsyncRequest {
    std::span<std::uint8_t> data;  // the caller's buffer, valid until the completion
    IOAsyncCallback1 callback;
    void* refcon;
    std::shared_ptr<RunLoopMailbox> mailbox;
  };
  // Queues a transfer that an abort of the pipe from now on ends.
  void submit(AsyncRequest request);
  // Ends running transfers and those queued so far with kIOReturnAborted.
  void abort();

  bool hostStalled() const { return hostStalled_.load(std::memory_order_acquire); }
  // Clears the host side of a stall (and the data toggle of a real bus): the
  // pipe's transfers end aborted.
  void clearHostStall();

 private:
  struct Queued {
    AsyncRequest request;
    AbortMark since;
  };
  IOReturn run(std::span<std::uint8_t> data, Timeouts timeouts, std::optional<AbortMark> since, std::size_t& moved);
  void serve();

  const std::shared_ptr<const DeviceInfo> device_;
  const EndpointDescriptor endpoint_;
  std::atomic<bool> hostStalled_{false};

  Monitor monitor_;
  std::deque<Queued> queue_;  // guarded by monitor_
  bool stopping_ = false;     // guarded by monitor_
  std::thread worker_;        // made under monitor_ at the first submit
};

}  // namespace platform::usb
