// The COM conventions of plug-in interfaces and the UUIDs that name them:
// an interface handle points to a pointer to a function table that starts with
// QueryInterface, AddRef and Release.
//
// A CFUUIDRef here names a constant UUID; the USB layer's UUIDs are the only
// ones (IOKit/IOCFPlugIn.h, IOKit/usb/IOUSBLib.h). They are never released.
#pragma once

#include "MacTypes.h"

struct CFUUIDBytes {
  UInt8 byte0, byte1, byte2, byte3, byte4, byte5, byte6, byte7;
  UInt8 byte8, byte9, byte10, byte11, byte12, byte13, byte14, byte15;
};

typedef const CFUUIDBytes* CFUUIDRef;

inline CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid) { return uuid ? *uuid : CFUUIDBytes{}; }

typedef SInt32 HRESULT;
typedef UInt32 ULONG;
typedef void* LPVOID;
typedef CFUUIDBytes REFIID;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80000004);
