/*
 * Maps shared objects to caller-visible numbers with a reference count per number: add reuses an
 * object's existing number and counts one more reference, release drops the slot at zero, and both
 * maps change together under one mutex.
 */
#include "ObjectTable.h"

namespace platform::usb {

ObjectTable& ObjectTable::instance() {
  static ObjectTable table;
  return table;
}

io_object_t ObjectTable::add(const std::shared_ptr<IOObject>& object) {
  if (!object) return 0;
  std::lock_guard lock(mutex_);
  auto named = names_.find(object.get());
  if (named != names_.end()) {
    ++slots_[named->second].references;
    return named->second;
  }
  // Numbers start above the master port's and skip 0 if they ever wrap.
  if (next_ <= kMasterPortName) next_ = kMasterPortName + 1;
  io_object_t name = next_++;
  slots_[name] = Slot{object, 1};
  names_[object.get()] = name;
  return name;
}

std::shared_ptr<IOObject> ObjectTable::find(io_object_t name) const {
  std::lock_guard lock(mutex_);
  auto slot = slots_.find(name);
  return slot == slots_.end() ? nullptr : slot->second.object;
}

kern_return_t ObjectTable::retain(io_object_t name) {
  std::lock_guard lock(mutex_);
  auto slot = slots_.find(name);
  if (slot == slots_.end()) return KERN_INVALID_NAME;
  ++slot->second.references;
  return KERN_SUCCESS;
}

kern_return_t ObjectTable::release(io_object_t name) {
  std::shared_ptr<IOObject> last;  // freed after the lock: its destructor may call back
  std::lock_guard lock(mutex_);
  auto slot = slots_.find(name);
  if (slot == slots_.end()) return KERN_INVALID_NAME;
  // At zero both maps forget the object; the pointer moved into last dies after the lock guard,
  // because last is declared first.
  if (--slot->second.references == 0) {
    last = std::move(slot->second.object);
    names_.erase(last.get());
    slots_.erase(slot);
  }
  return KERN_SUCCESS;
}

void ObjectTable::clear() {
  // The old slots are swapped into a local declared before the lock, so their objects are
  // destroyed after the mutex is released.
  std::unordered_map<io_object_t, Slot> slots;
  std::lock_guard lock(mutex_);
  slots.swap(slots_);
  names_.clear();
}

}  // namespace platform::usb
