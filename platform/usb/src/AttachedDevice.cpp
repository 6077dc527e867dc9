/*
 * Runs the host's transfers against one plugged device: the bus answers standard control requests
 * itself, hands other control requests to the device's control and OUT data to dataOut, and serves
 * IN reads from per-endpoint queues the device fills with queueIn. Each transfer fixes its start
 * and deadline first, works under the device mutex except while device code runs, then blocks in
 * await until the answer is due, the deadline passes, or an abort, halt, retirement or unplug ends
 * it. Every state change goes through changed, which wakes only that endpoint's waiters. A
 * configuration change retires the old endpoint objects while their abort counts carry over by
 * address.
 */
#include "AttachedDevice.h"

#include <algorithm>

#include "DescriptorEncoding.h"
#include "StandardRequests.h"
#include "platform/WaitLimit.h"
#include "platform/mp/Termination.h"

namespace platform::usb {

namespace {

// `duration` after `start`, saturating at kForever.
clock::Nanoseconds after(clock::Nanoseconds start, clock::Nanoseconds duration) {
  // Comparing against kForever - start avoids overflowing the sum: with start 5 and duration
  // kForever - 3, the test holds and the result is kForever rather than a wrapped value.
  return duration >= clock::kForever - start ? clock::kForever : start + duration;
}

// Both count from the start of the transfer, before the device's own code
// runs: a test that sees the device called may move manual time at once.
clock::Nanoseconds deadlineOf(Timeouts timeouts, clock::Nanoseconds start) {
  // A time-out of 0 means no limit, and the earlier limit wins: noDataMs 100 and completionMs 0 at
  // start 1 s give a deadline of 1.1 s.
  auto limit = [start](std::uint32_t ms) {
    return ms == 0 ? clock::kForever : after(start, clock::Nanoseconds(ms) * clock::kNanosecondsPerMillisecond);
  };
  return std::min(limit(timeouts.noDataMs), limit(timeouts.completionMs));
}

// A noAnswer reply is never ready, so its transfer ends only by deadline, abort, termination or
// unplug.
clock::Nanoseconds answerTime(const Reply& reply, clock::Nanoseconds start) {
  return reply.response == Response::noAnswer ? clock::kForever : after(start, reply.delay);
}

Reply stallReply() { return Reply{Response::stall, 0, {}}; }
Reply ackReply(std::vector<std::uint8_t> data) { return Reply{Response::ack, 0, std::move(data)}; }

bool isIn(std::uint8_t address) { return (address & kEndpointDirectionIn) != 0; }

}  // namespace

// front() relies on the descriptor having at least one configuration; the control pipe's packet
// size comes from maxPacketSize0.
AttachedDevice::AttachedDevice(DeviceInfo info, std::shared_ptr<VirtualDevice> device)
    : info_(std::move(info)), device_(std::move(device)) {
  control_.descriptor = EndpointDescriptor{0, TransferType::control, info_.descriptor.maxPacketSize0, 0};
  selectConfiguration(info_.descriptor.configurations.front().value);
}

// The counter lets await tell a real change from a timed or spurious wake-up.
void AttachedDevice::changed(Endpoint& endpoint) {
  ++endpoint.changes;
  endpoint.wake->notifyAll();
}

std::shared_ptr<AttachedDevice::Endpoint> AttachedDevice::findEndpoint(std::uint8_t address) const {
  auto found = endpoints_.find(address);
  return found == endpoints_.end() ? nullptr : found->second;
}

// Old endpoints are retired and woken so transfers still holding them end as aborted; a value of 0
// or one matching no configuration leaves no data endpoints. Only alternate setting 0 of each
// interface contributes endpoints.
void AttachedDevice::selectConfiguration(std::uint8_t value) {
  // Abort counts carry over by address, so that marks taken before stay valid.
  std::map<std::uint8_t, AbortMark> aborts;
  for (auto& [address, endpoint] : endpoints_) {
    endpoint->retired = true;
    aborts[address] = endpoint->aborts;
    changed(*endpoint);
  }
  endpoints_.clear();
  configuration_ = value;
  for (const auto& configuration : info_.descriptor.configurations) {
    if (configuration.value != value) continue;
    for (const auto& interface : configuration.interfaces) {
      if (interface.alternateSetting != 0) continue;
      for (const auto& descriptor : interface.endpoints) {
        // Each endpoint's Monitor shares the device mutex, so the one lock the caller holds guards
        // every endpoint too.
        auto endpoint = std::make_shared<Endpoint>(Monitor::sharingMutexOf(*monitor_));
        endpoint->descriptor = descriptor;
        endpoint->aborts = aborts[descriptor.address];
        endpoints_[descriptor.address] = std::move(endpoint);
      }
    }
    break;
  }
}

// The checks run in a fixed order on every pass: a detached device wins over an abort, an abort or
// retirement over a halt, and readiness over the deadline, so an answer due exactly at the
// deadline still succeeds. readyAt is re-read each pass because an IN queue's head can change
// while waiting.
template <class ReadyAt>
TransferStatus AttachedDevice::await(std::unique_lock<std::mutex>& lock, const Endpoint& endpoint, AbortMark since,
                                     clock::Nanoseconds deadline, bool stallsWhenHalted, ReadyAt readyAt) {
  std::optional<mp::TerminationWakeup> wakeup;
  std::optional<mp::BlockedWait> blocked;
  for (;;) {
    if (!attached_) return TransferStatus::notResponding;
    if (endpoint.aborts != since || endpoint.retired || mp::currentTaskTerminationRequested())
      return TransferStatus::aborted;
    if (stallsWhenHalted && endpoint.halted) return TransferStatus::stalled;
    clock::Nanoseconds ready = readyAt();
    clock::Nanoseconds now = clock::now();
    if (ready <= now) return TransferStatus::ok;
    if (now >= deadline) return TransferStatus::timedOut;
    // The termination wake-up and blocked-wait state are made only once the loop actually has to
    // block, not for a transfer that is ready at once.
    if (!wakeup) {
      wakeup.emplace(endpoint.wake);
      blocked.emplace();
    }
    // The snapshot makes the predicate true only for a change made after this pass looked, so a
    // change missed between passes cannot be slept through.
    std::uint64_t seen = endpoint.changes;
    bool changed = endpoint.wake->waitUntil(
        lock, std::min(ready, deadline), [&] { return endpoint.changes != seen || mp::currentTaskTerminationRequested(); });
    // The thread's wait limit ended the wait early: the transfer times out.
    WaitLimit* limit = currentWaitLimit();
    // Otherwise an unchanged wake-up just loops, and the checks above decide between ok and
    // timedOut.
    if (!changed && clock::now() < std::min(ready, deadline) && limit && limit->cutShort()) {
      return TransferStatus::timedOut;
    }
  }
}

// The abort mark is taken before the device's code runs, so an abort issued while it runs still
// ends this transfer.
TransferResult AttachedDevice::control(const SetupPacket& setup, std::span<std::uint8_t> data, Timeouts timeouts) {
  const clock::Nanoseconds start = clock::now();
  clock::Nanoseconds deadline = deadlineOf(timeouts, start);
  // The host never sends or receives more than wLength: a 256-byte buffer with wLength 18 becomes
  // 18 bytes.
  data = data.first(std::min<std::size_t>(data.size(), setup.wLength));
  std::unique_lock lock(monitor_->mutex());
  if (!attached_) return {TransferStatus::noDevice, 0};
  AbortMark since = control_.aborts;
  if (mp::currentTaskTerminationRequested()) return {TransferStatus::aborted, 0};

  Reply reply;
  Notification notification;
  if (isStandardRequest(setup)) {
    reply = answerStandard(setup, notification);
  } else {
    // The device's code may call back into queueIn, halt or unplugSelf, which take this same
    // mutex.
    lock.unlock();
    std::span<const std::uint8_t> outData;
    if (!setup.isDeviceToHost()) outData = data;
    reply = device_->control(setup, outData);
    lock.lock();
  }
  // Notifications of standard requests are deferred to here so the device hears of them without
  // the lock held.
  if (notification) {
    lock.unlock();
    notification(*device_);
    lock.lock();
  }

  clock::Nanoseconds readyAt = answerTime(reply, start);
  TransferStatus status = await(lock, control_, since, deadline, false, [readyAt] { return readyAt; });
  if (status != TransferStatus::ok) return {status, 0};
  if (reply.response == Response::stall) return {TransferStatus::stalled, 0};
  // An OUT control transfer reports its whole data stage as sent.
  if (!setup.isDeviceToHost()) return {TransferStatus::ok, data.size()};
  std::size_t count = std::min(reply.data.size(), data.size());
  std::copy_n(reply.data.begin(), count, data.begin());
  return {TransferStatus::ok, count};
}

// A caller-supplied mark lets aborts issued before the transfer began still end it; without one,
// only later aborts count.
TransferResult AttachedDevice::transfer(std::uint8_t address, std::span<std::uint8_t> data, Timeouts timeouts,
                                        std::optional<AbortMark> since) {
  const clock::Nanoseconds start = clock::now();
  clock::Nanoseconds deadline = deadlineOf(timeouts, start);
  std::unique_lock lock(monitor_->mutex());
  if (!attached_) return {TransferStatus::noDevice, 0};
  std::shared_ptr<Endpoint> endpoint = findEndpoint(address);
  if (!endpoint || endpoint->descriptor.type == TransferType::isochronous) return {TransferStatus::badEndpoint, 0};
  AbortMark mark = since.value_or(endpoint->aborts);
  if (!isIn(address)) return writeOut(lock, *endpoint, mark, data, start, deadline);
  // The mark and the deadline are fixed first: an abort, the device leaving or
  // time passing while the device hears of the read still ends it.
  lock.unlock();
  device_->readStarted(address, data.size());
  lock.lock();
  return readIn(lock, *endpoint, mark, data, deadline);
}

TransferResult AttachedDevice::readIn(std::unique_lock<std::mutex>& lock, Endpoint& endpoint, AbortMark since,
                                      std::span<std::uint8_t> data, clock::Nanoseconds deadline) {
  // An empty queue is never ready; a halted endpoint stalls the read even while data waits.
  TransferStatus status = await(lock, endpoint, since, deadline, true, [&endpoint] {
    return endpoint.queue.empty() ? clock::kForever : endpoint.queue.front().visibleAt;
  });
  if (status != TransferStatus::ok) return {status, 0};
  return takeIn(endpoint, data);
}

// A read takes what it has room for. The rest of the device's transfer stays
// for the next read when the host asked for whole packets; otherwise the
// device overran a packet the host could not hold, and the rest is lost.
TransferResult AttachedDevice::takeIn(Endpoint& endpoint, std::span<std::uint8_t> data) {
  // Example with packets of 64 and 100 bytes queued: a read of 64 takes 64 and keeps offset 64,
  // and the next read of 64 takes the last 36 and pops the transfer. A read of 50 instead takes
  // 50, reports overrun and drops the other 50.
  QueuedTransfer& head = endpoint.queue.front();
  std::size_t remaining = head.data.size() - head.offset;
  std::size_t count = std::min(remaining, data.size());
  std::copy_n(head.data.begin() + std::ptrdiff_t(head.offset), count, data.begin());
  if (remaining <= data.size()) {
    endpoint.queue.pop_front();
    return {TransferStatus::ok, count};
  }
  if (data.size() % endpoint.descriptor.maxPacketSize == 0) {
    head.offset += count;
    return {TransferStatus::ok, count};
  }
  endpoint.queue.pop_front();
  return {TransferStatus::overrun, count};
}

// The device gets the data at once; only its answer waits for the reply's delay.
TransferResult AttachedDevice::writeOut(std::unique_lock<std::mutex>& lock, Endpoint& endpoint, AbortMark since,
                                        std::span<std::uint8_t> data, clock::Nanoseconds start,
                                        clock::Nanoseconds deadline) {
  if (endpoint.aborts != since || mp::currentTaskTerminationRequested()) return {TransferStatus::aborted, 0};
  if (endpoint.halted) return {TransferStatus::stalled, 0};
  lock.unlock();
  Reply reply = device_->dataOut(endpoint.descriptor.address, data);
  lock.lock();
  // A function stall on a data endpoint halts it until the host clears it.
  if (reply.response == Response::stall && !endpoint.retired) {
    endpoint.halted = true;
    changed(endpoint);
  }
  clock::Nanoseconds readyAt = answerTime(reply, start);
  TransferStatus status = await(lock, endpoint, since, deadline, false, [readyAt] { return readyAt; });
  if (status != TransferStatus::ok) return {status, 0};
  if (reply.response == Response::stall) return {TransferStatus::stalled, 0};
  return {TransferStatus::ok, data.size()};
}

// Any address whose number is 0, IN or OUT, aborts the control pipe; an unknown endpoint is
// ignored and the device is not told.
void AttachedDevice::abort(std::uint8_t address) {
  {
    std::lock_guard lock(monitor_->mutex());
    std::shared_ptr<Endpoint> endpoint = findEndpoint(address);
    Endpoint* aborted = (address & ~kEndpointDirectionIn) == 0 ? &control_ : endpoint.get();
    if (!aborted) return;
    ++aborted->aborts;
    changed(*aborted);
  }
  // The device hears of the abort after the lock is released, as with its other calls.
  device_->transfersAborted(address);
}

// An unknown endpoint gives mark 0.
AbortMark AttachedDevice::abortMark(std::uint8_t address) const {
  std::lock_guard lock(monitor_->mutex());
  if ((address & ~kEndpointDirectionIn) == 0) return control_.aborts;
  std::shared_ptr<Endpoint> endpoint = findEndpoint(address);
  return endpoint ? endpoint->aborts : 0;
}

bool AttachedDevice::queueIn(std::uint8_t address, InBytes data, clock::Nanoseconds delay) {
  std::lock_guard lock(monitor_->mutex());
  std::shared_ptr<Endpoint> endpoint = findEndpoint(address);
  if (!attached_ || !endpoint || !isIn(address)) return false;
  // Transfers reach the host in the order they were queued.
  clock::Nanoseconds visibleAt = clock::deadlineAfter(delay);
  if (!endpoint->queue.empty()) visibleAt = std::max(visibleAt, endpoint->queue.back().visibleAt);
  endpoint->queue.push_back(QueuedTransfer{std::move(data), 0, visibleAt});
  changed(*endpoint);
  return true;
}

// Waiters are not woken here; a read waiting on the dropped head wakes at that head's time, finds
// the queue empty and waits on.
void AttachedDevice::clearIn(std::uint8_t address) {
  std::lock_guard lock(monitor_->mutex());
  if (std::shared_ptr<Endpoint> endpoint = findEndpoint(address)) endpoint->queue.clear();
}

void AttachedDevice::halt(std::uint8_t address) {
  std::lock_guard lock(monitor_->mutex());
  if (std::shared_ptr<Endpoint> endpoint = findEndpoint(address)) {
    endpoint->halted = true;
    changed(*endpoint);
  }
}

// Running transfers see attached_ false and end as notResponding; later calls return noDevice at
// their first check.
void AttachedDevice::detach() {
  std::lock_guard lock(monitor_->mutex());
  attached_ = false;
  changed(control_);
  for (auto& [address, endpoint] : endpoints_) {
    endpoint->queue.clear();
    changed(*endpoint);
  }
}

// GET_STATUS to anything but an endpoint returns two zero bytes; to an endpoint, bit 0 is its
// halt, and wIndex's low byte is the endpoint address.
Reply AttachedDevice::answerStandard(const SetupPacket& setup, Notification& notification) {
  switch (setup.bRequest) {
    case kGetStatusRequest: {
      if (requestRecipient(setup) != kRecipientEndpoint) return ackReply({0, 0});
      std::shared_ptr<Endpoint> endpoint = findEndpoint(std::uint8_t(setup.wIndex));
      if (!endpoint) return stallReply();
      return ackReply({std::uint8_t(endpoint->halted ? 1 : 0), 0});
    }
    case kClearFeatureRequest:
      return answerFeature(setup, false, notification);
    case kSetFeatureRequest:
      return answerFeature(setup, true, notification);
    case kGetDescriptorRequest:
      return answerDescriptor(setup);
    case kGetConfigurationRequest:
      return ackReply({configuration_});
    case kSetConfigurationRequest:
      return answerSetConfiguration(setup, notification);
    default:
      return stallReply();
  }
}

// Only the endpoint-halt feature is served; anything else stalls. Setting a halt wakes that
// endpoint's reads so they stall, and the device is told only after the lock is released.
Reply AttachedDevice::answerFeature(const SetupPacket& setup, bool set, Notification& notification) {
  if (requestRecipient(setup) != kRecipientEndpoint || setup.wValue != kEndpointHaltFeature) return stallReply();
  std::uint8_t address = std::uint8_t(setup.wIndex);
  std::shared_ptr<Endpoint> endpoint = findEndpoint(address);
  if (!endpoint) return stallReply();
  endpoint->halted = set;
  changed(*endpoint);
  notification = [address, set](VirtualDevice& device) { device.endpointHaltChanged(address, set); };
  return ackReply({});
}

// The high byte of wValue is the descriptor type and the low byte the position in the
// configuration list, not the configuration value; any other type stalls.
Reply AttachedDevice::answerDescriptor(const SetupPacket& setup) const {
  std::uint8_t type = std::uint8_t(setup.wValue >> 8);
  std::size_t index = setup.wValue & 0xFF;
  const auto& configurations = info_.descriptor.configurations;
  if (type == kDeviceDescriptorType) return ackReply(encodeDeviceDescriptor(info_.descriptor));
  if (type == kConfigurationDescriptorType && index < configurations.size())
    return ackReply(encodeConfigurationDescriptor(configurations[index]));
  return stallReply();
}

// Value 0 is accepted and leaves the device with no data endpoints. Reselecting the current value
// still retires every endpoint, ending the transfers running on them.
Reply AttachedDevice::answerSetConfiguration(const SetupPacket& setup, Notification& notification) {
  std::uint8_t value = std::uint8_t(setup.wValue);
  const auto& configurations = info_.descriptor.configurations;
  bool known = value == 0 || std::any_of(configurations.begin(), configurations.end(),
                                         [value](const auto& configuration) { return configuration.value == value; });
  if (!known) return stallReply();
  selectConfiguration(value);
  notification = [value](VirtualDevice& device) { device.configurationSelected(value); };
  return ackReply({});
}

}  // namespace platform::usb
