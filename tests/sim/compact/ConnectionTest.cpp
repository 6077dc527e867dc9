// Connection set-up as the host runs it: wake-up, device ID, negotiation,
// shut-down, and the vendor requests around them.
#include <gtest/gtest.h>

#include "CameraFixture.h"

namespace sim::compact::testing {
namespace {

using ConnectionTest = CameraTest;

Bytes zeros(std::size_t count) { return Bytes(count, 0); }

// The negotiation frame: header with TotalLength 16 and Category 0, then the
// four message sizes.
Bytes negotiationFrame(std::uint32_t controlOut, std::uint32_t bulkOut, std::uint32_t controlIn, std::uint32_t bulkIn) {
  // header pads to 64 bytes, so with the four sizes the frame is 80 bytes, the length that
  // kNegotiationFrameRequest declares.
  Bytes frame = header(16, 0);
  for (std::uint32_t size : {controlOut, bulkOut, controlIn, bulkIn}) put32(frame, size);
  return frame;
}

TEST_F(ConnectionTest, WakeUpAnswersNegotiateAndAwaitsNegotiation) {
  // A new camera starts asleep. The wake-up answer 'C' moves it to awaiting negotiation, not to
  // awake.
  EXPECT_EQ(camera.sessionState(), SessionState::asleep);
  Reply reply = camera.control(kWakeUpRequest, {});
  EXPECT_EQ(reply.response, Response::ack);
  EXPECT_EQ(reply.data, Bytes{'C'});
  EXPECT_EQ(camera.sessionState(), SessionState::awaitingNegotiation);
}

TEST_F(ConnectionTest, NegotiationWithTheCameraSizesWakesItAndAnswersZero) {
  camera.control(kWakeUpRequest, {});
  // Built byte by byte rather than through negotiationFrame, so the header layout (TotalLength 16,
  // Category 0, zero padding to 64) is checked apart from the helper.
  const Bytes frame =
      concat({{0x10, 0, 0, 0, 0x00, 0x00},
              zeros(58),
              {0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00}});
  EXPECT_EQ(camera.control(kNegotiationFrameRequest, frame).response, Response::ack);

  std::vector<RecordingLink::Sent> answer = link.take(0x81);
  ASSERT_EQ(answer.size(), 1u);
  // The answer is a 64-byte header with TotalLength 4 and Category 0, followed by one zero word.
  EXPECT_EQ(answer[0].data, concat({{0x04, 0, 0, 0, 0x00, 0x00}, zeros(58), {0, 0, 0, 0}}));
  EXPECT_EQ(camera.sessionState(), SessionState::awake);
}

TEST_F(ConnectionTest, NegotiationRefusesSizesTheCameraCannotHandle) {
  struct Case {
    const char* what;
    Bytes frame;
  } cases[] = {
      {"control out too large", negotiationFrame(1025, 0x10200, 1024, 0x10200)},
      {"bulk out too large", negotiationFrame(1024, 0x10201, 1024, 0x10200)},
      {"control in smaller than a header", negotiationFrame(1024, 0x10200, 63, 0x10200)},
      {"bulk in zero", negotiationFrame(1024, 0x10200, 1024, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Woken again each round. A refused negotiation leaves the camera awaiting negotiation, as
    // checked below.
    camera.control(kWakeUpRequest, {});
    // Refused sizes are still acknowledged at the control level. The refusal is the status word
    // that comes right after the header of the bulk-in answer.
    EXPECT_EQ(camera.control(kNegotiationFrameRequest, c.frame).response, Response::ack);
    std::vector<RecordingLink::Sent> answer = link.take(0x81);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(get32(answer[0].data, 64), 0x02000086u);
    EXPECT_EQ(camera.sessionState(), SessionState::awaitingNegotiation);
  }
}

TEST_F(ConnectionTest, MalformedNegotiationFramesStall) {
  Bytes wrongLength = negotiationFrame(1024, 0x10200, 1024, 0x10200);
  // Each frame differs from a valid one in one place: TotalLength 12 instead of 16, the category's
  // low byte set to 1, or the last byte dropped, which makes 79 bytes.
  wrongLength[0] = 12;
  Bytes wrongCategory = negotiationFrame(1024, 0x10200, 1024, 0x10200);
  wrongCategory[4] = 0x01;
  Bytes shortFrame = negotiationFrame(1024, 0x10200, 1024, 0x10200);
  shortFrame.pop_back();
  for (const Bytes& frame : {wrongLength, wrongCategory, shortFrame})
    EXPECT_EQ(camera.control(kNegotiationFrameRequest, frame).response, Response::stall);
  // A stalled frame sends nothing on bulk in.
  EXPECT_TRUE(link.take(0x81).empty());
}

TEST_F(ConnectionTest, CameraThatNeedsNoNegotiationAnswersAwake) {
  CameraModel model = testModel();
  model.wakeUpAnswer = 'A';
  RecordingLink otherLink;
  // A second camera on its own link, because the fixture's camera was built from the unchanged
  // model.
  CompactCamera other(model, otherLink);
  EXPECT_EQ(other.control(kWakeUpRequest, {}).data, Bytes{'A'});
  // With answer 'A' there is no negotiation, and the camera is awake straight after wake-up.
  EXPECT_EQ(other.sessionState(), SessionState::awake);
}

TEST_F(ConnectionTest, DeviceIdCarriesVersionProductAndMessageSizes) {
  Reply reply = camera.control(kDeviceIdRequest, {});
  EXPECT_EQ(reply.response, Response::ack);
  // TotalLength 0x18 counts the six words after the 64-byte header. The product-ID bytes 0x21,
  // 0x03 are testModel's productId 0x0321 in little-endian order.
  const Bytes expected = concat({{0x18, 0, 0, 0},
                                 zeros(60),
                                 {0x00, 0x01, 0x5C, 0x80,     // version: function info, body ID, cancel,
                                                              // development parameters, format; 1.0
                                  0x21, 0x03, 0x00, 0x00,     // product ID
                                  0x00, 0x04, 0x00, 0x00,     // control out
                                  0x00, 0x02, 0x01, 0x00,     // bulk out
                                  0x00, 0x04, 0x00, 0x00,     // control in
                                  0x00, 0x02, 0x01, 0x00}});  // bulk in
  EXPECT_EQ(reply.data, expected);
}

TEST_F(ConnectionTest, NegotiationDataCarriesTheCameraMessageSizes) {
  Reply reply = camera.control(kNegotiationDataRequest, {});
  EXPECT_EQ(reply.response, Response::ack);
  // The same four sizes as the last four words of the device ID, after a header with TotalLength
  // 16.
  EXPECT_EQ(reply.data,
            concat({{0x10, 0, 0, 0},
                    zeros(60),
                    {0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00}}));
}

TEST_F(ConnectionTest, ShutDownPutsTheCameraToSleep) {
  camera.control(kWakeUpRequest, {});
  camera.control(kNegotiationFrameRequest, negotiationFrame(1024, 0x10200, 1024, 0x10200));
  // Negotiating with accepted sizes is needed to reach awake before the shut-down.
  ASSERT_EQ(camera.sessionState(), SessionState::awake);
  EXPECT_EQ(camera.control(kShutDownRequest, {}).response, Response::ack);
  EXPECT_EQ(camera.sessionState(), SessionState::asleep);
}

TEST_F(ConnectionTest, RefusedWakeUpAnswersTheChosenValueUntilFaultsAreCleared) {
  // Each call sets the answer the next wake-up returns, and the camera stays asleep through all
  // three.
  for (std::uint8_t answer : {std::uint8_t('E'), std::uint8_t('I'), std::uint8_t('?')}) {
    camera.refuseWakeUp(answer);
    EXPECT_EQ(camera.control(kWakeUpRequest, {}).data, Bytes{answer});
    EXPECT_EQ(camera.sessionState(), SessionState::asleep);
  }
  camera.clearFaults();
  EXPECT_EQ(camera.control(kWakeUpRequest, {}).data, Bytes{'C'});
}

TEST_F(ConnectionTest, DelayedWakeUpAnswersStillStartingUntilTheDelayHasPassed) {
  // Manual time lets the test move the clock, and the fixture's TearDown resets it.
  platform::clock::useManualTime();
  camera.delayWakeUp(2 * platform::clock::kNanosecondsPerSecond);
  EXPECT_EQ(camera.control(kWakeUpRequest, {}).data, Bytes{'I'});
  // At 1999 ms of the 2000 ms delay the answer is still 'I'. At exactly 2000 ms it is 'C'.
  platform::clock::advanceMilliseconds(1999);
  EXPECT_EQ(camera.control(kWakeUpRequest, {}).data, Bytes{'I'});
  platform::clock::advanceMilliseconds(1);
  EXPECT_EQ(camera.control(kWakeUpRequest, {}).data, Bytes{'C'});
}

TEST_F(ConnectionTest, RequestsTheCameraDoesNotKnowStall) {
  const SetupPacket requests[] = {
      {0x40, 0x04, 0x02, 0, 0},   // unknown remote-interface value
      {0xC0, 0x04, 0x10, 0, 64},  // command frame asked the wrong way
      {0xC0, 0x0C, 0x77, 0, 1},   // unknown power request
      {0x40, 0x0D, 0x10, 0, 0},   // unknown request
      {0x21, 0x04, 0x10, 0, 0},   // class request
  };
  for (const SetupPacket& setup : requests) EXPECT_EQ(camera.control(setup, {}).response, Response::stall);
}

TEST_F(ConnectionTest, ResetBulkInDropsWhatIsQueuedOnBulkIn) {
  EXPECT_EQ(camera.control(kResetBulkInRequest, Bytes(64, 0)).response, Response::ack);
  // link.cleared() lists the endpoints whose queues were dropped, here only bulk in 0x81.
  EXPECT_EQ(link.cleared(), Bytes{0x81});
}

}  // namespace
}  // namespace sim::compact::testing
