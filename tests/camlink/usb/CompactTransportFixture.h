// Fixtures of the compact-camera protocol tests: the emulated compact camera
// on the virtual bus with its interface opened directly through the
// IOKit-shaped API (no device task), and the transport's buffers allocated.
// Header-only, so that the tests of the handlers in tests/camlink/remote use
// it too.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "IOKit/IOCFPlugIn.h"
#include "IOKit/IOKitLib.h"
#include "IOKit/usb/IOUSBLib.h"
#include "platform/Clock.h"
#include "platform/PlatformTesting.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/VirtualCompactCamera.h"
#include "testing/CamlinkTesting.h"
#include "tools/CameraCatalogueData.h"
#include "usb/CompactTransport.h"

namespace camlink::test {

using Bytes = std::vector<UInt8>;

// wValue of the vendor requests the host sends, as the camera sees them.
constexpr UInt16 kCommandFrameValue = 0x10;
constexpr UInt16 kResetBulkInValue = 0x05;
constexpr UInt16 kNegotiationFrameValue = 0x11;
constexpr UInt16 kDeviceIDValue = 0x01;
constexpr UInt16 kNegotiationDataValue = 0x04;
constexpr UInt16 kWakeUpValue = 0x55;

inline sim::compact::CameraModel testModel() {
  return sim::compact::catalogueModel(kMakerVendorID, UInt16(kProductIDQuill300), "Quill 300");
}

// Little-endian words of a wire buffer, for building expected frames.
inline void put16(Bytes& out, UInt16 v) {
  out.push_back(UInt8(v));
  out.push_back(UInt8(v >> 8));
}
inline void put32(Bytes& out, UInt32 v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(UInt8(v >> shift));
}
// The values as consecutive little-endian u32 words.
inline Bytes words(std::initializer_list<UInt32> values) {
  Bytes out;
  for (UInt32 value : values) put32(out, value);
  return out;
}
inline UInt32 get32(const Bytes& in, size_t offset) {
  return UInt32(in.at(offset)) | UInt32(in.at(offset + 1)) << 8 | UInt32(in.at(offset + 2)) << 16 |
         UInt32(in.at(offset + 3)) << 24;
}
// A 64-byte frame header.
inline Bytes header(UInt32 totalLength, UInt16 category, UInt32 parameter) {
  Bytes out;
  put32(out, totalLength);
  put16(out, category);
  put32(out, parameter);
  out.resize(kFrameHeaderBytes, 0);
  return out;
}

// The data stages of the vendor requests of `value` the camera received.
inline std::vector<Bytes> receivedRequests(const sim::compact::CompactCamera& camera, UInt16 value) {
  std::vector<Bytes> found;
  for (const sim::compact::ReceivedTransfer& transfer : camera.received()) {
    if (transfer.endpoint == 0 && transfer.setup.wValue == value) found.push_back(transfer.data);
  }
  return found;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Opens the first interface of the bus's only device; the handle is released
// by the caller.
inline QLUSBInterfaceHandle openFirstInterface() {
  io_iterator_t iterator = 0;
  EXPECT_EQ(IOServiceGetMatchingServices(kIOMasterPortDefault, IOServiceMatching(kIOUSBInterfaceClassName), &iterator),
            kIOReturnSuccess);
  io_service_t service = IOIteratorNext(iterator);
  IOObjectRelease(iterator);
  if (!service) return nullptr;
  IOCFPlugInInterface** plugIn = nullptr;
  SInt32 score = 0;
  IOCreatePlugInInterfaceForService(service, kIOUSBInterfaceUserClientTypeID, kIOCFPlugInInterfaceID, &plugIn, &score);
  IOObjectRelease(service);
  if (!plugIn) return nullptr;
  QLUSBInterfaceHandle intf = nullptr;
  (*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(kIOUSBInterfaceInterfaceID183),
                            reinterpret_cast<LPVOID*>(&intf));
  (*plugIn)->Release(plugIn);
  if (intf) {
    EXPECT_EQ((*intf)->USBInterfaceOpen(intf), kIOReturnSuccess);
  }
  return intf;
}

// A device plugged in and its interface opened, the transport initialised.
// Resets everything it touched at the end.
class PluggedDeviceTest : public ::testing::Test {
 protected:
  void plugAndOpen(std::shared_ptr<platform::usb::VirtualDevice> device) {
    ASSERT_EQ(InitUSBCommunication(), 0);
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(device), 0u);
    intf = openFirstInterface();
    ASSERT_NE(intf, nullptr);
  }
  void TearDown() override {
    if (intf) (*intf)->Release(intf);
    intf = nullptr;
    camlink::resetForTests();
    platform::resetForTests();
  }

  QLUSBInterfaceHandle intf = nullptr;
};

// The emulated compact camera.
class CompactCameraTest : public PluggedDeviceTest {
 protected:
  void SetUp() override { plugAndOpen(device); }

  sim::compact::CompactCamera& camera() { return device->camera(); }
  void wakeUp() {
    UInt8 deviceID[kDeviceIDReplyBytes] = {};
    ASSERT_EQ(QLUSBWakeUpProcess(intf, deviceID), 0);
    camera().clearReceived();
  }
  // The vendor requests of `value` the camera received, their data stages.
  std::vector<Bytes> requests(UInt16 value) { return receivedRequests(camera(), value); }
  std::vector<Bytes> commandFrames() { return requests(kCommandFrameValue); }

  std::shared_ptr<sim::compact::VirtualCompactCamera> device =
      std::make_shared<sim::compact::VirtualCompactCamera>(testModel());
};

}  // namespace camlink::test
