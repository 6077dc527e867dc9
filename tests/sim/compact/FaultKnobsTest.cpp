// The fault knobs tests use to make the camera misbehave, and the record of
// what the host sent.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CameraFixture.h"

namespace sim::compact::testing {
namespace {

using FaultKnobsTest = CameraTest;

// Exercises the camera's fault knobs and its record of host transfers. Tests arm a knob on the
// camera (failing control requests, stalled endpoints, queued reply faults, a refused wake-up),
// send frames with sendFrame or exchange, then drain what reached the link with link.take, per
// endpoint: 0x81 for replies, 0x83 for events. Reply faults queue up, and each one bends a single
// reply in turn. clearFaults drops the pending knobs, and received() lists host transfers until
// recording is turned off.
constexpr std::uint32_t kGetBuzzer = 0x12000008;
constexpr std::uint32_t kSetBuzzer = 0x12000009;

// One little-endian word as Bytes, for single-word arguments and results.
Bytes word(std::uint32_t v) {
  Bytes out;
  put32(out, v);
  return out;
}

TEST_F(FaultKnobsTest, FailedControlRequestsFailThatManyTimesThenGoThrough) {
  // Both failure kinds run on one camera, so the four failures of one kind must be used up before
  // the next kind is armed.
  for (Response failure : {Response::stall, Response::noAnswer}) {
    camera.failNextControlRequests(4, failure);
    for (int attempt = 1; attempt <= 4; ++attempt) EXPECT_EQ(sendFrame(commandFrame(kGetBuzzer)).response, failure);
    // Failed requests produce nothing on 0x81. take drains the endpoint, so later checks start
    // empty.
    EXPECT_TRUE(link.take(0x81).empty());
    EXPECT_EQ(exchange(commandFrame(kGetBuzzer)), plainReply(kGetBuzzer, 0, word(1)));
  }
}

TEST_F(FaultKnobsTest, AControlFailureMustBeAStallOrNoAnswer) {
  // ack is a success, not a failure, so arming it throws.
  EXPECT_THROW(camera.failNextControlRequests(1, Response::ack), std::invalid_argument);
}

TEST_F(FaultKnobsTest, StalledEndpointIsHaltedOnTheLink) {
  camera.stallEndpoint(0x81);
  camera.stallEndpoint(0x02);
  // Halted endpoints are listed in the order they were stalled.
  EXPECT_EQ(link.halted(), (Bytes{0x81, 0x02}));
}

TEST_F(FaultKnobsTest, ReplyFaultsBendTheNextReply) {
  // 88 = 64 header bytes + 20 fixed reply bytes + one result word.
  const Bytes normal = plainReply(kGetBuzzer, 0, word(1));  // 88 bytes
  Bytes misstated = normal;
  // 500 is 0x01F4, written little-endian as 0xF4 0x01 into TotalLength at byte 0 and into
  // messageSize at 64 + 8.
  misstated[0] = 0xF4;
  misstated[1] = 0x01;
  misstated[64 + 8] = 0xF4;
  misstated[64 + 9] = 0x01;
  Bytes padded = normal;
  // paddedBy appends 8 bytes of 0xEE without touching either length.
  padded.insert(padded.end(), 8, 0xEE);
  // Padded to 128 bytes, saying so in TotalLength and messageSize, with
  // another reply behind it in the same transfer.
  const Bytes other = plainReply(kSetBuzzer, 0, {});
  Bytes paddedAndFollowed = normal;
  // 128 - 64 = 64 is the stated length. 0xEE fills bytes 88 to 127 before the second reply starts.
  paddedAndFollowed[0] = 64;
  paddedAndFollowed[64 + 8] = 64;
  paddedAndFollowed.resize(128, 0xEE);
  paddedAndFollowed.insert(paddedAndFollowed.end(), other.begin(), other.end());
  struct Case {
    const char* what;
    ReplyFault fault;
    std::vector<Bytes> transfers;
    platform::clock::Nanoseconds delay;
    int unplugs;
  } cases[] = {
      {"withheld", ReplyFault::withheld(), {}, 0, 0},
      {"truncated", ReplyFault::truncatedTo(30), {Bytes(normal.begin(), normal.begin() + 30)}, 0, 0},
      {"truncated to nothing", ReplyFault::truncatedTo(0), {Bytes{}}, 0, 0},
      {"truncated beyond its end", ReplyFault::truncatedTo(1000), {normal}, 0, 0},
      {"padded", ReplyFault::paddedBy(8), {padded}, 0, 0},
      {"length misstated", ReplyFault::lengthStatedAs(500), {misstated}, 0, 0},
      {"padded and followed", ReplyFault::paddedToThenFollowedBy(128, other), {paddedAndFollowed}, 0, 0},
      {"delayed",
       ReplyFault::delayedBy(1500 * platform::clock::kNanosecondsPerMillisecond),
       {normal},
       1500 * platform::clock::kNanosecondsPerMillisecond,
       0},
      {"unplugged midway", ReplyFault::unplugAfter(10), {Bytes(normal.begin(), normal.begin() + 10)}, 0, 1},
      {"unplugged before replying", ReplyFault::unplugAfter(0), {}, 0, 1},
  };
  // The total builds up across cases because the link's unplug count is never reset.
  int unplugs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each fault is used by the one reply it bends, so the next case starts with an empty queue.
    camera.addReplyFault(c.fault);
    // The control request is acked in every case; only the bulk-in reply is bent.
    EXPECT_EQ(sendFrame(commandFrame(kGetBuzzer)).response, Response::ack);
    std::vector<RecordingLink::Sent> sent = link.take(0x81);
    // Withheld and unplug-before-reply send nothing, while truncation to 0 still sends one empty
    // transfer.
    ASSERT_EQ(sent.size(), c.transfers.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].data, c.transfers[i]);
      // Only the delayed case carries a delay: 1500 ms, expressed in nanoseconds.
      EXPECT_EQ(sent[i].delay, c.delay);
    }
    unplugs += c.unplugs;
    EXPECT_EQ(link.unplugs(), unplugs);
  }
}

TEST_F(FaultKnobsTest, AWithheldReplyStillCarriesOutTheCommand) {
  camera.addReplyFault(ReplyFault::withheld());
  sendFrame(commandFrame(kSetBuzzer, word(0)));
  EXPECT_TRUE(link.take(0x81).empty());
  // Withholding drops only the reply; the buzzer is still set to 0.
  EXPECT_EQ(camera.settings().buzzer, 0u);
}

TEST_F(FaultKnobsTest, MisstatedLengthOfADataInReplyIsItsDataCount) {
  camera.addReplyFault(ReplyFault::lengthStatedAs(4096));
  // For a data-in reply the misstated length goes into the header's data count, and TotalLength
  // stays 0.
  EXPECT_EQ(exchange(commandFrame(0x12000001, {}, 0, 0x0202)), header(0, 0x0202, 4096));
}

TEST_F(FaultKnobsTest, MisstatedLengthOfAnAnswerIsItsTotalLength) {
  camera.addReplyFault(ReplyFault::lengthStatedAs(7));
  // For a 0x0203 header exchange it replaces the first field instead, which is normally 0.
  EXPECT_EQ(exchange(header(16, 0x0203, 80)), header(7, 0x0203, 0));
}

TEST_F(FaultKnobsTest, ReplyFaultsAreUsedOneReplyEachInOrder) {
  camera.addReplyFault(ReplyFault::truncatedTo(5));
  camera.addReplyFault(ReplyFault::withheld());
  const Bytes normal = plainReply(kGetBuzzer, 0, word(1));
  // The truncation bends the first reply, the withholding the second, and the third reply is
  // normal.
  EXPECT_EQ(exchange(commandFrame(kGetBuzzer)), Bytes(normal.begin(), normal.begin() + 5));
  sendFrame(commandFrame(kGetBuzzer));
  EXPECT_TRUE(link.take(0x81).empty());
  EXPECT_EQ(exchange(commandFrame(kGetBuzzer)), normal);
}

TEST_F(FaultKnobsTest, ClearFaultsRestoresNormalBehaviour) {
  camera.addReplyFault(ReplyFault::withheld());
  camera.failNextControlRequests(3);
  camera.refuseWakeUp('E');
  camera.clearFaults();
  // After clearing, the wake-up request returns 'C' again.
  EXPECT_EQ(camera.control(kWakeUpRequest, {}).data, Bytes{'C'});
  EXPECT_EQ(exchange(commandFrame(kGetBuzzer)), plainReply(kGetBuzzer, 0, word(1)));
}

TEST_F(FaultKnobsTest, TheCameraRecordsWhatTheHostSent) {
  Bytes frame = commandFrame(kGetBuzzer);
  camera.control(kWakeUpRequest, {});
  camera.failNextControlRequests(1);
  sendFrame(frame);
  sendFrame(frame);
  camera.dataOut(0x02, Bytes{1, 2, 3});

  std::vector<ReceivedTransfer> received = camera.received();
  // Four entries: the wake-up request, the failed frame, the successful frame and the bulk-out
  // block.
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[0].endpoint, 0);
  // The wake-up request is recorded as a control transfer on endpoint 0, with bRequest 0x0C and
  // wValue 0x55.
  EXPECT_EQ(received[0].setup.bRequest, 0x0C);
  EXPECT_EQ(received[0].setup.wValue, 0x55);
  EXPECT_TRUE(received[0].data.empty());
  for (int i : {1, 2}) {  // the failed request is recorded too
    EXPECT_EQ(received[i].setup.bmRequestType, 0x40);
    EXPECT_EQ(received[i].setup.wValue, 0x10);
    // wLength 80 is the frame's 64-byte header plus its 16 body bytes.
    EXPECT_EQ(received[i].setup.wLength, 80);
    EXPECT_EQ(received[i].data, frame);
  }
  EXPECT_EQ(received[3].endpoint, 0x02);
  EXPECT_EQ(received[3].data, (Bytes{1, 2, 3}));

  camera.clearReceived();
  // clearReceived empties the record, and setRecording(false) keeps new transfers out of it.
  camera.setRecording(false);
  sendFrame(frame);
  EXPECT_TRUE(camera.received().empty());
}

TEST_F(FaultKnobsTest, RaisedEventIsA64ByteInterruptRecord) {
  EXPECT_TRUE(camera.raiseEvent(0x00020001, word(0x20000006)));
  std::vector<RecordingLink::Sent> sent = link.take(0x83);
  ASSERT_EQ(sent.size(), 1u);
  // Byte 0 holds 2, bytes 4 to 7 the code 0x00020001, bytes 8 to 11 the size 16 (12 record bytes
  // plus 4 data bytes), then the data word. The rest of the 64 bytes are zero.
  Bytes expected = {0x02, 0, 0, 0, 0x01, 0x00, 0x02, 0x00, 0x10, 0, 0, 0, 0x06, 0x00, 0x00, 0x20};
  expected.resize(64, 0);
  EXPECT_EQ(sent[0].data, expected);
}

TEST_F(FaultKnobsTest, EventDataMustFitTheRecord) {
  EXPECT_TRUE(camera.raiseEvent(8, Bytes(52, 1)));
  // 64 - 12 = 52 data bytes fit. With 53, raiseEvent returns false and sends nothing, so only one
  // record reaches 0x83.
  EXPECT_FALSE(camera.raiseEvent(8, Bytes(53, 1)));
  EXPECT_EQ(link.take(0x83).size(), 1u);
}

}  // namespace
}  // namespace sim::compact::testing
