// One device while it is plugged into the virtual bus: its endpoints (IN
// queues, halts, aborts) and the transfers the host runs on them.
//
// All state is guarded by one mutex, that of the device's Monitor. Each
// endpoint has a Monitor of its own on that mutex, on which its blocked
// transfers wait with their deadlines on the platform clock: a change to one
// endpoint (data queued, an abort, a halt) wakes only that endpoint's
// transfers. The device's own code (control, dataOut and the notifications)
// always runs with the mutex released.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Monitor.h"
#include "platform/usb/Bus.h"
#include "platform/usb/VirtualDevice.h"

namespace platform::usb {

class AttachedDevice {
 public:
  // Starts in the device's first configuration, as a host leaves a device it
  // has enumerated. `info.descriptor` must be encodable.
  AttachedDevice(DeviceInfo info, std::shared_ptr<VirtualDevice> device);

  const DeviceInfo& info() const { return info_; }
  VirtualDevice& device() const { return *device_; }

  // Host side; see Bus.
  TransferResult control(const SetupPacket& setup, std::span<std::uint8_t> data, Timeouts timeouts);
  TransferResult transfer(std::uint8_t endpoint, std::span<std::uint8_t> data, Timeouts timeouts,
                          std::optional<AbortMark> since);
  void abort(std::uint8_t endpoint);
  AbortMark abortMark(std::uint8_t endpoint) const;

  // Device side; see VirtualDevice.
  bool queueIn(std::uint8_t endpoint, InBytes data, clock::Nanoseconds delay);
  void clearIn(std::uint8_t endpoint);
  void halt(std::uint8_t endpoint);

  // The device left the bus: running transfers end with notResponding, later
  // ones with noDevice, and queued IN data is dropped.
  void detach();

 private:
  struct QueuedTransfer {
    InBytes data;
    std::size_t offset = 0;  // bytes already taken by the host
    clock::Nanoseconds visibleAt = 0;
  };
  struct Endpoint {
    explicit Endpoint(std::shared_ptr<Monitor> wake) : wake(std::move(wake)) {}

    // Shared so that a terminating task's wake-up may outlive a wait.
    const std::shared_ptr<Monitor> wake;
    std::uint64_t changes = 0;  // moves on every change a waiter may care about
    EndpointDescriptor descriptor;
    std::deque<QueuedTransfer> queue;  // IN endpoints only
    bool halted = false;
    bool retired = false;  // dropped by a change of configuration
    AbortMark aborts = 0;  // abort() count; a transfer ends when it moves past its mark
  };
  using Notification = std::function<void(VirtualDevice&)>;

  std::shared_ptr<Endpoint> findEndpoint(std::uint8_t address) const;
  void selectConfiguration(std::uint8_t value);
  // Wakes the transfers waiting on `endpoint` to look again.
  static void changed(Endpoint& endpoint);

  Reply answerStandard(const SetupPacket& setup, Notification& notification);
  Reply answerFeature(const SetupPacket& setup, bool set, Notification& notification);
  Reply answerDescriptor(const SetupPacket& setup) const;
  Reply answerSetConfiguration(const SetupPacket& setup, Notification& notification);

  TransferResult readIn(std::unique_lock<std::mutex>& lock, Endpoint& endpoint, AbortMark since,
                        std::span<std::uint8_t> data, clock::Nanoseconds deadline);
  // `start`: when the transfer began, which the device's answer delay counts from.
  TransferResult writeOut(std::unique_lock<std::mutex>& lock, Endpoint& endpoint, AbortMark since,
                          std::span<std::uint8_t> data, clock::Nanoseconds start, clock::Nanoseconds deadline);
  static TransferResult takeIn(Endpoint& endpoint, std::span<std::uint8_t> data);

  // Waits until the device's answer is due at `readyAt()` (a platform time,
  // re-read on every wake). Ends early when the device leaves, the endpoint is
  // aborted since `since` or retired, halted (with stallsWhenHalted), the
  // calling task is asked to terminate, or the deadline passes.
  template <class ReadyAt>
  TransferStatus await(std::unique_lock<std::mutex>& lock, const Endpoint& endpoint, AbortMark since,
                       clock::Nanoseconds deadline, bool stallsWhenHalted, ReadyAt readyAt);

  const DeviceInfo info_;
  const std::shared_ptr<VirtualDevice> device_;

  // Its mutex guards all below; control transfers wait on it.
  const std::shared_ptr<Monitor> monitor_ = std::make_shared<Monitor>();
  bool attached_ = true;
  std::uint8_t configuration_ = 0;
  Endpoint control_{monitor_};
  // Data endpoints of the selected configuration, by address. Shared so that
  // a transfer keeps its endpoint while a new configuration replaces it.
  std::map<std::uint8_t, std::shared_ptr<Endpoint>> endpoints_;
};

}  // namespace platform::usb
