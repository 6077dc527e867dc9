/*
 * Backs the CFAllocator functions with Allocator objects that call through a copied context of
 * function pointers. The two predefined allocators share one context wrapping malloc and free, and
 * are built at compile time as immortal Eternal objects, so their addresses can be constant
 * references. Each public function resolves its reference first, so NULL means the system default.
 */
#include "Allocator.h"

#include <cstdlib>

#include "Eternal.h"

namespace platform::cf {

namespace {

void* mallocAllocate(CFIndex size, CFOptionFlags, void*) { return std::malloc(static_cast<std::size_t>(size)); }

void mallocDeallocate(void* ptr, void*) { std::free(ptr); }

// Fields follow CFAllocatorContext order: version 0, no info or info callbacks, allocate, no
// reallocate, deallocate, no preferred size.
constexpr CFAllocatorContext kMallocContext = {
    0, nullptr, nullptr, nullptr, nullptr, mallocAllocate, nullptr, mallocDeallocate, nullptr,
};

constinit Eternal<Allocator> systemDefaultAllocator(kMallocContext, Object::Immortal{});
constinit Eternal<Allocator> mallocAllocator(kMallocContext, Object::Immortal{});

}  // namespace

Allocator::Allocator(const CFAllocatorContext& context) : Object(nullptr), context_(context) {
  // Info is retained only when both a retain callback and info exist; the stored info becomes what
  // retain returns, and the destructor releases that same pointer.
  if (context_.retain && context_.info) {
    context_.info = const_cast<void*>(context_.retain(context_.info));
  }
}

Allocator::~Allocator() {
  if (context_.release && context_.info) context_.release(context_.info);
}

const Allocator& Allocator::resolve(CFAllocatorRef allocator) {
  return allocator ? *allocator : systemDefaultAllocator.value;
}

void* Allocator::allocate(CFIndex size, CFOptionFlags hint) const {
  // A size of zero or less never reaches the context and yields nullptr.
  return size > 0 ? context_.allocate(size, hint, context_.info) : nullptr;
}

void Allocator::deallocate(void* ptr) const {
  if (ptr && context_.deallocate) context_.deallocate(ptr, context_.info);
}

CFIndex Allocator::preferredSize(CFIndex size, CFOptionFlags hint) const {
  return context_.preferredSize ? context_.preferredSize(size, hint, context_.info) : size;
}

}  // namespace platform::cf

using platform::cf::Allocator;

constinit const CFAllocatorRef kCFAllocatorSystemDefault = &platform::cf::systemDefaultAllocator.value;
constinit const CFAllocatorRef kCFAllocatorMalloc = &platform::cf::mallocAllocator.value;

CFAllocatorRef CFAllocatorCreate(CFAllocatorRef, CFAllocatorContext* context) {
  // Only version 0 with an allocate function is accepted, since allocate calls it unchecked; the
  // allocator argument is ignored.
  if (!context || context->version != 0 || !context->allocate) return nullptr;
  return new Allocator(*context);
}

void* CFAllocatorAllocate(CFAllocatorRef allocator, CFIndex size, CFOptionFlags hint) {
  return Allocator::resolve(allocator).allocate(size, hint);
}

void CFAllocatorDeallocate(CFAllocatorRef allocator, void* ptr) { Allocator::resolve(allocator).deallocate(ptr); }

CFIndex CFAllocatorGetPreferredSizeForSize(CFAllocatorRef allocator, CFIndex size, CFOptionFlags hint) {
  return Allocator::resolve(allocator).preferredSize(size, hint);
}
