// Fixture of the PTP link's tests on the wire: a scripted responder on the
// virtual bus, opened through the link's transport, with the context
// prepared as the session prepares it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ScriptedPTPDevice.h"
#include "platform/PlatformTesting.h"
#include "platform/usb/VirtualDevice.h"
#include "ptp/PTPConnection.h"
#include "ptp/PTPEngine.h"
#include "ptp/PTPOperations.h"
#include "testing/CamlinkTesting.h"
#include "usb/CompactTransport.h"

namespace camlink::ptptest {

// Runs the one reset (which ends a device task first), closes the link,
// empties the context and the connection record and unplugs every device.
inline void resetPTPLinkForTests() {
  camlink::resetForTests();
  TerminatePTP(&gPTPBlock);
  PTP_CloseCamera();
  gPTPBlock = PTPDataBlock{};
  gUSBInfo = USBInfoBlock_X{};
  platform::usb::VirtualBus::instance().unplugAll();
  platform::resetForTests();
}

// Right after the link was closed: the record must no longer name the
// interface or device the close released, or every later use (the test's
// next steps, the close of the reset at its end) would reach released
// memory. Such a record fails the test here and is dropped, so that the
// program goes on with its next test. Call it as
// ASSERT_NO_FATAL_FAILURE(expectLinkLetGo()).
inline void expectLinkLetGo() {
  if (gUSBInfo.intf == nullptr && gUSBInfo.dev == nullptr) return;
  gUSBInfo = USBInfoBlock_X{};
  FAIL() << "the closed link still names the interface or device it released";
}

class PTPEngineTest : public ::testing::Test {
 protected:
  // Plugs a responder with `packetSize` packets and opens it.
  void open(UInt16 packetSize = 64) {
    device_ = std::make_shared<ScriptedPTPDevice>(packetSize);
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(device_), 0u);
    ASSERT_EQ(InitializePTP(&gPTPBlock, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    gPTPBlock.usbPtr = &gUSBInfo;
    PTPInfo info{};
    info.modelID = kScriptedProductID;
    ASSERT_EQ(PTP_OpenCamera(&info), 0);
    ASSERT_EQ(gPTPBlock.maxPacketSize, packetSize);
    gPTPBlock.transactionID = 1;
    // The scripted device answers at once: a read it leaves unanswered (an
    // engine that waits for bytes the device never sends) ends in two seconds
    // instead of the library's minute.
    gBlukTimout = kScriptedBlukTimoutTicks;
  }

  // Closes the link as the library closes it. Call it as
  // ASSERT_NO_FATAL_FAILURE(closeLink()).
  static void closeLink() {
    PTP_CloseCamera();
    ASSERT_NO_FATAL_FAILURE(expectLinkLetGo());
  }

  void TearDown() override {
    gBlukTimout = kStartBlukTimoutTicks;
    resetPTPLinkForTests();
  }

  static constexpr UInt32 kScriptedBlukTimoutTicks = 120;

  ScriptedPTPDevice& device() { return *device_; }
  PTPDataBlock* ctx() { return &gPTPBlock; }

  std::shared_ptr<ScriptedPTPDevice> device_;
};

// A payload of `size` bytes that differ from position to position.
inline Bytes pattern(std::size_t size, UInt8 seed = 1) {
  Bytes out(size);
  for (std::size_t i = 0; i < size; ++i) out[i] = UInt8(i * 7 + seed + i / 251);
  return out;
}

}  // namespace camlink::ptptest
