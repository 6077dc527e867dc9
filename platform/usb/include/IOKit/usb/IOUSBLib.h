// The function tables of USB devices and interfaces, reached through
// IOCreatePlugInInterfaceForService and QueryInterface:
//
//   IOCFPlugInInterface** plugIn;  SInt32 score;
//   IOCreatePlugInInterfaceForService(service, kIOUSBDeviceUserClientTypeID,
//                                     kIOCFPlugInInterfaceID, &plugIn, &score);
//   IOUSBDeviceInterface** dev;
//   (*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(kIOUSBDeviceInterfaceID), (LPVOID*)&dev);
//   (*plugIn)->Release(plugIn);
//   (*dev)->USBDeviceOpen(dev); ...  (*dev)->Release(dev);
//
// Each function takes the handle as its first argument. A handle lives until
// its last Release (which also closes what it opened). Opening is exclusive:
// while one handle has a device or interface open, every other open of it
// (seizing included) gives kIOReturnExclusiveAccess.
//
// Pipes of an interface are numbered from 1 in the order of its endpoint
// descriptors; pipe 0 is the device's control pipe. Transfers need the
// interface open; they block the calling thread, with time-outs in ms on the
// platform clock. Results: kIOUSBPipeStalled (STALL), kIOUSBTransactionTimeout
// (a time-out passed), kIOReturnAborted (AbortPipe, ClearPipeStall or
// ResetPipe on another thread, or the calling task is being terminated),
// kIOReturnNotResponding (the device left during the transfer),
// kIOReturnNoDevice (it had left before), kIOReturnOverrun (the device sent
// more than asked). A short IN transfer succeeds with the smaller count.
#pragma once

#include "CoreFoundation/CFPlugInCOM.h"
#include "IOKit/IOCFPlugIn.h"
#include "IOKit/IOKitLib.h"
#include "IOKit/usb/USB.h"

extern const CFUUIDRef kIOUSBDeviceUserClientTypeID;
extern const CFUUIDRef kIOUSBInterfaceUserClientTypeID;
// One device table answers to both names, one interface table likewise.
extern const CFUUIDRef kIOUSBDeviceInterfaceID;
extern const CFUUIDRef kIOUSBDeviceInterfaceID182;
extern const CFUUIDRef kIOUSBInterfaceInterfaceID;
extern const CFUUIDRef kIOUSBInterfaceInterfaceID183;

struct IOUSBDeviceStruct182 {
  void* _reserved;
  HRESULT (*QueryInterface)(void* self, REFIID iid, LPVOID* ppv);
  ULONG (*AddRef)(void* self);
  ULONG (*Release)(void* self);

  IOReturn (*USBDeviceOpen)(void* self);
  // No other client is asked to yield: the same as USBDeviceOpen here.
  IOReturn (*USBDeviceOpenSeize)(void* self);
  IOReturn (*USBDeviceClose)(void* self);

  IOReturn (*GetDeviceVendor)(void* self, UInt16* devVendor);
  IOReturn (*GetDeviceProduct)(void* self, UInt16* devProduct);
  IOReturn (*GetLocationID)(void* self, UInt32* locationID);
  IOReturn (*GetNumberOfConfigurations)(void* self, UInt8* numConfig);
  // The descriptor stays valid as long as the handle.
  IOReturn (*GetConfigurationDescriptorPtr)(void* self, UInt8 configIndex, IOUSBConfigurationDescriptorPtr* desc);
  // Needs the device open.
  IOReturn (*SetConfiguration)(void* self, UInt8 configNum);
  // The interfaces of the device's first configuration that match `req`.
  IOReturn (*CreateInterfaceIterator)(void* self, IOUSBFindInterfaceRequest* req, io_iterator_t* iter);
  // Control requests on the default pipe; the device need not be open.
  IOReturn (*DeviceRequest)(void* self, IOUSBDevRequest* req);
  IOReturn (*DeviceRequestTO)(void* self, IOUSBDevRequestTO* req);
};
typedef IOUSBDeviceStruct182 IOUSBDeviceInterface182;
typedef IOUSBDeviceStruct182 IOUSBDeviceInterface;

struct IOUSBInterfaceStruct183 {
  void* _reserved;
  HRESULT (*QueryInterface)(void* self, REFIID iid, LPVOID* ppv);
  ULONG (*AddRef)(void* self);
  ULONG (*Release)(void* self);

  // The source on which asynchronous completions arrive: add it to a run
  // loop. The interface owns it (the caller does not release it); a second
  // call gives the same source.
  IOReturn (*CreateInterfaceAsyncEventSource)(void* self, CFRunLoopSourceRef* source);

  IOReturn (*USBInterfaceOpen)(void* self);
  IOReturn (*USBInterfaceOpenSeize)(void* self);
  // Ends every transfer of the interface's pipes with kIOReturnAborted.
  IOReturn (*USBInterfaceClose)(void* self);

  IOReturn (*GetInterfaceClass)(void* self, UInt8* intfClass);
  IOReturn (*GetInterfaceSubClass)(void* self, UInt8* intfSubClass);
  IOReturn (*GetDeviceVendor)(void* self, UInt16* devVendor);
  IOReturn (*GetDeviceProduct)(void* self, UInt16* devProduct);
  IOReturn (*GetLocationID)(void* self, UInt32* locationID);
  // The device service of the interface (a new reference).
  IOReturn (*GetDevice)(void* self, io_service_t* device);
  IOReturn (*GetNumEndpoints)(void* self, UInt8* intfNumEndpoints);
  IOReturn (*GetPipeProperties)(void* self, UInt8 pipeRef, UInt8* direction, UInt8* number, UInt8* transferType,
                                UInt16* maxPacketSize, UInt8* interval);
  // kIOUSBPipeStalled after a transfer on the pipe stalled, until the stall is cleared.
  IOReturn (*GetPipeStatus)(void* self, UInt8 pipeRef);

  // Ends the pipe's running and queued transfers with kIOReturnAborted.
  IOReturn (*AbortPipe)(void* self, UInt8 pipeRef);
  // Both clear the host side of a stall and abort the pipe's transfers.
  IOReturn (*ResetPipe)(void* self, UInt8 pipeRef);
  IOReturn (*ClearPipeStall)(void* self, UInt8 pipeRef);
  // ClearPipeStall, then CLEAR_FEATURE(ENDPOINT_HALT) to the device.
  IOReturn (*ClearPipeStallBothEnds)(void* self, UInt8 pipeRef);

  // Control requests on pipe 0 (the only pipe they take).
  IOReturn (*ControlRequest)(void* self, UInt8 pipeRef, IOUSBDevRequest* req);
  IOReturn (*ControlRequestTO)(void* self, UInt8 pipeRef, IOUSBDevRequestTO* req);

  // *size: room in buf, then the bytes read. No time-out.
  IOReturn (*ReadPipe)(void* self, UInt8 pipeRef, void* buf, UInt32* size);
  IOReturn (*WritePipe)(void* self, UInt8 pipeRef, void* buf, UInt32 size);
  // Time-outs in ms; 0 is none.
  IOReturn (*ReadPipeTO)(void* self, UInt8 pipeRef, void* buf, UInt32* size, UInt32 noDataTimeout,
                         UInt32 completionTimeout);
  IOReturn (*WritePipeTO)(void* self, UInt8 pipeRef, void* buf, UInt32 size, UInt32 noDataTimeout,
                          UInt32 completionTimeout);
  // Queue a transfer and return; `callback` runs on the run loop of the
  // interface's event source with the result and the byte count. buf must
  // stay valid until then. Transfers of one pipe run in order.
  IOReturn (*ReadPipeAsync)(void* self, UInt8 pipeRef, void* buf, UInt32 size, IOAsyncCallback1 callback, void* refcon);
  IOReturn (*WritePipeAsync)(void* self, UInt8 pipeRef, void* buf, UInt32 size, IOAsyncCallback1 callback,
                             void* refcon);
};
typedef IOUSBInterfaceStruct183 IOUSBInterfaceInterface183;
typedef IOUSBInterfaceStruct183 IOUSBInterfaceInterface;
