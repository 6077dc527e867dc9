// Allocators: where memory handed out through CFAllocatorAllocate comes from,
// and the allocator each collection passes to its element callbacks.
//
// kCFAllocatorDefault (NULL) stands for kCFAllocatorSystemDefault. Both
// predefined allocators use malloc and answer any size as its own preferred
// size. CFAllocatorCreate makes an allocator from a context of functions, for
// callers (and tests) that need their own policy. Objects themselves live on
// the process heap whatever allocator they are created with; the allocator is
// kept and handed to the object's callbacks.
#pragma once

#include "CoreFoundation/CFBase.h"

typedef const void* (*CFAllocatorRetainCallBack)(const void* info);
typedef void (*CFAllocatorReleaseCallBack)(const void* info);
typedef CFStringRef (*CFAllocatorCopyDescriptionCallBack)(const void* info);
typedef void* (*CFAllocatorAllocateCallBack)(CFIndex allocSize, CFOptionFlags hint, void* info);
typedef void* (*CFAllocatorReallocateCallBack)(void* ptr, CFIndex newsize, CFOptionFlags hint, void* info);
typedef void (*CFAllocatorDeallocateCallBack)(void* ptr, void* info);
typedef CFIndex (*CFAllocatorPreferredSizeCallBack)(CFIndex size, CFOptionFlags hint, void* info);

// version must be 0. retain/release manage `info` for the allocator's life;
// copyDescription and reallocate are accepted and not used; a NULL
// preferredSize answers the requested size; a NULL deallocate never frees.
struct CFAllocatorContext {
  CFIndex version;
  void* info;
  CFAllocatorRetainCallBack retain;
  CFAllocatorReleaseCallBack release;
  CFAllocatorCopyDescriptionCallBack copyDescription;
  CFAllocatorAllocateCallBack allocate;
  CFAllocatorReallocateCallBack reallocate;
  CFAllocatorDeallocateCallBack deallocate;
  CFAllocatorPreferredSizeCallBack preferredSize;
};

#define kCFAllocatorDefault ((CFAllocatorRef)0)
extern const CFAllocatorRef kCFAllocatorSystemDefault;
extern const CFAllocatorRef kCFAllocatorMalloc;

// A new allocator from `context` (copied); NULL when the context is missing,
// its version is not 0 or it has no allocate function. `allocator` (the
// allocator of the allocator object itself) is ignored.
CFAllocatorRef CFAllocatorCreate(CFAllocatorRef allocator, CFAllocatorContext* context);
// A block of `size` bytes, or NULL when size is not positive or memory is short.
void* CFAllocatorAllocate(CFAllocatorRef allocator, CFIndex size, CFOptionFlags hint);
// Returns a block to the allocator that made it; NULL is ignored.
void CFAllocatorDeallocate(CFAllocatorRef allocator, void* ptr);
// The size the allocator would really hand out for a request of `size` bytes.
CFIndex CFAllocatorGetPreferredSizeForSize(CFAllocatorRef allocator, CFIndex size, CFOptionFlags hint);
