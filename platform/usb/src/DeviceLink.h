// The link from a VirtualDevice to its place on the bus. The device holds it
// for its whole life; the bus fills it while the device is plugged.
#pragma once

#include <memory>
#include <mutex>

namespace platform::usb {

class AttachedDevice;

class DeviceLink {
 public:
  // The device's place on the bus, or nullptr while it is not plugged.
  std::shared_ptr<AttachedDevice> attached() const {
    std::lock_guard lock(mutex_);
    return attached_.lock();
  }
  void attach(const std::shared_ptr<AttachedDevice>& attached) {
    std::lock_guard lock(mutex_);
    attached_ = attached;
  }
  void detach() {
    std::lock_guard lock(mutex_);
    attached_.reset();
  }

 private:
  mutable std::mutex mutex_;
  // Weak: the bus owns the attachment, and the attachment owns the device.
  std::weak_ptr<AttachedDevice> attached_;
};

}  // namespace platform::usb
