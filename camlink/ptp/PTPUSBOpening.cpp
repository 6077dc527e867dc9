// Finding, opening and closing the PTP camera's device, interface and pipes.
#include <mutex>

#include "IOKit/IOCFPlugIn.h"
#include "IOKit/usb/USB.h"
#include "ptp/PTPUSBTransport.h"
#include "tools/CameraCatalogueData.h"
#include "usb/DeviceWatcher.h"

namespace camlink {

namespace {

constexpr UInt8 kFirstConfigurationIndex = 0;

// Orders the closing of the connection record against the transfers that
// read it: the camera's removal closes it on the device task while a
// transfer may run on the caller's thread.
std::mutex gUSBInfoMutex;

// Asks the plug-in of `service` for the COM interface `interfaceID`; the
// plug-in is released, the service is not. NULL on failure.
void* queryPlugIn(io_service_t service, CFUUIDRef plugInType, CFUUIDRef interfaceID) {
  IOCFPlugInInterface** plugIn = nullptr;
  SInt32 score = 0;
  if (IOCreatePlugInInterfaceForService(service, plugInType, kIOCFPlugInInterfaceID, &plugIn, &score) !=
          kIOReturnSuccess ||
      !plugIn)
    return nullptr;
  void* object = nullptr;
  HRESULT result = (*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(interfaceID), &object);
  (*plugIn)->Release(plugIn);
  return result == S_OK ? object : nullptr;
}

IOUSBInterfaceInterface183** interfaceOf(io_service_t service) {
  return static_cast<IOUSBInterfaceInterface183**>(
      queryPlugIn(service, kIOUSBInterfaceUserClientTypeID, kIOUSBInterfaceInterfaceID183));
}

bool onResetList(UInt16 product) { return product == kPTPResetListProductID; }

// The interface service matches the record's vendor and product.
bool matchesCamera(IOUSBInterfaceInterface183** intf, const USBInfoBlock_X& record) {
  UInt16 vendor = 0, product = 0;
  UInt32 location = 0;
  if ((*intf)->GetDeviceVendor(intf, &vendor) != kIOReturnSuccess) return false;
  if ((*intf)->GetDeviceProduct(intf, &product) != kIOReturnSuccess) return false;
  (*intf)->GetLocationID(intf, &location);
  return vendor == record.vendor && product == record.product;
}

void releaseMasterPort(USBInfoBlock_X* usbInfoPtr) {
  mach_port_deallocate(mach_task_self(), usbInfoPtr->masterPort);
  usbInfoPtr->masterPort = 0;
}

void dropInterface(USBInfoBlock_X* usbInfoPtr) {
  (*usbInfoPtr->intf)->USBInterfaceClose(usbInfoPtr->intf);
  (*usbInfoPtr->intf)->Release(usbInfoPtr->intf);
  usbInfoPtr->intf = nullptr;
}

}  // namespace

void InitPTP_X(USBInfoBlock_X* usbInfoPtr, const PTPInfo* info) {
  if (!usbInfoPtr) return;
  usbInfoPtr->vendor = kMakerVendorID;
  usbInfoPtr->product = info ? static_cast<UInt16>(info->modelID & 0xFFFF) : 0;
  usbInfoPtr->bulkPipeOut = 0;
  usbInfoPtr->bulkPipeIn = 0;
  usbInfoPtr->interruptPipe = 0;
  usbInfoPtr->intf = nullptr;
  usbInfoPtr->dev = nullptr;
}

SInt32 OpenPTPInterface(USBInfoBlock_X* usbInfoPtr, UInt32* maxPacketSize) {
  if (!usbInfoPtr) return -1;
  if (usbInfoPtr->masterPort == 0) {
    mach_port_t port = 0;
    if (IOMasterPort(bootstrap_port, &port) != kIOReturnSuccess || port == 0) return -1;
    usbInfoPtr->masterPort = port;
  }
  CFMutableDictionaryRef matching = IOServiceMatching(kIOUSBInterfaceClassName);
  io_iterator_t iterator = 0;
  // IOServiceGetMatchingServices consumes the dictionary.
  if (!matching || IOServiceGetMatchingServices(usbInfoPtr->masterPort, matching, &iterator) != kIOReturnSuccess) {
    releaseMasterPort(usbInfoPtr);
    return -1;
  }
  SInt32 status = -1;
  bool searching = true;
  while (searching) {
    io_service_t service = IOIteratorNext(iterator);
    if (!service) break;
    IOUSBInterfaceInterface183** candidate = interfaceOf(service);
    IOObjectRelease(service);
    if (!candidate) continue;
    if (!matchesCamera(candidate, *usbInfoPtr)) {
      (*candidate)->Release(candidate);
      continue;
    }
    UInt16 product = usbInfoPtr->product;
    usbInfoPtr->dev = OpenDevice(candidate);
    (*candidate)->Release(candidate);
    if (!usbInfoPtr->dev) continue;
    usbInfoPtr->intf = OpenInterface(usbInfoPtr->dev);
    searching = false;
    if (!usbInfoPtr->intf) break;
    if (onResetList(product)) DeviceResetReq(usbInfoPtr);
    if (OpenPipes(usbInfoPtr, maxPacketSize) == 0) {
      usbInfoPtr->deviceValidFlag = 1;
      status = 0;
    }
  }
  IOObjectRelease(iterator);
  return status;
}

IOUSBDeviceInterface182** OpenDevice(IOUSBInterfaceInterface183** inf) {
  if (!inf) return nullptr;
  io_service_t service = 0;
  if ((*inf)->GetDevice(inf, &service) != kIOReturnSuccess || !service) return nullptr;
  auto** dev = static_cast<IOUSBDeviceInterface182**>(
      queryPlugIn(service, kIOUSBDeviceUserClientTypeID, kIOUSBDeviceInterfaceID182));
  IOObjectRelease(service);
  if (!dev) return nullptr;
  if ((*dev)->USBDeviceOpenSeize(dev) != kIOReturnSuccess) {
    (*dev)->Release(dev);
    return nullptr;
  }
  if (ConfigureDevice(dev) != kIOReturnSuccess) {
    CloseDevice(dev);
    return nullptr;
  }
  return dev;
}

IOReturn ConfigureDevice(IOUSBDeviceInterface182** dev) {
  UInt8 count = 0;
  if ((*dev)->GetNumberOfConfigurations(dev, &count) != kIOReturnSuccess || count == 0) return -1;
  IOUSBConfigurationDescriptorPtr descriptor = nullptr;
  if ((*dev)->GetConfigurationDescriptorPtr(dev, kFirstConfigurationIndex, &descriptor) != kIOReturnSuccess ||
      !descriptor)
    return -1;
  if ((*dev)->SetConfiguration(dev, descriptor->bConfigurationValue) != kIOReturnSuccess) return -1;
  return kIOReturnSuccess;
}

IOUSBInterfaceInterface183** OpenInterface(IOUSBDeviceInterface182** dev) {
  if (!dev) return nullptr;
  IOUSBFindInterfaceRequest request{kIOUSBFindInterfaceDontCare, kIOUSBFindInterfaceDontCare,
                                    kIOUSBFindInterfaceDontCare, kIOUSBFindInterfaceDontCare};
  io_iterator_t iterator = 0;
  if ((*dev)->CreateInterfaceIterator(dev, &request, &iterator) != kIOReturnSuccess) return nullptr;
  io_service_t service = IOIteratorNext(iterator);
  IOObjectRelease(iterator);
  if (!service) return nullptr;
  IOUSBInterfaceInterface183** intf = interfaceOf(service);
  IOObjectRelease(service);
  if (!intf) return nullptr;
  UInt8 intfClass = 0, intfSubClass = 0;
  (*intf)->GetInterfaceClass(intf, &intfClass);
  (*intf)->GetInterfaceSubClass(intf, &intfSubClass);
  CFRunLoopSourceRef source = nullptr;
  if ((*intf)->CreateInterfaceAsyncEventSource(intf, &source) != kIOReturnSuccess || !source) {
    (*intf)->Release(intf);
    return nullptr;
  }
  AddRunLoopSourceToThisRunLoop(source);
  if ((*intf)->USBInterfaceOpenSeize(intf) != kIOReturnSuccess) {
    (*intf)->Release(intf);
    return nullptr;
  }
  return intf;
}

int OpenPipes(USBInfoBlock_X* usbInfoPtr, UInt32* maxPacketSize) {
  if (!usbInfoPtr || !usbInfoPtr->intf) return -1;
  IOUSBInterfaceInterface183** intf = usbInfoPtr->intf;
  UInt8 endpoints = 0;
  if ((*intf)->GetNumEndpoints(intf, &endpoints) != kIOReturnSuccess) {
    dropInterface(usbInfoPtr);
    return -1;
  }
  for (UInt8 pipe = 1; pipe <= endpoints; ++pipe) {
    UInt8 direction = 0, number = 0, type = 0, interval = 0;
    UInt16 packetSize = 0;
    if ((*intf)->GetPipeProperties(intf, pipe, &direction, &number, &type, &packetSize, &interval) !=
        kIOReturnSuccess) {
      dropInterface(usbInfoPtr);
      return -1;
    }
    if (type == kUSBBulk && direction == kUSBIn) {
      usbInfoPtr->bulkPipeIn = pipe;
      if (maxPacketSize) *maxPacketSize = packetSize;
    } else if (type == kUSBBulk && direction == kUSBOut) {
      usbInfoPtr->bulkPipeOut = pipe;
    } else if (type == kUSBInterrupt) {
      usbInfoPtr->interruptPipe = pipe;
      usbInfoPtr->interruptMaxPacketSize = packetSize;
    }
    (*intf)->ResetPipe(intf, pipe);
  }
  if (usbInfoPtr->bulkPipeIn && usbInfoPtr->bulkPipeOut) return 0;
  usbInfoPtr->bulkPipeIn = 0;
  usbInfoPtr->bulkPipeOut = 0;
  return -1;
}

void ClosePipes(USBInfoBlock_X* usbInfoPtr) {
  usbInfoPtr->bulkPipeOut = 0;
  usbInfoPtr->bulkPipeIn = 0;
  usbInfoPtr->interruptPipe = 0;
}

void CloseInterface(IOUSBInterfaceInterface183** intf) {
  if (!intf) return;
  (*intf)->USBInterfaceClose(intf);
  (*intf)->Release(intf);
}

void CloseDevice(IOUSBDeviceInterface182** dev) {
  if (!dev) return;
  (*dev)->USBDeviceClose(dev);
  (*dev)->Release(dev);
}

void TermPTP_X(USBInfoBlock_X* usbInfoPtr) {
  if (!usbInfoPtr) return;
  // The record is emptied at once, under the lock transfers read it by; what
  // it held is closed after, while a transfer still running keeps its own
  // reference of the interface (HeldInterface).
  USBInfoBlock_X closing{};
  {
    std::lock_guard guard(gUSBInfoMutex);
    closing = *usbInfoPtr;
    ClosePipes(usbInfoPtr);
    usbInfoPtr->deviceValidFlag = 0;
    usbInfoPtr->intf = nullptr;
    usbInfoPtr->dev = nullptr;
    usbInfoPtr->masterPort = 0;
  }
  CloseInterface(closing.intf);
  CloseDevice(closing.dev);
  if (closing.masterPort) releaseMasterPort(&closing);
}

HeldInterface::HeldInterface(const USBInfoBlock_X* usbInfoPtr) {
  if (!usbInfoPtr) return;
  std::lock_guard guard(gUSBInfoMutex);
  held_ = *usbInfoPtr;
  if (held_.intf) (*held_.intf)->AddRef(held_.intf);
}

HeldInterface::~HeldInterface() {
  if (held_.intf) (*held_.intf)->Release(held_.intf);
}

}  // namespace camlink
