// Who has a device or interface open: one client at a time.
#pragma once

#include <mutex>

namespace platform::usb {

class ExclusiveOpen {
 public:
  // False when any client, `client` included, has it open already.
  bool open(const void* client) {
    std::lock_guard lock(mutex_);
    if (owner_) return false;
    owner_ = client;
    return true;
  }
  // False when `client` did not have it open.
  bool close(const void* client) {
    std::lock_guard lock(mutex_);
    if (owner_ != client) return false;
    owner_ = nullptr;
    return true;
  }
  bool isOpenBy(const void* client) const {
    std::lock_guard lock(mutex_);
    return owner_ == client;
  }

 private:
  mutable std::mutex mutex_;
  const void* owner_ = nullptr;
};

}  // namespace platform::usb
