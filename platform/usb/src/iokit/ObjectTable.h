// The numbers by which callers name IOObjects, with a reference count per
// number: an object keeps one number while the caller holds references to it;
// when the last one is released, the number is retired and never reused.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "IOKit/IOKitLib.h"
#include "IOObject.h"
#include "MasterPort.h"

namespace platform::usb {

class ObjectTable {
 public:
  static ObjectTable& instance();

  // The object's number with one more reference for the caller; 0 for nullptr.
  io_object_t add(const std::shared_ptr<IOObject>& object);
  std::shared_ptr<IOObject> find(io_object_t name) const;
  template <class T>
  std::shared_ptr<T> findAs(io_object_t name) const {
    return std::dynamic_pointer_cast<T>(find(name));
  }
  kern_return_t retain(io_object_t name);
  kern_return_t release(io_object_t name);
  // Forgets every number (between tests).
  void clear();

 private:
  struct Slot {
    std::shared_ptr<IOObject> object;
    std::uint32_t references = 0;
  };

  mutable std::mutex mutex_;
  std::unordered_map<io_object_t, Slot> slots_;
  std::unordered_map<const IOObject*, io_object_t> names_;
  io_object_t next_ = kMasterPortName + 1;
};

}  // namespace platform::usb
