// The camera plugged into the virtual USB bus, driven through the bus
// interface the host side of the platform uses.
#include "sim/compact/VirtualCompactCamera.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "CameraFixture.h"
#include "platform/PlatformTesting.h"
#include "platform/usb/Bus.h"
#include "platform/usb/StandardRequestCodes.h"

namespace sim::compact::testing {
namespace {

using platform::usb::activeBus;
using platform::usb::DeviceId;
using platform::usb::DeviceInfo;
using platform::usb::Timeouts;
using platform::usb::TransferResult;
using platform::usb::TransferStatus;

// Plugs a VirtualCompactCamera into the virtual USB bus and exercises it only through activeBus(),
// the way host code would. SetUp attaches an Arrivals listener before plugging, so the arrival
// notification supplies both the device id and the descriptor. Tests then issue control, bulk-in
// (0x81) and interrupt (0x83) transfers against that id. They check the results alongside the
// camera's own state through device->camera().
constexpr Timeouts kOneSecond{1000, 0};

// Collects the bus's arrive and leave notifications. The getters return copies taken under the
// same mutex as the callbacks, so a test reads a consistent snapshot.
class Arrivals final : public platform::usb::BusListener {
 public:
  void deviceArrived(const DeviceInfo& device) override {
    std::lock_guard guard(mutex_);
    arrived_.push_back(device);
  }
  void deviceLeft(DeviceId id) override {
    std::lock_guard guard(mutex_);
    left_.push_back(id);
  }
  std::vector<DeviceInfo> arrived() {
    std::lock_guard guard(mutex_);
    return arrived_;
  }
  std::vector<DeviceId> left() {
    std::lock_guard guard(mutex_);
    return left_;
  }

 private:
  std::mutex mutex_;
  std::vector<DeviceInfo> arrived_;
  std::vector<DeviceId> left_;
};

class VirtualCompactCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The listener must be attached before plug, or the arrival that SetUp reads the id from would
    // be missed.
    activeBus().listen(&arrivals);
    // plug returns 0 on failure, so a nonzero result is the only success case checked.
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(device), 0u);
    // Exactly one arrival is expected; a second would mean the bus reported this device twice or
    // kept another device from an earlier test.
    ASSERT_EQ(arrivals.arrived().size(), 1u);
    id = arrivals.arrived()[0].id;
  }
  void TearDown() override {
    // Detaches the listener before resetting the platform, because `arrivals` is a fixture member
    // and is destroyed along with the fixture.
    activeBus().listen(nullptr);
    platform::resetForTests();
  }

  TransferResult control(const SetupPacket& setup, Bytes& data) {
    return activeBus().control(id, setup, data, kOneSecond);
  }
  // The setup packet comes from commandRequest sized to the frame, and the frame itself is the
  // data stage; the host-to-device direction is set by commandRequest, not here.
  TransferResult sendFrame(Bytes frame) { return control(commandRequest(frame.size()), frame); }
  // Reads at most `size` bytes from bulk in; the bytes read, or nothing.
  std::optional<Bytes> readBulkIn(std::size_t size, Timeouts timeouts = kOneSecond) {
    Bytes buffer(size);
    // 0x81 is the bulk-in endpoint that the descriptor test checks as the first endpoint.
    TransferResult result = activeBus().transfer(id, 0x81, buffer, timeouts, std::nullopt);
    if (result.status != TransferStatus::ok) return std::nullopt;
    // Trims the buffer to what arrived: a 192-byte read of a 160-byte reply leaves 160 bytes.
    buffer.resize(result.bytes);
    return buffer;
  }

  Arrivals arrivals;
  // Held by shared_ptr because VirtualBus::plug takes the device that way.
  std::shared_ptr<VirtualCompactCamera> device = std::make_shared<VirtualCompactCamera>(testModel());
  DeviceId id = 0;
};

TEST_F(VirtualCompactCameraTest, DescriptorNamesTheModelAndItsThreeEndpointsInPipeOrder) {
  // The descriptor is the one delivered with the arrival notification; no GET_DESCRIPTOR request
  // is sent.
  const platform::usb::DeviceDescriptor descriptor = arrivals.arrived()[0].descriptor;
  EXPECT_EQ(descriptor.vendorId, 0x5A11);
  EXPECT_EQ(descriptor.productId, 0x0321);
  EXPECT_EQ(descriptor.product, "Test Compact");
  ASSERT_EQ(descriptor.configurations.size(), 1u);
  ASSERT_EQ(descriptor.configurations[0].interfaces.size(), 1u);
  const auto& endpoints = descriptor.configurations[0].interfaces[0].endpoints;
  ASSERT_EQ(endpoints.size(), 3u);
  EXPECT_EQ(endpoints[0].address, 0x81);
  EXPECT_EQ(endpoints[0].type, platform::usb::TransferType::bulk);
  EXPECT_EQ(endpoints[1].address, 0x02);
  EXPECT_EQ(endpoints[1].type, platform::usb::TransferType::bulk);
  EXPECT_EQ(endpoints[2].address, 0x83);
  EXPECT_EQ(endpoints[2].type, platform::usb::TransferType::interrupt);
}

TEST_F(VirtualCompactCameraTest, HostWakesTheCameraAndReadsTheQueryReplyFromBulkIn) {
  Bytes answer(1);
  // The wake-up is a one-byte control read that answers 'C'.
  ASSERT_EQ(control(kWakeUpRequest, answer).status, TransferStatus::ok);
  EXPECT_EQ(answer, Bytes{'C'});

  ASSERT_EQ(sendFrame(commandFrame(0x12000001)).status, TransferStatus::ok);
  std::optional<Bytes> reply = readBulkIn(192);  // 160 rounded up to 64-byte packets
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->size(), 160u);
  EXPECT_EQ(get32(*reply, 64 + 16), 0u);
  // Reads a NUL-terminated string starting at byte 92 of the reply.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply->data() + 92)), "Test Compact 10");
}

TEST_F(VirtualCompactCameraTest, CameraRecordsTheLengthOfEachBulkInReadAndEachAbort) {
  CompactCamera& camera = device->camera();
  // With a zero timeout and no read yet, the wait fails at once instead of blocking.
  EXPECT_FALSE(camera.waitForBulkInReads(1, std::chrono::milliseconds(0)));
  ASSERT_EQ(sendFrame(commandFrame(0x12000001)).status, TransferStatus::ok);
  ASSERT_TRUE(readBulkIn(192));
  ASSERT_TRUE(camera.raiseEvent(0x00020005));
  Bytes record(64);
  ASSERT_EQ(activeBus().transfer(id, 0x83, record, kOneSecond, std::nullopt).status, TransferStatus::ok);
  activeBus().abort(id, 0x81);
  activeBus().abort(id, 0);
  EXPECT_TRUE(camera.waitForBulkInReads(1, std::chrono::milliseconds(0)));
  // The 64-byte read on 0x83 is left out; only the 192-byte read on 0x81 is recorded.
  EXPECT_EQ(camera.bulkInReads(), std::vector<std::size_t>{192}) << "interrupt reads are not bulk-in reads";
  // Aborts are recorded in call order, and endpoint 0 counts as well.
  EXPECT_EQ(camera.abortedEndpoints(), (std::vector<std::uint8_t>{0x81, 0}));

  camera.clearReceived();
  camera.setRecording(false);
  // The result is ignored, since only whether the read gets recorded matters once recording is
  // off.
  readBulkIn(64, {1, 0});
  activeBus().abort(id, 0x81);
  EXPECT_TRUE(camera.bulkInReads().empty());
  EXPECT_TRUE(camera.abortedEndpoints().empty());
}

TEST_F(VirtualCompactCameraTest, InterruptRecordsReachTheInterruptPipe) {
  ASSERT_TRUE(device->camera().raiseEvent(0x00020005));
  Bytes record(64);
  TransferResult result = activeBus().transfer(id, 0x83, record, kOneSecond, std::nullopt);
  EXPECT_EQ(result.status, TransferStatus::ok);
  EXPECT_EQ(result.bytes, 64u);
  // An interrupt record is 64 bytes, with the raised event code as the word at offset 4.
  EXPECT_EQ(get32(record, 4), 0x00020005u);
}

TEST_F(VirtualCompactCameraTest, StalledBulkInFailsReadsUntilTheHostClearsTheHalt) {
  // The stall is set before the command, so the reply is queued behind a halted endpoint.
  device->camera().stallEndpoint(0x81);
  sendFrame(commandFrame(0x1200001D));
  Bytes buffer(128);
  EXPECT_EQ(activeBus().transfer(id, 0x81, buffer, kOneSecond, std::nullopt).status, TransferStatus::stalled);
  Bytes none;
  const platform::usb::SetupPacket clearHalt{platform::usb::kRequestTypeStandard | platform::usb::kRecipientEndpoint,
                                             platform::usb::kClearFeatureRequest, platform::usb::kEndpointHaltFeature,
                                             0x81, 0};
  // A standard CLEAR_FEATURE(ENDPOINT_HALT) addressed to endpoint 0x81 lifts the stall, and the
  // queued reply is then readable.
  ASSERT_EQ(control(clearHalt, none).status, TransferStatus::ok);
  std::optional<Bytes> reply = readBulkIn(128);
  ASSERT_TRUE(reply);
  EXPECT_EQ(get32(*reply, 64 + 20), 1207001u);
}

TEST_F(VirtualCompactCameraTest, DelayedReplyReachesTheHostOnlyAfterItsDelay) {
  device->camera().addReplyFault(ReplyFault::delayedBy(200 * platform::clock::kNanosecondsPerMillisecond));
  sendFrame(commandFrame(0x12000008));
  Bytes buffer(128);
  // A 100 ms read fails inside the 200 ms delay; the following one-second read then gets the
  // 88-byte reply.
  EXPECT_EQ(activeBus().transfer(id, 0x81, buffer, {100, 0}, std::nullopt).status, TransferStatus::timedOut);
  std::optional<Bytes> reply = readBulkIn(128);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->size(), 88u);
}

TEST_F(VirtualCompactCameraTest, CameraThatUnplugsBetweenReadsSendsWhatTheReadsBeforeAskedFor) {
  Bytes answer(1);
  // Wakes the camera first, so the test can show the unplug sending the session back to asleep.
  control(kWakeUpRequest, answer);
  device->camera().addReplyFault(ReplyFault::unplugOnReadAfter(64));
  ASSERT_EQ(sendFrame(commandFrame(0x12000008)).status, TransferStatus::ok);
  Bytes first(64);
  TransferResult got = activeBus().transfer(id, 0x81, first, kOneSecond, std::nullopt);
  EXPECT_EQ(got.status, TransferStatus::ok);
  EXPECT_EQ(got.bytes, 64u);
  EXPECT_TRUE(device->isPlugged());
  Bytes rest(64);
  // The read after the first 64 bytes triggers the unplug, so it fails. Only the status is
  // checked, because any non-ok status is accepted.
  EXPECT_NE(activeBus().transfer(id, 0x81, rest, kOneSecond, std::nullopt).status, TransferStatus::ok);
  EXPECT_FALSE(device->isPlugged());
  EXPECT_EQ(arrivals.left(), std::vector<DeviceId>{id});
  EXPECT_EQ(device->camera().sessionState(), SessionState::asleep);
}

TEST_F(VirtualCompactCameraTest, CameraThatUnplugsMidCommandLeavesTheBusAndFallsAsleep) {
  Bytes answer(1);
  control(kWakeUpRequest, answer);
  // unplugAfter(0) unplugs while the command itself is handled, before any reply byte is read.
  device->camera().addReplyFault(ReplyFault::unplugAfter(0));
  sendFrame(commandFrame(0x12000001));
  EXPECT_EQ(arrivals.left(), std::vector<DeviceId>{id});
  EXPECT_FALSE(device->isPlugged());
  EXPECT_EQ(device->camera().sessionState(), SessionState::asleep);
  Bytes buffer(192);
  // After the unplug, the bus reports noDevice for the old id instead of a stall or a timeout.
  EXPECT_EQ(activeBus().transfer(id, 0x81, buffer, kOneSecond, std::nullopt).status, TransferStatus::noDevice);
}

}  // namespace
}  // namespace sim::compact::testing
