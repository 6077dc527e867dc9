/*
 * Implements the shared object base: a reference count that constant objects skip, an allocator
 * retained for the object's life, and an identity hash. The count starts at one and release frees
 * the object when the last reference goes. retainIfAlive lets a registry that does not own an
 * object take a reference only while the count is still above zero, so it never revives an object
 * being freed.
 */
#include "Object.h"

#include <cstdint>
#include <limits>

#include "CoreFoundation/CFAllocator.h"

namespace platform::cf {

namespace {
// What CFGetRetainCount reports for objects that are never freed.
constexpr CFIndex kImmortalRetainCount = std::numeric_limits<CFIndex>::max();
}  // namespace

Object::Object(CFAllocatorRef allocator) : allocator_(allocator) {
  if (allocator_) CFRetain(allocator_);
}

Object::~Object() {
  if (allocator_) CFRelease(allocator_);
}

// An identity hash agrees with the default equals, which compares addresses.
CFHashCode Object::hash() const { return reinterpret_cast<std::uintptr_t>(this); }

void Object::retain() const {
  if (!immortal_) count_.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() const {
  if (immortal_) return;
  // fetch_sub returns the old value, so 1 means this call dropped the last reference. acq_rel
  // makes the other holders' earlier writes visible before the delete.
  if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

bool Object::retainIfAlive() const {
  if (immortal_) return true;
  CFIndex count = count_.load(std::memory_order_relaxed);
  while (count > 0) {
    // On failure compare_exchange_weak reloads count, so the loop retries with the fresh value and
    // gives up once another thread has taken the count to zero.
    if (count_.compare_exchange_weak(count, count + 1, std::memory_order_relaxed)) return true;
  }
  return false;
}

CFIndex Object::retainCount() const {
  return immortal_ ? kImmortalRetainCount : count_.load(std::memory_order_relaxed);
}

CFAllocatorRef Object::allocator() const { return allocator_ ? allocator_ : kCFAllocatorSystemDefault; }

}  // namespace platform::cf
