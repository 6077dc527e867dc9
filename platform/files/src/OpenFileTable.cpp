/*
 * Keeps the process's open files in one mutex-guarded table of shared pointers, each reached by a
 * reference number one above its slot index. add reuses the lowest empty slot before growing the
 * vector, and remove empties a slot without shrinking it, so other files keep their numbers. find
 * hands out a shared copy that stays usable after a later remove.
 */
#include "platform/files/OpenFileTable.h"

#include <algorithm>

#include "MacErrors.h"

namespace platform::files {

OpenFileTable& OpenFileTable::instance() {
  static OpenFileTable table;
  return table;
}

OSErr OpenFileTable::add(std::shared_ptr<OpenFile> file, SInt16& refNum) {
  std::lock_guard guard(mutex_);
  std::size_t slot = 0;
  while (slot < slots_.size() && slots_[slot]) ++slot;
  if (slot == kMaxOpenFiles) return tmfoErr;
  if (slot == slots_.size()) slots_.emplace_back();
  slots_[slot] = std::move(file);
  refNum = SInt16(slot + 1);
  return noErr;
}

std::shared_ptr<OpenFile> OpenFileTable::find(SInt16 refNum) const {
  std::lock_guard guard(mutex_);
  if (refNum < 1 || std::size_t(refNum) > slots_.size()) return nullptr;
  return slots_[refNum - 1];
}

std::shared_ptr<OpenFile> OpenFileTable::remove(SInt16 refNum) {
  std::lock_guard guard(mutex_);
  if (refNum < 1 || std::size_t(refNum) > slots_.size()) return nullptr;
  return std::move(slots_[refNum - 1]);
}

void OpenFileTable::clear() {
  // The descriptors close after the lock is released, when `closing` goes.
  std::vector<std::shared_ptr<OpenFile>> closing;
  {
    std::lock_guard guard(mutex_);
    closing.swap(slots_);
  }
}

std::size_t OpenFileTable::openCount() const {
  std::lock_guard guard(mutex_);
  return std::size_t(std::count_if(slots_.begin(), slots_.end(), [](const auto& slot) { return slot != nullptr; }));
}

}  // namespace platform::files
