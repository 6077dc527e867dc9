// An iterator over a list of objects fixed when it is made (matching
// services, registry entries, a device's interfaces). Any thread.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "Iterator.h"

namespace platform::usb {

class ListIterator final : public Iterator {
 public:
  explicit ListIterator(std::vector<std::shared_ptr<IOObject>> objects) : objects_(std::move(objects)) {}

  std::shared_ptr<IOObject> next() override {
    std::lock_guard lock(mutex_);
    return position_ < objects_.size() ? objects_[position_++] : nullptr;
  }
  void reset() override {
    std::lock_guard lock(mutex_);
    position_ = 0;
  }

 private:
  const std::vector<std::shared_ptr<IOObject>> objects_;
  std::mutex mutex_;
  std::size_t position_ = 0;  // guarded by mutex_
};

}  // namespace platform::usb
