// Small services the library's other modules share: the bracket that makes
// camlink's own resource map current around a library call, zero-filled
// memory from a CoreFoundation allocator, the location address and device name
// of the compact camera chosen in the port selection, the driver-list
// notification hook, and wrappers for thread entry procedures. The check that
// asks the USB runtime whether its camera is there and tells the hook
// (CheckDriverNotification) is in lib/DriverNotificationCheck.h.
//
// Everything here is used from the host's thread, one call at a time, except
// the allocator helpers, which keep no state.
#pragma once

#include "CoreFoundation/CoreFoundation.h"
#include "MacTypes.h"
#include "Threads.h"

namespace camlink {

// Driver-list notification record, handed to the registered procedure by
// address: `id` 1 when the USB interface of the running device task exists,
// 2 when it does not.
struct DriverNotificationRecord {
  UInt32 id;
  UInt32 refNum;
  UInt32 refCon;
};
static_assert(sizeof(DriverNotificationRecord) == 12);

// Makes camlink's resource map current; 0, or the Resource Manager's error of
// opening it (then no bracket is counted and the caller must not close one).
SInt16 OpenSLibResource();
// Ends one bracket; the last one closes the map and restores the resource file
// that was current before the first.
void CloseSLibResource();
// The resource file that was current before the first open bracket: the
// host's, below camlink's map in the chain. Outside a bracket, the current
// file.
SInt16 CallerResFile();

// A zero-filled block of `size` bytes, or nullptr when the allocator would
// round the size or cannot allocate it.
void* AllocateMemoryByCFAllocator(CFAllocatorRef allocator, SInt32 size);
void DeallocateMemoryByCFAllocator(CFAllocatorRef allocator, void* mem_ptr);

void SetCurrentLocatAddr(SInt16 locatAddr);
SInt16 GetCurrentLocatAddr();
// Stores a copy of the Pascal string, cut to 31 characters; nothing for nullptr.
void SetCurrentDeviceName(ConstStringPtr name);
// Copies the stored name (length byte and characters) into a 32-byte buffer.
void GetCurrentDeviceName(StringPtr name);

// Registers the procedure that hears of driver-list changes; driverCnt and
// refCon are not kept. Returns 0.
SInt16 InitDriverNotification(SInt16 driverCnt, ThreadEntryUPP notification, UInt32 refCon);
void FreeDriverNotification();
// Calls the registered procedure with {id, refNum, 0}; answers the low 16 bits
// of its result, or -1 when none is registered.
SInt16 CallDriverNotification(UInt32 id, UInt32 refNum);

ThreadEntryUPP CreateCBPointer(ThreadEntryProcPtr callbackPtr);
void DestroyCBPointer(ThreadEntryUPP callbackPtr);

// Tests only: closes an open bracket, forgets camlink's bundle (tests make a
// new one each time), the chosen camera and the notification procedure.
void resetLibraryRuntimeForTests();

}  // namespace camlink
