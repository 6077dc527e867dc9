/*
 * Emulates the Memory Manager's pointers and handles on the C heap, with a per-thread MemError and
 * a test hook that makes the next allocations fail. A pointer follows a size header in one
 * allocation. A handle points at the first field of a separate record whose data has its own
 * allocation, so growing the handle moves only the data. Allocations pass through mayAllocate and
 * allocate, and calls record their result with setError for MemError to report afterwards.
 */
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "CallingThreadError.h"
#include "MacMemory.h"
#include "platform/CoreTesting.h"

namespace platform::memory {
namespace {

// A nonrelocatable block is one allocation: this header, then the caller's
// bytes, which keep the alignment of any type.
struct alignas(std::max_align_t) PtrHeader {
  // The requested size without the header, as GetPtrSize reports it.
  Size size;
};

// A handle is the address of `master`, the first member, so the block is
// found again from the handle. The data is a separate allocation so that it
// can move when the handle grows.
struct HandleBlock {
  Ptr master;
  Size size;
  // The data allocation's size, which never shrinks: size may drop below it, and growing back
  // within it needs no reallocation.
  Size capacity;
  // The HGetState and HSetState byte; only kLockedFlag is tested here.
  SignedByte state;
};

constexpr SignedByte kLockedFlag = SignedByte(0x80);

// Per thread, so one thread's calls leave another's MemError alone.
thread_local OSErr lastError = noErr;
// Shared by all threads: whichever thread allocates next consumes a pending failure.
std::atomic<int> failuresPending{0};

OSErr setError(OSErr err) {
  lastError = err;
  return err;
}

// Decrements only while positive, with compare-exchange so that concurrent callers never take it
// below zero; 2 pending makes exactly two allocations fail.
bool takeForcedFailure() {
  int pending = failuresPending.load();
  while (pending > 0) {
    if (failuresPending.compare_exchange_weak(pending, pending - 1)) return true;
  }
  return false;
}

// Checks a requested size and the failure hook; sets MemError on refusal.
bool mayAllocate(Size byteCount) {
  OSErr err = noErr;
  // Negative sizes are paramErr and oversized ones memFullErr; because of the short-circuit, only
  // an in-range size consumes a forced failure.
  if (byteCount < 0) {
    err = paramErr;
  } else if (byteCount > kMaxBlockBytes || takeForcedFailure()) {
    err = memFullErr;
  }
  // Success also resets MemError to noErr.
  setError(err);
  return err == noErr;
}

// A zero size still takes one byte, so that an empty block has an address of
// its own.
void* allocate(Size byteCount, bool clear) {
  std::size_t bytes = std::size_t(byteCount > 0 ? byteCount : 1);
  void* p = clear ? std::calloc(1, bytes) : std::malloc(bytes);
  if (!p) setError(memFullErr);
  return p;
}

Ptr newPtr(Size byteCount, bool clear) {
  if (!mayAllocate(byteCount)) return nullptr;
  // Header and data share one block; header + 1 keeps max_align_t alignment because the header has
  // it.
  auto* header = static_cast<PtrHeader*>(allocate(Size(sizeof(PtrHeader)) + byteCount, clear));
  if (!header) return nullptr;
  header->size = byteCount;
  setError(noErr);
  return reinterpret_cast<Ptr>(header + 1);
}

// Valid only for pointers that newPtr returned.
PtrHeader* headerOf(Ptr p) { return reinterpret_cast<PtrHeader*>(p) - 1; }

Handle newHandle(Size byteCount, bool clear) {
  if (!mayAllocate(byteCount)) return nullptr;
  // The record starts with size and capacity equal to the request and state 0, unlocked.
  auto* block = new (std::nothrow) HandleBlock{nullptr, byteCount, byteCount, 0};
  if (!block) {
    setError(memFullErr);
    return nullptr;
  }
  // A zero-size handle still gets a one-byte data block, so master is not null on success.
  block->master = static_cast<Ptr>(allocate(byteCount, clear));
  if (!block->master) {
    // Frees the record so that a failed data allocation leaves nothing behind; allocate has
    // already set memFullErr.
    delete block;
    return nullptr;
  }
  setError(noErr);
  return &block->master;
}

// nullptr (and nilHandleErr) for a null handle.
HandleBlock* blockOf(Handle h) {
  // Works because master is the first member, so the handle's address is the record's.
  if (!h) setError(nilHandleErr);
  return reinterpret_cast<HandleBlock*>(h);
}

OSErr resize(HandleBlock& block, Size newSize) {
  if (newSize < 0) return setError(paramErr);
  // Shrinking, or growing within capacity, changes only size and keeps the data in place; with
  // capacity 100, resizing to 40 and then to 80 never reallocates.
  if (newSize > block.capacity) {
    // A locked handle's data must not move, so growth past capacity fails with memFullErr.
    if (block.state & kLockedFlag) return setError(memFullErr);
    // Returns the error that mayAllocate has already stored.
    if (!mayAllocate(newSize)) return MemError();
    void* grown = std::realloc(block.master, std::size_t(newSize));
    if (!grown) return setError(memFullErr);
    block.master = static_cast<Ptr>(grown);
    block.capacity = newSize;
  }
  block.size = newSize;
  return setError(noErr);
}

}  // namespace

// A zero or negative count clears the hook.
void failNextAllocations(int count) { failuresPending.store(count > 0 ? count : 0); }

int pendingAllocationFailures() { return failuresPending.load(); }

void clearCallingThreadError() { lastError = noErr; }

void resetForTests() {
  failuresPending.store(0);
  clearCallingThreadError();
}

}  // namespace platform::memory

using namespace platform::memory;

Ptr NewPtr(Size byteCount) { return newPtr(byteCount, false); }

Ptr NewPtrClear(Size byteCount) { return newPtr(byteCount, true); }

void DisposePtr(Ptr p) {
  // The header is the address that malloc returned, so it is the one freed.
  if (p) std::free(headerOf(p));
  setError(noErr);
}

Size GetPtrSize(Ptr p) {
  if (!p) {
    setError(nilHandleErr);
    return 0;
  }
  setError(noErr);
  return headerOf(p)->size;
}

Handle NewHandle(Size byteCount) { return newHandle(byteCount, false); }

Handle NewHandleClear(Size byteCount) { return newHandle(byteCount, true); }

Handle TempNewHandle(Size byteCount, OSErr* resultCode) {
  Handle h = newHandle(byteCount, false);
  // The same code that MemError reports.
  if (resultCode) *resultCode = MemError();
  return h;
}

void DisposeHandle(Handle h) {
  if (h) {
    HandleBlock* block = blockOf(h);
    std::free(block->master);
    delete block;
  }
  setError(noErr);
}

Size GetHandleSize(Handle h) {
  HandleBlock* block = blockOf(h);
  if (!block) return 0;
  setError(noErr);
  return block->size;
}

void SetHandleSize(Handle h, Size newSize) {
  // For a null handle, nilHandleErr from blockOf stays as the error.
  if (HandleBlock* block = blockOf(h)) resize(*block, newSize);
}

void HLock(Handle h) {
  if (HandleBlock* block = blockOf(h)) {
    // Only the lock bit changes; the other state bits are kept.
    block->state = SignedByte(block->state | kLockedFlag);
    setError(noErr);
  }
}

void HUnlock(Handle h) {
  if (HandleBlock* block = blockOf(h)) {
    block->state = SignedByte(block->state & ~kLockedFlag);
    setError(noErr);
  }
}

SignedByte HGetState(Handle h) {
  HandleBlock* block = blockOf(h);
  if (!block) return 0;
  setError(noErr);
  return block->state;
}

void HSetState(Handle h, SignedByte flags) {
  if (HandleBlock* block = blockOf(h)) {
    block->state = flags;
    setError(noErr);
  }
}

OSErr MemError() { return lastError; }

void BlockMove(const void* srcPtr, void* destPtr, Size byteCount) {
  // memmove handles overlapping ranges; a zero or negative count does nothing, and MemError is
  // untouched either way.
  if (byteCount > 0) std::memmove(destPtr, srcPtr, std::size_t(byteCount));
}

void BlockMoveData(const void* srcPtr, void* destPtr, Size byteCount) { BlockMove(srcPtr, destPtr, byteCount); }

void BlockZero(void* destPtr, Size byteCount) {
  if (byteCount > 0) std::memset(destPtr, 0, std::size_t(byteCount));
}
