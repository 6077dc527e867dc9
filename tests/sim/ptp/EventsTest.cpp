// The vendor event poll, the null packet and events on the interrupt
// endpoint.
#include "PtpFixture.h"

namespace sim::ptp::testing {
namespace {

// Opens a session in SetUp, then checks how raised events reach the host. In polled mode
// (kPropEventEmulateMode set to 7), each vendor 0x9013 transaction returns one event as its data
// phase. Otherwise, events go out as containers on interrupt endpoint 0x83.
class EventsTest : public PtpTest {
 protected:
  void SetUp() override {
    PtpTest::SetUp();
    openSession();
  }
  Exchange setValue(std::uint16_t code, Bytes value) { return transact(0x1016, {code}, value); }
  void pollMode() {
    Bytes mode;
    put16(mode, 7);
    ASSERT_EQ(setValue(kPropEventEmulateMode, mode).code(), 0x2001);
  }
};

TEST_F(EventsTest, InPolledModeEachGetEventDeliversOneEventInOrder) {
  pollMode();
  camera().raiseEvent(kEventBattery, {2, 1});
  camera().raiseEvent(kEventStoreRemoved, {kCardA});
  Exchange first = transact(0x9013);
  ASSERT_TRUE(first.data);
  // 20 bytes are a 12-byte header plus two parameter words: type 4 (event) at offset 4, the event
  // code at 6, and parameters at 12 and 16.
  ASSERT_EQ(first.data->size(), 20u);
  EXPECT_EQ(get16(*first.data, 4), 4);
  EXPECT_EQ(get16(*first.data, 6), kEventBattery);
  EXPECT_EQ(get32(*first.data, 12), 2u);
  EXPECT_EQ(get32(*first.data, 16), 1u);
  Exchange second = transact(0x9013);
  ASSERT_TRUE(second.data);
  EXPECT_EQ(get16(*second.data, 6), kEventStoreRemoved);
  EXPECT_EQ(camera().pendingEvents(), 0u);
}

TEST_F(EventsTest, NothingPendingIsAnEmptyDataPhaseOrNoneWithoutTheNullPacket) {
  pollMode();
  Exchange empty = transact(0x9013);
  ASSERT_TRUE(empty.data);
  EXPECT_TRUE(empty.data->empty());
  // Turning kPropNullPacket off changes an empty poll from a zero-length data phase to no data
  // phase, with only the response.
  ASSERT_EQ(setValue(kPropNullPacket, {0}).code(), 0x2001);
  Exchange none = transact(0x9013);
  EXPECT_FALSE(none.data);
  EXPECT_EQ(none.code(), 0x2001);
}

TEST_F(EventsTest, OutsidePolledModeEventsGoOnTheInterruptEndpoint) {
  camera().raiseEvent(kEventShutDownWarning);
  Bytes buffer(8);
  TransferResult result = activeBus().transfer(id, 0x83, buffer, kOneSecond, std::nullopt);
  ASSERT_EQ(result.status, TransferStatus::ok);
  EXPECT_EQ(result.bytes, 8u);
  // The interrupt container states 12 bytes but the read asked for 8, so only its first 8 bytes
  // arrive.
  EXPECT_EQ(get32(buffer, 0), 12u);
  EXPECT_EQ(get16(buffer, 4), 4);
  EXPECT_EQ(get16(buffer, 6), kEventShutDownWarning);
  EXPECT_EQ(camera().pendingEvents(), 0u);
}

}  // namespace
}  // namespace sim::ptp::testing
