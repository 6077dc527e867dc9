// An allocator: a context of functions that hand out and take back memory.
// The two predefined allocators are malloc-based and never freed.
#pragma once

#include "CoreFoundation/CFAllocator.h"
#include "Object.h"

namespace platform::cf {

class Allocator final : public Object {
 public:
  // `context` is copied; its info is retained through context.retain.
  explicit Allocator(const CFAllocatorContext& context);
  // A predefined allocator: immortal, its context's info is not retained.
  constexpr Allocator(const CFAllocatorContext& context, Immortal immortal) : Object(immortal), context_(context) {}
  ~Allocator() override;

  // The allocator behind a reference; the system default for NULL.
  static const Allocator& resolve(CFAllocatorRef allocator);

  CFTypeID typeID() const override { return kAllocatorTypeID; }

  void* allocate(CFIndex size, CFOptionFlags hint) const;
  void deallocate(void* ptr) const;
  CFIndex preferredSize(CFIndex size, CFOptionFlags hint) const;

 private:
  CFAllocatorContext context_;
};

}  // namespace platform::cf
