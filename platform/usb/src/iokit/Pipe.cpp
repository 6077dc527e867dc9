/*
 * Runs one pipe's transfers on the bus: transfer blocks the caller, while submit queues requests
 * for a worker thread that serve drains in order, posting each completion to the request's
 * mailbox. Both paths go through run, which records a stall for hostStalled.
 */
#include "Pipe.h"

#include <cstdint>

#include "../HostTransfers.h"
#include "IOReturnOf.h"

namespace platform::usb {

Pipe::Pipe(std::shared_ptr<const DeviceInfo> device, const EndpointDescriptor& endpoint)
    : device_(std::move(device)), endpoint_(endpoint) {}

Pipe::~Pipe() {
  {
    std::lock_guard lock(monitor_.mutex());
    // stopping_ is set under the lock so a worker cannot miss the notification; serve returns only
    // on an empty queue, so join waits until every queued transfer has run.
    stopping_ = true;
  }
  monitor_.notifyAll();
  if (worker_.joinable()) worker_.join();
}

IOReturn Pipe::run(std::span<std::uint8_t> data, Timeouts timeouts, std::optional<AbortMark> since,
                   std::size_t& moved) {
  TransferResult result = pipeTransfer(*device_, endpoint_, data, timeouts, since);
  if (result.status == TransferStatus::stalled) hostStalled_.store(true, std::memory_order_release);
  moved = result.bytes;
  return ioReturnOf(result.status);
}

IOReturn Pipe::transfer(std::span<std::uint8_t> data, Timeouts timeouts, std::size_t& moved) {
  return run(data, timeouts, std::nullopt, moved);
}

void Pipe::submit(AsyncRequest request) {
  AbortMark since = activeBus().abortMark(device_->id, endpoint_.address);
  std::lock_guard lock(monitor_.mutex());
  queue_.push_back(Queued{std::move(request), since});
  if (!worker_.joinable()) worker_ = std::thread([this] { serve(); });
  monitor_.notifyAll();
}

void Pipe::serve() {
  for (;;) {
    Queued next;
    {
      std::unique_lock lock(monitor_.mutex());
      monitor_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    std::size_t moved = 0;
    // Queued transfers run with default Timeouts and the mark taken at submit; one without a
    // callback still runs, unreported.
    IOReturn result = run(next.request.data, Timeouts{}, next.since, moved);
    if (!next.request.callback) continue;
    next.request.mailbox->post([callback = next.request.callback, refcon = next.request.refcon, result, moved] {
      // The byte count travels in the pointer-sized argument of IOAsyncCallback1.
      callback(refcon, result, reinterpret_cast<void*>(std::uintptr_t(moved)));
    });
  }
}

void Pipe::abort() { activeBus().abort(device_->id, endpoint_.address); }

void Pipe::clearHostStall() {
  hostStalled_.store(false, std::memory_order_release);
  abort();
}

}  // namespace platform::usb
