// The virtual bus as a backend of the bus interface: the devices plugged in,
// their ports and addresses, and the one listener (the host layer).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "AttachedDevice.h"
#include "DeviceLink.h"
#include "platform/usb/Bus.h"

namespace platform::usb {

class VirtualBackend final : public Bus {
 public:
  static VirtualBackend& instance();

  static constexpr std::uint8_t kBusNumber = 1;

  // See VirtualBus.
  std::uint32_t plug(std::shared_ptr<VirtualDevice> device, const std::shared_ptr<DeviceLink>& link, unsigned port);
  bool unplug(DeviceLink& link);
  void unplugAll();
  std::size_t pluggedCount() const;

  void listen(BusListener* listener) override;
  TransferResult control(DeviceId device, const SetupPacket& setup, std::span<std::uint8_t> data,
                         Timeouts timeouts) override;
  TransferResult transfer(DeviceId device, std::uint8_t endpoint, std::span<std::uint8_t> data, Timeouts timeouts,
                          std::optional<AbortMark> since) override;
  void abort(DeviceId device, std::uint8_t endpoint) override;
  AbortMark abortMark(DeviceId device, std::uint8_t endpoint) override;

 private:
  struct Plugged {
    std::shared_ptr<AttachedDevice> device;
    std::shared_ptr<DeviceLink> link;
    unsigned port = 0;
  };

  VirtualBackend() = default;
  std::shared_ptr<AttachedDevice> find(DeviceId id) const;
  unsigned freePort(unsigned wanted) const;
  std::uint8_t freeAddress() const;

  // Held across a plug or unplug and its report to the listener, so that
  // events reach the listener in the order they happened.
  std::mutex eventMutex_;
  BusListener* listener_ = nullptr;  // guarded by eventMutex_

  mutable std::mutex stateMutex_;
  std::vector<Plugged> plugged_;  // in arrival order
  DeviceId nextId_ = 1;
  // Moves, under stateMutex_, with every change of plugged_: a look-up made
  // while it stood still is still right, so transfers need not take the mutex.
  std::atomic<std::uint64_t> generation_{0};
};

}  // namespace platform::usb
