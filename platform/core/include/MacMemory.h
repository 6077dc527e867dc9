// The Memory Manager: nonrelocatable blocks (Ptr) and relocatable blocks
// (Handle) that know their own size.
//
// Every call sets the calling thread's MemError(): noErr on success,
// memFullErr when memory cannot be had (the result is then nullptr),
// paramErr for a negative size, nilHandleErr for a null handle.
// Blocks are limited to kMaxBlockBytes. A handle may be used by one thread at a
// time; different blocks may be used from any threads.
#pragma once

#include "MacErrors.h"
#include "MacTypes.h"

Ptr NewPtr(Size byteCount);
Ptr NewPtrClear(Size byteCount);
// Accepts nullptr.
void DisposePtr(Ptr p);
Size GetPtrSize(Ptr p);

Handle NewHandle(Size byteCount);
Handle NewHandleClear(Size byteCount);
// A handle like NewHandle's; the status is also stored in *resultCode.
Handle TempNewHandle(Size byteCount, OSErr* resultCode);
// Accepts nullptr. Frees the block whether or not it is locked.
void DisposeHandle(Handle h);
Size GetHandleSize(Handle h);
// Keeps the first min(old, new) bytes; new bytes are not cleared. A locked
// handle cannot move: it may shrink, but growing it fails with memFullErr.
void SetHandleSize(Handle h, Size newSize);

// While a handle is locked its master pointer (*h) stays where it is.
void HLock(Handle h);
void HUnlock(Handle h);
// State byte: bit 7 locked, bit 6 purgeable, bit 5 resource. HSetState restores
// a value from HGetState.
SignedByte HGetState(Handle h);
void HSetState(Handle h, SignedByte flags);

// Status of the calling thread's last Memory Manager call.
OSErr MemError();

// Copies byteCount bytes; the ranges may overlap. Nothing for a count <= 0.
void BlockMove(const void* srcPtr, void* destPtr, Size byteCount);
void BlockMoveData(const void* srcPtr, void* destPtr, Size byteCount);
void BlockZero(void* destPtr, Size byteCount);

// The largest block the Memory Manager hands out (the largest signed 32-bit size).
constexpr Size kMaxBlockBytes = 0x7FFFFFFF;
