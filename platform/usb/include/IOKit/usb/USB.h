// USB records and constants of the IOKit-shaped API: requests, descriptors,
// pipe properties, the USB family's results and the default time-outs.
#pragma once

#include "IOKit/IOReturn.h"
#include "MacTypes.h"

inline constexpr const char* kIOUSBDeviceClassName = "IOUSBDevice";
inline constexpr const char* kIOUSBInterfaceClassName = "IOUSBInterface";
inline constexpr const char* kIOUSBPlane = "IOUSB";

constexpr IOReturn kIOUSBPipeStalled = IOReturn(0xE000404F);
constexpr IOReturn kIOUSBTransactionTimeout = IOReturn(0xE0004051);
constexpr IOReturn kIOUSBConfigNotFound = IOReturn(0xE0004056);
constexpr IOReturn kIOUSBEndpointNotFound = IOReturn(0xE0004057);
constexpr IOReturn kIOUSBNoAsyncPortErr = IOReturn(0xE000405F);
constexpr IOReturn kIOUSBUnknownPipeErr = IOReturn(0xE0004061);

// Directions of a pipe (GetPipeProperties).
enum : UInt8 { kUSBOut = 0, kUSBIn = 1, kUSBNone = 2, kUSBAnyDirn = 3 };
// Transfer types of a pipe (GetPipeProperties).
enum : UInt8 { kUSBControl = 0, kUSBIsoc = 1, kUSBBulk = 2, kUSBInterrupt = 3, kUSBAnyType = 0xFF };

// Time-outs of DeviceRequest and ControlRequest, which take none, in ms
// (0: none).
constexpr UInt32 kUSBDefaultControlNoDataTimeoutMS = 5000;
constexpr UInt32 kUSBDefaultControlCompletionTimeoutMS = 0;

// A control request. The set-up fields are in host byte order; pData holds
// the wLength bytes of the data stage. wLenDone receives the bytes moved.
struct IOUSBDevRequest {
  UInt8 bmRequestType;
  UInt8 bRequest;
  UInt16 wValue;
  UInt16 wIndex;
  UInt16 wLength;
  void* pData;
  UInt32 wLenDone;
};

// The same with time-outs in ms on the platform clock (0: none).
struct IOUSBDevRequestTO {
  UInt8 bmRequestType;
  UInt8 bRequest;
  UInt16 wValue;
  UInt16 wIndex;
  UInt16 wLength;
  void* pData;
  UInt32 wLenDone;
  UInt32 noDataTimeout;
  UInt32 completionTimeout;
};

constexpr UInt16 kIOUSBFindInterfaceDontCare = 0xFFFF;

// Which interfaces CreateInterfaceIterator yields; kIOUSBFindInterfaceDontCare
// leaves a field open.
struct IOUSBFindInterfaceRequest {
  UInt16 bInterfaceClass;
  UInt16 bInterfaceSubClass;
  UInt16 bInterfaceProtocol;
  UInt16 bAlternateSetting;
};

// The head of a configuration descriptor as it comes from the device: its
// interface and endpoint descriptors follow it in memory, wTotalLength bytes
// in all. Multi-byte fields are little-endian (USB order).
struct __attribute__((packed)) IOUSBConfigurationDescriptor {
  UInt8 bLength;
  UInt8 bDescriptorType;
  UInt16 wTotalLength;
  UInt8 bNumInterfaces;
  UInt8 bConfigurationValue;
  UInt8 iConfiguration;
  UInt8 bmAttributes;
  UInt8 MaxPower;
};
static_assert(sizeof(IOUSBConfigurationDescriptor) == 9);
typedef IOUSBConfigurationDescriptor* IOUSBConfigurationDescriptorPtr;
