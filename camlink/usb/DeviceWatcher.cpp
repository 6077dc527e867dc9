#include "usb/DeviceWatcher.h"

#include "CoreFoundation/CFNumber.h"
#include "IOKit/IOKitLib.h"
#include "tools/CameraCatalogueData.h"
#include "usb/CameraType.h"
#include "usb/DeviceList.h"
#include "usb/DevicePlugIn.h"
#include "usb/PTPLink.h"

namespace camlink {

std::atomic<CFRunLoopRef> gThisRunLoop{nullptr};

namespace {

constexpr OSStatus kNoRecord = -2;
constexpr OSStatus kWatchNotStarted = -1;
constexpr SInt32 kSeizeFailed = -1;

// What MainInterfaceProc made and must give back, however it ends.
struct Watch {
  IONotificationPortRef port = nullptr;
  io_iterator_t added = 0;
  io_iterator_t removed = 0;
};

void setShortNumber(CFMutableDictionaryRef dictionary, CFStringRef key, SInt16 value) {
  CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberShortType, &value);
  CFDictionarySetValue(dictionary, key, number);
  CFRelease(number);
}

void endWatching(Watch& watch) {
  if (watch.port) IONotificationPortDestroy(watch.port);
  if (watch.added) IOObjectRelease(watch.added);
  if (watch.removed) IOObjectRelease(watch.removed);
}

void releaseThisRunLoop() {
  if (CFRunLoopRef loop = gThisRunLoop.exchange(nullptr)) CFRelease(loop);
}

SInt16 locationOf(io_service_t service) {
  SInt16 location = 0;
  GetDeviceProperty(nullptr, service, &location);
  return location;
}

bool cameraIsOpen(MyDeviceTaskParam_Ptr record) { return record->intf.load() != nullptr; }

// Tells the waiting creator that the camera could not be opened.
void reportConnectFailure(MyDeviceTaskParam_Ptr record, SInt32 status) {
  record->connectErr = status;
  SetSemaphore(record->semaphoreID);
}

// 0 once open, else PTP_OpenCamera's failure.
SInt32 openPTPCamera(MyDeviceTaskParam_Ptr record, SInt16 product) {
  gCameraType = kCameraTypePTP;
  gPTPInfo.modelID = static_cast<UInt32>(static_cast<UInt16>(product));
  SInt32 status = PTPLink().PTP_OpenCamera(&gPTPInfo);
  if (status != 0) return status;
  record->connectErr = 0;
  record->intf = gPTPInfo.intf;
  return 0;
}

// Takes dev: on failure it is closed and released. 0 once open; -1 when the
// device is held elsewhere; else the failure of its set-up.
SInt32 openCompactCamera(MyDeviceTaskParam_Ptr record, IOUSBDeviceInterface** dev) {
  gCameraType = kCameraTypeCompact;
  if ((*dev)->USBDeviceOpenSeize(dev) != kIOReturnSuccess) {
    (*dev)->Release(dev);
    return kSeizeFailed;
  }
  IOReturn status = ConfigureAnchorDevice(dev);
  if (status == kIOReturnSuccess) status = FindInterfaces(dev, record);
  if (status != kIOReturnSuccess) {
    (*dev)->USBDeviceClose(dev);
    (*dev)->Release(dev);
    return status;
  }
  record->dev = dev;
  return 0;
}

// Opens the camera of one matching service, which it releases: 0 once open
// or when the service is not the record's product; else the failure.
SInt32 openCamera(MyDeviceTaskParam_Ptr record, io_service_t service) {
  SInt16 location = locationOf(service);
  IOCFPlugInInterface** plugIn = nullptr;
  IOReturn made = createDevicePlugIn(service, &plugIn);
  kern_return_t released = IOObjectRelease(service);
  if (made != kIOReturnSuccess || released != KERN_SUCCESS) {
    if (plugIn) (*plugIn)->Release(plugIn);
    return made != kIOReturnSuccess ? made : kIOReturnError;
  }
  IOUSBDeviceInterface** dev = queryDeviceInterface(plugIn);
  if (!dev) return kIOReturnError;
  UInt16 vendor = 0;
  UInt16 product = 0;
  (*dev)->GetDeviceVendor(dev, &vendor);
  (*dev)->GetDeviceProduct(dev, &product);
  if (vendor != kMakerVendorID || static_cast<SInt16>(product) != static_cast<SInt16>(record->productID)) {
    (*dev)->Release(dev);
    return 0;
  }
  SInt32 status = 0;
  if (GetCameraType_X(static_cast<SInt16>(product)) == kCameraTypePTP) {
    status = openPTPCamera(record, static_cast<SInt16>(product));
    (*dev)->Release(dev);
  } else {
    status = openCompactCamera(record, dev);
  }
  if (status != 0) return status;
  // From now on only this device's departure ends the connection.
  record->locatAddr = static_cast<UInt16>(location);
  if (ChainEventBuffersToUnusingQueue() == noErr) StartThisRunLoopTimer();
  // The camera is open, with its interrupt read pending: the creator may go on.
  SetSemaphore(record->semaphoreID);
  return 0;
}

// Opens the record's camera among the matching services the iterator
// walks; whether any of them was at the record's location.
bool openWantedCameras(MyDeviceTaskParam_Ptr record, io_iterator_t iterator) {
  bool seen = false;
  SInt32 failure = 0;
  while (io_service_t service = IOIteratorNext(iterator)) {
    bool atLocation =
        record && (record->locatAddr == 0 || static_cast<UInt16>(locationOf(service)) == record->locatAddr);
    seen = seen || atLocation;
    if (atLocation && !cameraIsOpen(record)) {
      if (SInt32 status = openCamera(record, service); status != 0) failure = status;
    } else {
      IOObjectRelease(service);
    }
  }
  // Every camera tried failed (one unplugged as it opened, one held
  // elsewhere): the creator hears of it now, not at the end of its wait.
  if (failure != 0 && !cameraIsOpen(record)) reportConnectFailure(record, failure);
  return seen;
}

// Requests both notifications for the maker's device with the record's
// product ID, and opens a camera that is attached already.
OSStatus startWatching(MyDeviceTaskParam_Ptr record, Watch& watch) {
  mach_port_t masterPort = MACH_PORT_NULL;
  if (IOMasterPort(bootstrap_port, &masterPort) != KERN_SUCCESS || masterPort == MACH_PORT_NULL)
    return kWatchNotStarted;
  CreateThisRunLoopTimer();
  CFMutableDictionaryRef matching = IOServiceMatching(kIOUSBDeviceClassName);
  if (!matching) {
    mach_port_deallocate(mach_task_self(), masterPort);
    return kWatchNotStarted;
  }
  setShortNumber(matching, CFSTR("idVendor"), static_cast<SInt16>(kMakerVendorID));
  setShortNumber(matching, CFSTR("idProduct"), static_cast<SInt16>(record->productID));

  watch.port = IONotificationPortCreate(masterPort);
  AddRunLoopSourceToThisRunLoop(IONotificationPortGetRunLoopSource(watch.port));

  // Each request consumes one reference: the first takes this one, the second ours.
  CFRetain(matching);
  OSStatus status = IOServiceAddMatchingNotification(watch.port, kIOFirstMatchNotification, matching,
                                                     BulkTestDeviceAdded, record, &watch.added);
  if (status == kIOReturnSuccess) {
    status = IOServiceAddMatchingNotification(watch.port, kIOTerminatedNotification, matching, BulkTestDeviceRemoved,
                                              record, &watch.removed);
  } else {
    CFRelease(matching);
  }
  mach_port_deallocate(mach_task_self(), masterPort);
  if (status != kIOReturnSuccess) return status;
  // Departures are watched before a camera is opened, so that one leaving
  // right after its opening is not missed. Walking each iterator arms it.
  BulkTestDeviceRemoved(record, watch.removed);
  // A camera asked for at its location (one the caller listed) that is not
  // there when the watch begins has left the bus: the open says so now
  // rather than waiting for it to come back.
  if (!openWantedCameras(record, watch.added) && record->locatAddr != 0)
    reportConnectFailure(record, kIOReturnNoDevice);
  return kIOReturnSuccess;
}

}  // namespace

OSStatus MainInterfaceProc(MyDeviceTaskParam_Ptr record) {
  if (!record) return kNoRecord;
  SetThisRunLoop();
  Watch watch;
  OSStatus status = startWatching(record, watch);
  // A close asked for before the run loop was known finds running cleared.
  if (status == noErr && record->running) CFRunLoopRun();
  RemoveDevice(record);
  endWatching(watch);
  releaseThisRunLoop();
  return status;
}

void BulkTestDeviceAdded(void* refCon, io_iterator_t iterator) {
  openWantedCameras(static_cast<MyDeviceTaskParam_Ptr>(refCon), iterator);
}

void BulkTestDeviceRemoved(void* refCon, io_iterator_t iterator) {
  auto record = static_cast<MyDeviceTaskParam_Ptr>(refCon);
  while (io_service_t service = IOIteratorNext(iterator)) {
    if (record && cameraIsOpen(record) && static_cast<UInt16>(locationOf(service)) == record->locatAddr) {
      RemoveDevice(record);
      StopThisRunLoop(record->intf);
    }
    IOObjectRelease(service);
  }
}

void RemoveDevice(MyDeviceTaskParam_Ptr record) {
  if (!record) return;
  StopThisRunLoopTimer(record->intf);
  ReleaseUsedQueue();
  ReleaseUnusingQueue();
  // Out of the record first: a command posted from now on finds no interface,
  // and a running one is aborted before the interface goes.
  IOUSBInterfaceInterface183** intf = record->intf.exchange(nullptr);
  refreshCommandTaskOn(intf);
  if (gCameraType == kCameraTypePTP) {
    PTPLink().PTP_CloseCamera();
    record->dev = nullptr;
    return;
  }
  TerminateThisInterface(intf);
  if (intf) WaitSemaphore(record->semaphoreID, 0);
  TerminateThisDevice(record->dev.exchange(nullptr));
}

void EndInterfaceProc(MyDeviceTaskParam_Ptr record) {
  if (!record) return;
  StopThisRunLoopTimer(nullptr);
  // The device task closes the camera itself once its run loop has stopped.
  StopThisRunLoop(nullptr);
}

void SetThisRunLoop() {
  CFRunLoopRef loop = CFRunLoopGetCurrent();
  CFRetain(loop);
  if (CFRunLoopRef previous = gThisRunLoop.exchange(loop)) CFRelease(previous);
}

void StopThisRunLoop(IOUSBInterfaceInterface183** intf) {
  CFRunLoopRef loop = gThisRunLoop.exchange(nullptr);
  if (!loop) return;
  CFRunLoopStop(loop);
  CFRelease(loop);
  AbortInterruptIn(intf);
}

void AddRunLoopSourceToThisRunLoop(CFRunLoopSourceRef source) {
  CFRunLoopRef loop = gThisRunLoop.load();
  if (loop && source) CFRunLoopAddSource(loop, source, kCFRunLoopDefaultMode);
}

}  // namespace camlink
