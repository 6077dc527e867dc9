// Fixture of the USB runtime tests: the runtime built, manual time, emulated
// cameras on the virtual bus, and helpers that wait for the device task
// without sleeping. Everything the tests touch is reset at the end.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "CoreFoundation/CFNumber.h"
#include "CoreFoundation/CFRunLoop.h"
#include "Waits.h"
#include "platform/Clock.h"
#include "platform/PlatformTesting.h"
#include "platform/RunLoopTasks.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/VirtualCompactCamera.h"
#include "testing/CamlinkTesting.h"
#include "tools/CameraCatalogueData.h"
#include "usb/CameraType.h"
#include "usb/CompactTransport.h"
#include "usb/DeviceList.h"
#include "usb/DevicePlugIn.h"
#include "usb/DeviceWatcher.h"
#include "usb/USBRuntime.h"

namespace camlink::usbtest {

using Bytes = std::vector<UInt8>;

inline sim::compact::CameraModel cameraModel(SInt16 product = kProductIDQuill300) {
  return sim::compact::catalogueModel(kMakerVendorID, UInt16(product), "Quill");
}

// Runs `work` on the device task's run loop after everything that was queued
// for it or signalled to it before this call (notifications, completions),
// and waits for it. The loop must keep running until then.
inline void onDeviceTask(std::function<void()> work) {
  CFRunLoopRef loop = gThisRunLoop.load();
  ASSERT_NE(loop, nullptr);
  // Shared with the run loop, which may reach the work after the wait gave
  // up: it then leaves the work alone.
  struct Hop {
    std::mutex mutex;
    bool abandoned = false;  // guarded by mutex
    std::function<void()> work;
    testsupport::Latch done;
  };
  auto hop = std::make_shared<Hop>();
  hop->work = std::move(work);
  // Tasks run before sources in one pass: the second hop runs in a later pass,
  // after the sources signalled before the first hop.
  ASSERT_TRUE(platform::cf::performOnRunLoop(loop, [loop, hop] {
    platform::cf::performOnRunLoop(loop, [hop] {
      std::lock_guard lock(hop->mutex);
      if (hop->abandoned) return;
      hop->work();
      hop->done.open();
    });
  }));
  ::testing::AssertionResult ran = hop->done.wait("the device task to run the test's work");
  if (!ran) {
    std::lock_guard lock(hop->mutex);
    hop->abandoned = true;
  }
  ASSERT_TRUE(ran);
}

// Takes the next message off `queue` as it comes (its parameters into p1 to
// p3 when given). The platform's waits keep the test's manual time, so this
// looks at the queue again until the wait bound passes.
inline ::testing::AssertionResult takeMessage(MPQueueID queue, std::string_view what, void** p1 = nullptr,
                                              void** p2 = nullptr, void** p3 = nullptr) {
  return testsupport::waitUntil(what, [&] { return MPWaitOnQueue(queue, p1, p2, p3, kDurationImmediate) == noErr; });
}

// The number of buffers in the free queue, counted on the device task so that
// no completion runs meanwhile (or here, when no device task runs).
inline int freeBufferCount() {
  int count = 0;
  auto countThem = [&count] {
    std::vector<UInt8*> taken;
    UInt8* buffer = nullptr;
    while (GetUnusingQueue(&buffer) == noErr) taken.push_back(buffer);
    for (UInt8* each : taken) AddUnusingQueue(each);
    count = int(taken.size());
  };
  if (gThisRunLoop.load()) {
    onDeviceTask(countThem);
  } else {
    countThem();
  }
  return count;
}

// The next filled event buffer, waiting for it; the caller gives it back.
inline UInt8* waitForFilledBuffer() {
  void* buffer = nullptr;
  EXPECT_TRUE(takeMessage(gUsedQueueID.load(), "a filled event buffer", &buffer));
  return static_cast<UInt8*>(buffer);
}

// The location address (bus and USB address) of the device plugged at
// locationID, as the device list and the device task take it.
inline SInt16 locatAddrAt(UInt32 locationID) {
  io_iterator_t iterator = 0;
  EXPECT_EQ(IOServiceGetMatchingServices(kIOMasterPortDefault, IOServiceMatching(kIOUSBDeviceClassName), &iterator),
            kIOReturnSuccess);
  SInt16 found = 0;
  while (io_service_t service = IOIteratorNext(iterator)) {
    CFTypeRef property = IORegistryEntryCreateCFProperty(service, CFSTR("locationID"), kCFAllocatorDefault, 0);
    SInt64 location = 0;
    if (property && CFNumberGetValue(static_cast<CFNumberRef>(property), kCFNumberSInt64Type, &location) &&
        UInt32(location) == locationID)
      GetDeviceProperty(nullptr, service, &found);
    if (property) CFRelease(property);
    IOObjectRelease(service);
  }
  IOObjectRelease(iterator);
  return found;
}

// Opens the device plugged at locationID as another program would, so that
// nobody else can open it; the caller releases the handle.
inline IOUSBDeviceInterface** holdDeviceAt(UInt32 locationID) {
  io_iterator_t iterator = 0;
  EXPECT_EQ(IOServiceGetMatchingServices(kIOMasterPortDefault, IOServiceMatching(kIOUSBDeviceClassName), &iterator),
            kIOReturnSuccess);
  IOUSBDeviceInterface** held = nullptr;
  while (io_service_t service = IOIteratorNext(iterator)) {
    IOCFPlugInInterface** plugIn = nullptr;
    IOUSBDeviceInterface** dev =
        createDevicePlugIn(service, &plugIn) == kIOReturnSuccess ? queryDeviceInterface(plugIn) : nullptr;
    IOObjectRelease(service);
    UInt32 location = 0;
    if (dev && !held && (*dev)->GetLocationID(dev, &location) == kIOReturnSuccess && location == locationID &&
        (*dev)->USBDeviceOpen(dev) == kIOReturnSuccess) {
      held = dev;
    } else if (dev) {
      (*dev)->Release(dev);
    }
  }
  IOObjectRelease(iterator);
  EXPECT_NE(held, nullptr);
  return held;
}

class UsbRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::useManualTime();
    ASSERT_EQ(Create_X(), noErr);
  }

  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
  }

  // Plugs an emulated compact camera; its location ID.
  UInt32 plug(const std::shared_ptr<platform::usb::VirtualDevice>& device, unsigned port = 0) {
    UInt32 location = platform::usb::VirtualBus::instance().plug(device, port);
    EXPECT_NE(location, 0u);
    return location;
  }
  std::shared_ptr<sim::compact::VirtualCompactCamera> plugCamera(unsigned port = 0,
                                                                 SInt16 product = kProductIDQuill300) {
    auto camera = std::make_shared<sim::compact::VirtualCompactCamera>(cameraModel(product));
    plug(camera, port);
    return camera;
  }
  // Plugs an emulated compact camera at port and gives its location ID.
  UInt32 plugCameraAt(unsigned port, std::shared_ptr<sim::compact::VirtualCompactCamera>* camera = nullptr) {
    auto made = std::make_shared<sim::compact::VirtualCompactCamera>(cameraModel());
    if (camera) *camera = made;
    return plug(made, port);
  }

  // Waits until the device task has ended by itself, leaving its termination
  // message for RemoveDeviceTask.
  void waitForDeviceTaskEnd() {
    MyDeviceTaskParam_Ptr record = ReadUsedDeviceTaskParam_Ptr();
    ASSERT_NE(record, nullptr);
    void* p1 = nullptr;
    void* p2 = nullptr;
    void* status = nullptr;
    ASSERT_TRUE(takeMessage(record->terminationQueueID, "the device task's termination message", &p1, &p2, &status));
    ASSERT_EQ(MPNotifyQueue(record->terminationQueueID, p1, p2, status), noErr);
  }

  // The location ID of the open camera's interface.
  static UInt32 openLocationID() {
    IOUSBInterfaceInterface183** intf = GetThisInterface();
    UInt32 location = 0;
    if (intf) (*intf)->GetLocationID(intf, &location);
    return location;
  }
};

}  // namespace camlink::usbtest
