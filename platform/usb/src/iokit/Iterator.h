// Iterators of the IOKit-shaped API: a fixed list of objects, or (see
// MatchingNotification) the services a notification reports.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "IOObject.h"

namespace platform::usb {

class Iterator : public IOObject {
 public:
  // The next object, or nullptr at the end.
  virtual std::shared_ptr<IOObject> next() = 0;
  virtual void reset() = 0;
};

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
