// The common base of every object: an atomic reference count, the allocator
// the object was made with, and the per-type hooks behind CFEqual and CFHash.
#pragma once

#include <atomic>

#include "CoreFoundation/CFBase.h"

namespace platform::cf {

// Type identifiers handed out by the CF...GetTypeID functions.
enum TypeID : CFTypeID {
  kAllocatorTypeID = 1,
  kStringTypeID,
  kNumberTypeID,
  kArrayTypeID,
  kDictionaryTypeID,
  kRunLoopTypeID,
  kRunLoopSourceTypeID,
  kUrlTypeID,
  kBundleTypeID,
};

class Object {
 public:
  // Tag of the constructors of constant objects.
  struct Immortal {};

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual CFTypeID typeID() const = 0;
  // Called only with an object of the same type; identity by default.
  virtual bool equals(const Object& other) const { return this == &other; }
  virtual CFHashCode hash() const;

  void retain() const;
  // Drops one reference and frees the object when it was the last.
  void release() const;
  // Takes a reference unless the count has already reached zero (an object
  // being freed); for registries that hold objects without owning them.
  bool retainIfAlive() const;
  CFIndex retainCount() const;
  // The allocator given at creation; the system default for NULL.
  CFAllocatorRef allocator() const;

  // The object behind a reference, or nullptr.
  static const Object* from(CFTypeRef cf) { return static_cast<const Object*>(cf); }

 protected:
  // A non-NULL `allocator` is retained for the object's life.
  explicit Object(CFAllocatorRef allocator);
  // An object that retain and release leave alone (constant objects).
  constexpr explicit Object(Immortal) : immortal_(true), allocator_(nullptr) {}

 private:
  mutable std::atomic<CFIndex> count_{1};
  bool immortal_ = false;
  CFAllocatorRef allocator_;
};

// The object behind `cf` as a T when its type is `type`, else nullptr.
template <class T>
T* objectAs(CFTypeRef cf, CFTypeID type) {
  const Object* object = Object::from(cf);
  return object && object->typeID() == type ? const_cast<T*>(static_cast<const T*>(object)) : nullptr;
}

}  // namespace platform::cf
