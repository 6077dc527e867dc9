// Finding, opening and closing the PTP camera's device, interface and pipes.
#include <mutex>

#include "IOKit/IOCFPlugIn.h"
#include "IOKit/usb/USB.h"
#include "ptp/PTPUSBTransport.h"
#include "tools/CameraCatalogueData.h"
#include "usb/DeviceWatcher.h"

namespace camlink {

namespace {

// ConfigureDevice reads the configuration descriptor at this index, which is the device's first.
constexpr UInt8 kFirstConfigurationIndex = 0;

// Orders the closing of the connection record against the transfers that
// read it: the camera's removal closes it on the device task while a
// transfer may run on the caller's thread.
std::mutex gUSBInfoMutex;

// Asks the plug-in of `service` for the COM interface `interfaceID`; the
// plug-in is released, the service is not. NULL on failure, with the
// failure at *failure when given.
void* queryPlugIn(io_service_t service, CFUUIDRef plugInType, CFUUIDRef interfaceID, IOReturn* failure = nullptr) {
  IOCFPlugInInterface** plugIn = nullptr;
  SInt32 score = 0;
  // The call requires the score, but the score is never looked at afterwards.
  IOReturn made = IOCreatePlugInInterfaceForService(service, plugInType, kIOCFPlugInInterfaceID, &plugIn, &score);
  if (made != kIOReturnSuccess || !plugIn) {
    // A success that gave no plug-in is still reported as a failure, kIOReturnError.
    if (failure) *failure = made != kIOReturnSuccess ? made : kIOReturnError;
    return nullptr;
  }
  void* object = nullptr;
  // The interface from QueryInterface carries its own reference, so the plug-in can be released
  // right after the query.
  HRESULT result = (*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(interfaceID), &object);
  (*plugIn)->Release(plugIn);
  if (result != S_OK) {
    if (failure) *failure = kIOReturnError;
    return nullptr;
  }
  return object;
}

IOUSBInterfaceInterface183** interfaceOf(io_service_t service, IOReturn* failure = nullptr) {
  return static_cast<IOUSBInterfaceInterface183**>(
      queryPlugIn(service, kIOUSBInterfaceUserClientTypeID, kIOUSBInterfaceInterfaceID183, failure));
}

// Only this one product ID gets the Device Reset class request during the open.
bool onResetList(UInt16 product) { return product == kPTPResetListProductID; }

// The interface service matches the record's vendor and product.
bool matchesCamera(IOUSBInterfaceInterface183** intf, const USBInfoBlock_X& record) {
  // The record's vendor and product come from InitPTP_X. An interface whose IDs cannot be read
  // never matches.
  UInt16 vendor = 0, product = 0;
  UInt32 location = 0;
  if ((*intf)->GetDeviceVendor(intf, &vendor) != kIOReturnSuccess) return false;
  if ((*intf)->GetDeviceProduct(intf, &product) != kIOReturnSuccess) return false;
  (*intf)->GetLocationID(intf, &location);
  return vendor == record.vendor && product == record.product;
}

void releaseMasterPort(USBInfoBlock_X* usbInfoPtr) {
  // The port is zeroed after deallocation, so the next OpenPTPInterface asks for a new one.
  mach_port_deallocate(mach_task_self(), usbInfoPtr->masterPort);
  usbInfoPtr->masterPort = 0;
}

// Drops the record's interface after `failure`, which it hands on.
IOReturn dropInterface(USBInfoBlock_X* usbInfoPtr, IOReturn failure) {
  (*usbInfoPtr->intf)->USBInterfaceClose(usbInfoPtr->intf);
  (*usbInfoPtr->intf)->Release(usbInfoPtr->intf);
  // Clearing intf keeps TermPTP_X from closing and releasing the interface a second time.
  usbInfoPtr->intf = nullptr;
  return failure;
}

// The failure to hand on where `kr` may be kIOReturnSuccess although the
// step failed (a call that answered success but gave nothing).
IOReturn failureOrError(IOReturn kr) { return kr != kIOReturnSuccess ? kr : kIOReturnError; }

}  // namespace

void InitPTP_X(USBInfoBlock_X* usbInfoPtr, const PTPInfo* info) {
  if (!usbInfoPtr) return;
  usbInfoPtr->vendor = kMakerVendorID;
  // The product is the low 16 bits of modelID; for example, modelID 0x00013B01 gives 0x3B01, the
  // reset-list product.
  usbInfoPtr->product = info ? static_cast<UInt16>(info->modelID & 0xFFFF) : 0;
  // deviceValidFlag and masterPort are left as they are, so a port from an earlier open is reused
  // below.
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
    // The port is released on this failure, so a later call starts from a fresh port.
    releaseMasterPort(usbInfoPtr);
    return -1;
  }
  // A camera that fails to open leaves the reason of its last step that
  // failed (kIOReturnNoDevice once it left the bus).
  SInt32 status = -1;
  bool searching = true;
  // Interfaces that give no plug-in or do not match are skipped. A matching camera whose device
  // fails to open lets the search go on while keeping that failure. Once a device opens, the
  // search ends whether or not its interface opens.
  while (searching) {
    io_service_t service = IOIteratorNext(iterator);
    if (!service) break;
    IOUSBInterfaceInterface183** candidate = interfaceOf(service);
    // The service is not needed once its plug-in interface has been queried.
    IOObjectRelease(service);
    if (!candidate) continue;
    if (!matchesCamera(candidate, *usbInfoPtr)) {
      (*candidate)->Release(candidate);
      continue;
    }
    UInt16 product = usbInfoPtr->product;
    IOReturn failure = kIOReturnSuccess;
    usbInfoPtr->dev = OpenDevice(candidate, &failure);
    (*candidate)->Release(candidate);
    if (!usbInfoPtr->dev) {
      status = failure;
      continue;
    }
    usbInfoPtr->intf = OpenInterface(usbInfoPtr->dev, &failure);
    searching = false;
    if (!usbInfoPtr->intf) {
      status = failure;
      break;
    }
    // The reset goes out through classRequest, which reads the interface just stored in the
    // record, so it must come after OpenInterface and before the pipes are found.
    if (onResetList(product)) DeviceResetReq(usbInfoPtr);
    status = OpenPipes(usbInfoPtr, maxPacketSize);
    // deviceValidFlag is set only when the pipes were found as well.
    if (status == 0) usbInfoPtr->deviceValidFlag = 1;
  }
  IOObjectRelease(iterator);
  // Status stays -1 when no interface of the camera was found.
  return status;
}

IOUSBDeviceInterface182** OpenDevice(IOUSBInterfaceInterface183** inf, IOReturn* failure) {
  *failure = kIOReturnBadArgument;
  if (!inf) return nullptr;
  io_service_t service = 0;
  // A call that answered success but gave no service still fails, with kIOReturnError.
  if (IOReturn kr = (*inf)->GetDevice(inf, &service); kr != kIOReturnSuccess || !service) {
    *failure = failureOrError(kr);
    return nullptr;
  }
  auto** dev = static_cast<IOUSBDeviceInterface182**>(
      queryPlugIn(service, kIOUSBDeviceUserClientTypeID, kIOUSBDeviceInterfaceID182, failure));
  IOObjectRelease(service);
  if (!dev) return nullptr;
  *failure = (*dev)->USBDeviceOpenSeize(dev);
  if (*failure != kIOReturnSuccess) {
    (*dev)->Release(dev);
    return nullptr;
  }
  *failure = ConfigureDevice(dev);
  if (*failure != kIOReturnSuccess) {
    // A configuration failure closes the opened device before releasing it, while a failed open
    // only releases it.
    CloseDevice(dev);
    return nullptr;
  }
  return dev;
}

IOReturn ConfigureDevice(IOUSBDeviceInterface182** dev) {
  UInt8 count = 0;
  // A failed query or zero configurations gives -1 rather than an IOReturn from the USB layer.
  if ((*dev)->GetNumberOfConfigurations(dev, &count) != kIOReturnSuccess || count == 0) return -1;
  IOUSBConfigurationDescriptorPtr descriptor = nullptr;
  if ((*dev)->GetConfigurationDescriptorPtr(dev, kFirstConfigurationIndex, &descriptor) != kIOReturnSuccess ||
      !descriptor)
    return -1;
  // SetConfiguration takes the descriptor's configuration value, not the index; index 0 may carry
  // value 1.
  return (*dev)->SetConfiguration(dev, descriptor->bConfigurationValue);
}

IOUSBInterfaceInterface183** OpenInterface(IOUSBDeviceInterface182** dev, IOReturn* failure) {
  *failure = kIOReturnBadArgument;
  if (!dev) return nullptr;
  // Every field is "don't care", so the first interface the iterator yields is taken, whatever its
  // class.
  IOUSBFindInterfaceRequest request{kIOUSBFindInterfaceDontCare, kIOUSBFindInterfaceDontCare,
                                    kIOUSBFindInterfaceDontCare, kIOUSBFindInterfaceDontCare};
  io_iterator_t iterator = 0;
  *failure = (*dev)->CreateInterfaceIterator(dev, &request, &iterator);
  if (*failure != kIOReturnSuccess) return nullptr;
  io_service_t service = IOIteratorNext(iterator);
  // The iterator is released after its first service, so further interfaces are never looked at.
  IOObjectRelease(iterator);
  *failure = kIOReturnError;
  if (!service) return nullptr;
  IOUSBInterfaceInterface183** intf = interfaceOf(service, failure);
  IOObjectRelease(service);
  if (!intf) return nullptr;
  UInt8 intfClass = 0, intfSubClass = 0;
  (*intf)->GetInterfaceClass(intf, &intfClass);
  (*intf)->GetInterfaceSubClass(intf, &intfSubClass);
  CFRunLoopSourceRef source = nullptr;
  if (IOReturn kr = (*intf)->CreateInterfaceAsyncEventSource(intf, &source); kr != kIOReturnSuccess || !source) {
    *failure = failureOrError(kr);
    (*intf)->Release(intf);
    return nullptr;
  }
  // The event source goes on this thread's run loop, where asynchronous completions such as the
  // interrupt read's callback are delivered.
  AddRunLoopSourceToThisRunLoop(source);
  *failure = (*intf)->USBInterfaceOpenSeize(intf);
  if (*failure != kIOReturnSuccess) {
    (*intf)->Release(intf);
    return nullptr;
  }
  return intf;
}

IOReturn OpenPipes(USBInfoBlock_X* usbInfoPtr, UInt32* maxPacketSize) {
  if (!usbInfoPtr || !usbInfoPtr->intf) return -1;
  IOUSBInterfaceInterface183** intf = usbInfoPtr->intf;
  UInt8 endpoints = 0;
  // Any failed answer from the interface closes and drops it through dropInterface and is handed
  // back; the device stays open.
  if (IOReturn kr = (*intf)->GetNumEndpoints(intf, &endpoints); kr != kIOReturnSuccess)
    return dropInterface(usbInfoPtr, kr);
  // Pipe references are 1-based, with 0 being the control pipe, so 3 endpoints give pipes 1, 2 and
  // 3.
  for (UInt8 pipe = 1; pipe <= endpoints; ++pipe) {
    UInt8 direction = 0, number = 0, type = 0, interval = 0;
    UInt16 packetSize = 0;
    if (IOReturn kr = (*intf)->GetPipeProperties(intf, pipe, &direction, &number, &type, &packetSize, &interval);
        kr != kIOReturnSuccess) {
      return dropInterface(usbInfoPtr, kr);
    }
    // A later pipe of the same kind replaces an earlier one, and *maxPacketSize is taken from the
    // last bulk-in pipe.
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
  // Only the bulk pair is required; the interrupt pipe may be missing.
  if (usbInfoPtr->bulkPipeIn && usbInfoPtr->bulkPipeOut) return 0;
  // A half-found bulk pair is cleared so neither pipe is used; the interface stays open.
  usbInfoPtr->bulkPipeIn = 0;
  usbInfoPtr->bulkPipeOut = 0;
  return -1;
}

void ClosePipes(USBInfoBlock_X* usbInfoPtr) {
  // Only the references are forgotten; nothing is closed on the USB side.
  usbInfoPtr->bulkPipeOut = 0;
  usbInfoPtr->bulkPipeIn = 0;
  usbInfoPtr->interruptPipe = 0;
}

void CloseInterface(IOUSBInterfaceInterface183** intf) {
  // Closed before released, since the release may free the object the close goes through.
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
    // The copy is taken under the same mutex as HeldInterface's copy, so a transfer sees either
    // the whole old record or the emptied one.
    closing = *usbInfoPtr;
    ClosePipes(usbInfoPtr);
    usbInfoPtr->deviceValidFlag = 0;
    usbInfoPtr->intf = nullptr;
    usbInfoPtr->dev = nullptr;
    usbInfoPtr->masterPort = 0;
  }
  // The closing calls run outside the lock, so a transfer taking its copy meanwhile waits only for
  // the copy, not for the USB layer.
  CloseInterface(closing.intf);
  CloseDevice(closing.dev);
  // A port of 0 means none is held.
  if (closing.masterPort) releaseMasterPort(&closing);
}

HeldInterface::HeldInterface(const USBInfoBlock_X* usbInfoPtr) {
  if (!usbInfoPtr) return;
  std::lock_guard guard(gUSBInfoMutex);
  held_ = *usbInfoPtr;
  // The extra reference keeps TermPTP_X's Release from freeing the interface while this copy uses
  // it; the destructor gives it back.
  if (held_.intf) (*held_.intf)->AddRef(held_.intf);
}

HeldInterface::~HeldInterface() {
  // If TermPTP_X has already released the record's reference, this release is the last.
  if (held_.intf) (*held_.intf)->Release(held_.intf);
}

}  // namespace camlink
