// Frames as the camera takes them apart: what it stalls, what it answers with
// an error, and the data-out announcement that precedes a bulk-out frame.
#include <gtest/gtest.h>

#include "CameraFixture.h"

namespace sim::compact::testing {
namespace {

using FramingTest = CameraTest;

constexpr std::uint32_t kUnknownDataOutCommand = 0x12000099;

// An announcement of a data-out frame whose payload is `totalLength` bytes.
Bytes announcement(std::uint32_t totalLength) { return header(totalLength, 0x0203, totalLength + 64); }

// A data-out frame: header (Category 0x0403), message head, then `data`.
Bytes dataOutFrame(std::uint32_t messageId, const Bytes& data) { return commandFrame(messageId, data, 0, 0x0403); }

// Each case must stall, and no reply at all may reach endpoint 0x81.
TEST_F(FramingTest, FramesTheCameraCannotTakeApartStall) {
  Bytes query = commandFrame(0x12000001);
  Bytes longer = query;
  // One byte past the frame's TotalLength.
  longer.push_back(0);
  Bytes unknownCategory = query;
  // Byte 4 lies in the Category field, so the frame carries a category the camera does not know.
  unknownCategory[4] = 0x04;
  // The header promises 8 bytes of message; padding to 72 bytes makes the frame consistent but
  // shorter than the 16-byte message head.
  Bytes headOnly = header(8, 0x0201);
  headOnly.resize(72, 0);
  // 80 is the 64-byte header plus the 16-byte head, so this frame is 1025 bytes, one over the 1024
  // the control pipe takes.
  Bytes tooLarge = commandFrame(0x12000005, Bytes(1024 - 80 + 1, 'x'));
  Bytes announcementWithPayload = announcement(40);
  announcementWithPayload.push_back(0);
  // Parameter 40 instead of 40 + 64 = 104.
  Bytes announcementWrongParameter = header(40, 0x0203, 40);
  struct Case {
    const char* what;
    Bytes frame;
  } cases[] = {
      {"shorter than a header", Bytes(63, 0)},
      {"TotalLength disagrees with the frame", longer},
      {"unknown category", unknownCategory},
      {"message shorter than its head", headOnly},
      {"larger than the camera takes on the control pipe", tooLarge},
      {"announcement with a payload", announcementWithPayload},
      {"announcement whose Parameter is not TotalLength + 64", announcementWrongParameter},
      {"data-out frame on the control pipe", dataOutFrame(kUnknownDataOutCommand, {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sendFrame(c.frame).response, Response::stall);
  }
  EXPECT_TRUE(link.take(0x81).empty());
}

TEST_F(FramingTest, MessageSizeThatDisagreesWithTheHeaderIsABadParameter) {
  Bytes frame = commandFrame(0x12000008);
  // Byte 72 is the low byte of messageSize.
  frame[64 + 8] = 0x14;  // messageSize 20 in a 16-byte message
  EXPECT_EQ(exchange(frame), plainReply(0x12000008, 0x02000086, Bytes(4, 0)));
}

TEST_F(FramingTest, CommandSentAsDataInGetsAnEmptyDataStream) {
  // Category 0x0202 asks for data in; with nothing to stream, the reply is a bare header with zero
  // length and Parameter.
  Bytes reply = exchange(commandFrame(0x12000001, {}, 0, 0x0202));
  EXPECT_EQ(reply, header(0, 0x0202, 0));
}

TEST_F(FramingTest, AcceptedAnnouncementLetsOneDataOutFrameThrough) {
  Bytes frame = dataOutFrame(kUnknownDataOutCommand, Bytes(100, 0x5A));
  // 116 is the 16-byte head plus 100 data bytes; the camera accepts with an empty 0x0203 header.
  EXPECT_EQ(exchange(announcement(116)), header(0, 0x0203, 0));
  EXPECT_EQ(camera.dataOut(0x02, frame).response, Response::ack);
  std::vector<RecordingLink::Sent> reply = link.take(0x81);
  ASSERT_EQ(reply.size(), 1u);
  // The data-out frame is answered on 0x81 under category 0x0403, not on the control pipe.
  EXPECT_EQ(reply[0].data, plainReply(kUnknownDataOutCommand, 0x02000007, {}, 0, 0x0403));
  // The announcement is used up.
  EXPECT_EQ(camera.dataOut(0x02, frame).response, Response::stall);
}

TEST_F(FramingTest, AnnouncementOfAFrameTooLargeIsRefused) {
  // 0x10200 - 64 + 1 announces a frame one byte over 0x10200; 15 is one byte short of a message
  // head. Both are refused with a status in Parameter.
  EXPECT_EQ(exchange(announcement(0x10200 - 64 + 1)), header(0, 0x0203, 0x02000086));
  EXPECT_EQ(exchange(announcement(15)), header(0, 0x0203, 0x02000086));
  // A refused announcement leaves nothing for a data-out frame to use.
  EXPECT_EQ(camera.dataOut(0x02, dataOutFrame(kUnknownDataOutCommand, {})).response, Response::stall);
}

TEST_F(FramingTest, DataOutFramesThatDoNotMatchTheirAnnouncementStall) {
  Bytes frame = dataOutFrame(kUnknownDataOutCommand, Bytes(20, 1));
  Bytes wrongCategory = frame;
  // Byte 5 lies in the Category field, so this frame no longer carries 0x0403.
  wrongCategory[5] = 0x02;
  Bytes shortened = frame;
  shortened.pop_back();
  struct Case {
    const char* what;
    std::uint8_t endpoint;
    Bytes frame;
  } cases[] = {
      {"wrong category", 0x02, wrongCategory},
      {"shorter than announced", 0x02, shortened},
      {"another endpoint", 0x03, frame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 36 is the 16-byte head plus 20 data bytes; each case gets a fresh announcement.
    exchange(announcement(36));
    EXPECT_EQ(camera.dataOut(c.endpoint, c.frame).response, Response::stall);
    EXPECT_TRUE(link.take(0x81).empty());
  }
  // A stalled frame uses its announcement up, so even the matching frame now stalls.
  EXPECT_EQ(camera.dataOut(0x02, frame).response, Response::stall);  // no announcement
}

TEST_F(FramingTest, ShutDownForgetsAnAnnouncedDataOutFrame) {
  exchange(announcement(16));
  // The shut-down request drops the pending announcement before any frame arrives.
  camera.control(kShutDownRequest, {});
  EXPECT_EQ(camera.dataOut(0x02, dataOutFrame(kUnknownDataOutCommand, {})).response, Response::stall);
}

TEST_F(FramingTest, LeavingTheBusPutsTheCameraToSleepAndForgetsAnAnnouncement) {
  // Wakes the camera first, so the asleep state seen below is the result of the disconnect.
  camera.control(kWakeUpRequest, {});
  exchange(announcement(16));
  camera.disconnected();
  EXPECT_EQ(camera.sessionState(), SessionState::asleep);
  EXPECT_EQ(camera.dataOut(0x02, dataOutFrame(kUnknownDataOutCommand, {})).response, Response::stall);
}

}  // namespace
}  // namespace sim::compact::testing
