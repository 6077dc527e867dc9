// Plug-in interfaces for services: the way to a USB device's or interface's
// function table (IOKit/usb/IOUSBLib.h).
#pragma once

#include "CoreFoundation/CFPlugInCOM.h"
#include "IOKit/IOKitLib.h"

extern const CFUUIDRef kIOCFPlugInInterfaceID;

struct IOCFPlugInInterfaceStruct {
  void* _reserved;
  HRESULT (*QueryInterface)(void* thisPointer, REFIID iid, LPVOID* ppv);
  ULONG (*AddRef)(void* thisPointer);
  ULONG (*Release)(void* thisPointer);
  UInt16 version;
  UInt16 revision;
};
typedef IOCFPlugInInterfaceStruct IOCFPlugInInterface;

// A plug-in for `service` of `pluginType` (kIOUSBDeviceUserClientTypeID for a
// device service, kIOUSBInterfaceUserClientTypeID for an interface service),
// with `interfaceType` kIOCFPlugInInterfaceID. Drop it with its Release or
// IODestroyPlugInInterface; the service may be released at once.
kern_return_t IOCreatePlugInInterfaceForService(io_service_t service, CFUUIDRef pluginType, CFUUIDRef interfaceType,
                                                IOCFPlugInInterface*** theInterface, SInt32* theScore);
kern_return_t IODestroyPlugInInterface(IOCFPlugInInterface** interface);
