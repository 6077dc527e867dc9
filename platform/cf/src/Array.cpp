/*
 * Holds element pointers in a vector and routes each through the optional callbacks: append
 * retains on the way in; removeAt, removeAll and the destructor release on the way out; exchange
 * only swaps slots.
 */
#include "Array.h"

#include <utility>

namespace platform::cf {

Array::Array(CFAllocatorRef allocator, const CFArrayCallBacks* callBacks)
    : Object(allocator), callBacks_(callBacks ? *callBacks : CFArrayCallBacks{}) {}

Array::~Array() { removeAll(); }

void Array::append(const void* value) {
  values_.push_back(callBacks_.retain ? callBacks_.retain(allocator(), value) : value);
}

void Array::removeAt(CFIndex idx) {
  // No bounds check here: callers test holds(idx) first.
  const auto position = values_.begin() + idx;
  const void* value = *position;
  values_.erase(position);
  releaseValue(value);
}

void Array::removeAll() {
  // Emptied before the callbacks run, so a callback never sees a freed value.
  std::vector<const void*> removed;
  removed.swap(values_);
  for (const void* value : removed) releaseValue(value);
}

void Array::exchange(CFIndex idx1, CFIndex idx2) {
  std::swap(values_[static_cast<std::size_t>(idx1)], values_[static_cast<std::size_t>(idx2)]);
}

void Array::releaseValue(const void* value) const {
  if (callBacks_.release) callBacks_.release(allocator(), value);
}

}  // namespace platform::cf
