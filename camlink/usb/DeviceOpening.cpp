/*
 * Opens a compact camera's USB device for the watcher, and closes it again. ConfigureAnchorDevice
 * selects the first configuration. FindInterfaces then seizes the device's first interface, puts
 * its async event source on the device task's run loop and stores it in the record.
 * AbortInterruptIn, TerminateThisInterface and TerminateThisDevice undo this, and RemoveDevice
 * calls them interface first, then device. AnchorWrite and CheckPipeOfInterface send vendor
 * requests and print each pipe.
 */
#include <cstdio>

#include "usb/CompactTransport.h"
#include "usb/DeviceWatcher.h"

namespace camlink {

namespace {

// Returned by ConfigureAnchorDevice when the device reports no configuration, or when its count or
// descriptor cannot be read.
constexpr IOReturn kNoConfiguration = -1;
constexpr UInt8 kFirstConfigurationIndex = 0;
// bmRequestType of a vendor request sent host to device with the device as recipient, as USB
// defines it.
constexpr UInt8 kVendorHostToDevice = 0x40;
constexpr UInt8 kAnchorLoadRequest = 0xA0;

const char* directionWord(UInt8 direction) {
  switch (direction) {
    case kUSBOut:
      return "out";
    case kUSBIn:
      return "in";
    case kUSBNone:
      return "none";
    case kUSBAnyDirn:
      return "any";
    default:
      return "???";
  }
}

const char* transferTypeWord(UInt8 type) {
  switch (type) {
    case kUSBControl:
      return "control";
    case kUSBIsoc:
      return "isoc";
    case kUSBBulk:
      return "bulk";
    case kUSBInterrupt:
      return "interrupt";
    case kUSBAnyType:
      return "any";
    default:
      return "???";
  }
}

// The interface of a service, which is released.
IOReturn openInterfaceOf(io_service_t service, IOUSBInterfaceInterface183*** intf) {
  IOCFPlugInInterface** plugIn = nullptr;
  SInt32 score = 0;
  IOReturn status = IOCreatePlugInInterfaceForService(service, kIOUSBInterfaceUserClientTypeID, kIOCFPlugInInterfaceID,
                                                      &plugIn, &score);
  // The service is released here, before any return, so every path out of this function leaves it
  // released.
  IOObjectRelease(service);
  if (status != kIOReturnSuccess) return status;
  if (!plugIn) return kIOReturnError;
  // The plug-in is released whatever the query gives; only the queried interface is handed back.
  HRESULT result = (*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(kIOUSBInterfaceInterfaceID183),
                                             reinterpret_cast<LPVOID*>(intf));
  (*plugIn)->Release(plugIn);
  // Success needs both S_OK and a non-null interface pointer.
  return result == S_OK && *intf ? kIOReturnSuccess : kIOReturnError;
}

}  // namespace

IOReturn ConfigureAnchorDevice(IOUSBDeviceInterface** dev) {
  UInt8 count = 0;
  if ((*dev)->GetNumberOfConfigurations(dev, &count) != kIOReturnSuccess || count == 0) return kNoConfiguration;
  IOUSBConfigurationDescriptorPtr descriptor = nullptr;
  if ((*dev)->GetConfigurationDescriptorPtr(dev, kFirstConfigurationIndex, &descriptor) != kIOReturnSuccess ||
      !descriptor)
    return kNoConfiguration;
  // SetConfiguration takes the descriptor's bConfigurationValue, not the index 0 it was read with.
  return (*dev)->SetConfiguration(dev, descriptor->bConfigurationValue);
}

IOReturn FindInterfaces(IOUSBDeviceInterface** dev, MyDeviceTaskParam_Ptr record) {
  if (!record) return kIOReturnBadArgument;
  // Don't-care in all four fields matches any interface class, subclass, protocol and alternate
  // setting.
  IOUSBFindInterfaceRequest request{kIOUSBFindInterfaceDontCare, kIOUSBFindInterfaceDontCare,
                                    kIOUSBFindInterfaceDontCare, kIOUSBFindInterfaceDontCare};
  io_iterator_t iterator = 0;
  IOReturn status = (*dev)->CreateInterfaceIterator(dev, &request, &iterator);
  if (status != kIOReturnSuccess) return status;
  // Only the first interface is used and the iterator is released at once. An empty iterator gives
  // kIOReturnError.
  io_service_t service = IOIteratorNext(iterator);
  IOObjectRelease(iterator);
  if (!service) return kIOReturnError;

  IOUSBInterfaceInterface183** intf = nullptr;
  // openInterfaceOf releases service on every path, so it is not released here.
  status = openInterfaceOf(service, &intf);
  if (status != kIOReturnSuccess) return status;
  CFRunLoopSourceRef source = nullptr;
  status = (*intf)->CreateInterfaceAsyncEventSource(intf, &source);
  if (status == kIOReturnSuccess) {
    // This makes async completions on this interface run on the device task's run loop. When no
    // run loop is set, the source is not added.
    AddRunLoopSourceToThisRunLoop(source);
    status = (*intf)->USBInterfaceOpenSeize(intf);
  }
  // On failure the interface is released and record->intf keeps its previous value.
  if (status != kIOReturnSuccess) {
    (*intf)->Release(intf);
    return status;
  }
  // A non-null record->intf is what the watcher's cameraIsOpen tests, so this store marks the
  // camera open.
  record->intf = intf;
  return kIOReturnSuccess;
}

void AbortInterruptIn(IOUSBInterfaceInterface183** intf) {
  if (intf) (*intf)->AbortPipe(intf, kInterruptPipe);
}

void TerminateThisInterface(IOUSBInterfaceInterface183** intf) {
  if (!intf) return;
  (*intf)->USBInterfaceClose(intf);
  (*intf)->Release(intf);
}

void TerminateThisDevice(IOUSBDeviceInterface** dev) {
  if (!dev) return;
  (*dev)->USBDeviceClose(dev);
  (*dev)->Release(dev);
}

IOReturn AnchorWrite(IOUSBDeviceInterface** dev, UInt16 anchorAddress, UInt16 count, UInt8 writeBuffer[]) {
  // Fields in IOUSBDevRequest order: wValue carries anchorAddress, wIndex is 0, wLength is count,
  // pData is writeBuffer, wLenDone starts at 0.
  IOUSBDevRequest request{kVendorHostToDevice, kAnchorLoadRequest, anchorAddress, 0, count, writeBuffer, 0};
  return (*dev)->DeviceRequest(dev, &request);
}

IOReturn CheckPipeOfInterface(IOUSBInterfaceInterface183** intf) {
  if (!intf) return kIOReturnBadArgument;
  UInt8 endpoints = 0;
  IOReturn status = (*intf)->GetNumEndpoints(intf, &endpoints);
  if (status != kIOReturnSuccess) {
    std::printf("unable to get number of endpoints (%08x)\n", static_cast<unsigned>(status));
    return status;
  }
  std::printf("Interface has %d endpoints.\n", endpoints);
  // Pipe refs are 1-based because ref 0 is the default control pipe. With no endpoints the loop is
  // skipped and GetNumEndpoints' success is returned.
  for (int pipeRef = 1; pipeRef <= endpoints; ++pipeRef) {
    UInt8 ref = static_cast<UInt8>(pipeRef);
    UInt8 direction = 0, number = 0, transferType = 0, interval = 0;
    UInt16 maxPacketSize = 0;
    status = (*intf)->GetPipeProperties(intf, ref, &direction, &number, &transferType, &maxPacketSize, &interval);
    std::printf("pipeRef %d: ", pipeRef);
    if (status != kIOReturnSuccess) {
      std::printf("unable to get properties of pipe %d (%08x)\n", pipeRef, static_cast<unsigned>(status));
    } else {
      std::printf("direction %s, ", directionWord(direction));
      std::printf("transfer type %s, maxPacketSize %d, interval %d ms\n", transferTypeWord(transferType), maxPacketSize,
                  interval);
    }
    // Each pipe is reset even when its properties could not be read. This overwrites status, so
    // the return is the last ResetPipe's result.
    status = (*intf)->ResetPipe(intf, ref);
    if (status != kIOReturnSuccess) std::printf("ResetPipe err! pipe = %d\n", pipeRef);
  }
  return status;
}

}  // namespace camlink
