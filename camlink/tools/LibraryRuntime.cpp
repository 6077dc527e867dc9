/*
 * Keeps the chosen camera's location address, its device name and the registered notification
 * procedure in file-scope globals that plain accessors set and read. It also wraps CoreFoundation
 * allocation with a zero fill. CallDriverNotification reaches the host only after
 * InitDriverNotification has stored a procedure. resetLibraryRuntimeForTests clears all of this
 * and the resource bracket as well.
 */
#include "tools/LibraryRuntime.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace camlink {
namespace {

constexpr UInt8 kDeviceNameMaxChars = 31;

SInt16 gLocatAddr = 0;
Str31 gDeviceName = {0};
ThreadEntryUPP gNotification = nullptr;

}  // namespace

void* AllocateMemoryByCFAllocator(CFAllocatorRef allocator, SInt32 size) {
  if (size < 0) return nullptr;
  // Any size the allocator would round is refused, so a granted block is exactly the requested
  // size; a 40-byte request it prefers as 48 yields nullptr.
  if (CFAllocatorGetPreferredSizeForSize(allocator, size, 0) != size) return nullptr;
  void* block = CFAllocatorAllocate(allocator, size, 0);
  if (block != nullptr) std::memset(block, 0, size_t(size));
  return block;
}

void DeallocateMemoryByCFAllocator(CFAllocatorRef allocator, void* mem_ptr) {
  if (mem_ptr != nullptr) CFAllocatorDeallocate(allocator, mem_ptr);
}

void SetCurrentLocatAddr(SInt16 locatAddr) { gLocatAddr = locatAddr; }

SInt16 GetCurrentLocatAddr() { return gLocatAddr; }

void SetCurrentDeviceName(ConstStringPtr name) {
  if (name == nullptr) return;
  // A longer name is cut to 31 characters so that the length byte and text fit the 32-byte Str31.
  UInt8 length = std::min(name[0], kDeviceNameMaxChars);
  gDeviceName[0] = length;
  std::memcpy(gDeviceName + 1, name + 1, length);
}

void GetCurrentDeviceName(StringPtr name) {
  if (name == nullptr) return;
  std::memcpy(name, gDeviceName, size_t(gDeviceName[0]) + 1);
}

SInt16 InitDriverNotification(SInt16, ThreadEntryUPP notification, UInt32) {
  gNotification = notification;
  return 0;
}

void FreeDriverNotification() { gNotification = nullptr; }

SInt16 CallDriverNotification(UInt32 id, UInt32 refNum) {
  if (gNotification == nullptr) return -1;
  DriverNotificationRecord record{id, refNum, 0};
  void* result = InvokeThreadEntryUPP(&record, gNotification);
  // The procedure's pointer-sized result is cut to its low 16 bits and then read as signed.
  return SInt16(UInt16(reinterpret_cast<std::uintptr_t>(result)));
}

ThreadEntryUPP CreateCBPointer(ThreadEntryProcPtr callbackPtr) { return NewThreadEntryUPP(callbackPtr); }

void DestroyCBPointer(ThreadEntryUPP callbackPtr) {
  if (callbackPtr != nullptr) DisposeThreadEntryUPP(callbackPtr);
}

void resetLibraryRuntimeBracketForTests();

void resetLibraryRuntimeForTests() {
  resetLibraryRuntimeBracketForTests();
  gLocatAddr = 0;
  gDeviceName[0] = 0;
  gNotification = nullptr;
}

}  // namespace camlink
