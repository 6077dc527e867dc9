// The frames of each header category, byte for byte, the lengths of the reads
// that take the answers, and how replies are taken: retries of the command
// frame, replies of the wrong length, reads that fail or are aborted, and the
// reset and drain that follow them.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "CompactTransportFixture.h"
#include "CompactTransportScriptedCamera.h"
#include "RuntimeWaits.h"

namespace camlink::test {
namespace {

using sim::compact::ReplyFault;

constexpr UInt32 kSetBuzzer = 0x12000009;
constexpr UInt32 kGetBuzzer = 0x12000008;
constexpr UInt32 kGetBodyID = 0x1200001D;
constexpr UInt32 kQuery = 0x12000001;
constexpr UInt32 kStatusOnlyRead = 84;
constexpr UInt32 kOneWordRead = 88;
constexpr UInt32 kSomeDataInCommand = 0x11000001;
constexpr UInt32 kSomeDataOutCommand = 0x11000002;

// A command message head followed by its argument bytes.
Bytes message(UInt32 messageID, UInt32 refConst, const Bytes& args) {
  Bytes out;
  put32(out, 2);
  put32(out, messageID);
  put32(out, UInt32(16 + args.size()));
  put32(out, refConst);
  out.insert(out.end(), args.begin(), args.end());
  return out;
}

Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The first result word of a reply.
UInt32 resultWord(const QLUSBReply& reply) { return get32(Bytes(reply.results.begin(), reply.results.end()), 0); }

void writeArgs(const Bytes& args) {
  platform::LittleEndianWriter writer = QLUSBCommandArgs();
  writer.bytes(args);
  ASSERT_TRUE(writer.ok());
}

// What the host sends for one frame of a category: each vendor request's data
// stage and each bulk-out write, in order; and the length it asks for in each
// bulk-in read of the camera's answers.
struct FrameCase {
  const char* name;
  std::function<void(QLUSBInterfaceHandle)> send;
  std::vector<Bytes> expected;
  std::vector<size_t> reads;
};

class FrameBytesTest : public CompactCameraTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameBytesTest, HostSendsTheseBytes) {
  wakeUp();
  GetParam().send(intf);
  std::vector<Bytes> sent;
  for (const sim::compact::ReceivedTransfer& transfer : camera().received()) sent.push_back(transfer.data);
  EXPECT_EQ(sent, GetParam().expected);
}

TEST_P(FrameBytesTest, HostReadsTheAnswersInTheseLengths) {
  wakeUp();
  GetParam().send(intf);
  EXPECT_EQ(camera().bulkInReads(), GetParam().reads);
}

const Bytes kOne = {1, 0, 0, 0};
const Bytes kArgs = {0xA1, 0xA2, 0xA3, 0xA4};
const Bytes kData = {0xD1, 0xD2, 0xD3};

// Replies are read in whole 64-byte packets: 84 or 88 bytes asked are 128; a
// data-in command first reads its 64-byte reply header (the camera sends no
// data); a data-out command reads the 64-byte answer to its announcement, then
// its reply (92 asked).
INSTANTIATE_TEST_SUITE_P(
    Categories, FrameBytesTest,
    ::testing::Values(FrameCase{"Command0201",
                                [](QLUSBInterfaceHandle intf) {
                                  writeArgs(kOne);
                                  QLUSBReply reply;
                                  EXPECT_EQ(QLUSBCommandExchange(intf, kSetBuzzer, 0, 4, kStatusOnlyRead, 0, &reply),
                                            0);
                                },
                                {concat(header(20, 0x0201, 0), message(kSetBuzzer, 0, kOne))},
                                {128}},
                      FrameCase{"CommandWithRefConst0201",
                                [](QLUSBInterfaceHandle intf) {
                                  QLUSBReply reply;
                                  EXPECT_EQ(
                                      QLUSBCommandExchange(intf, 0x1200000A, 0x12000002, 0, kOneWordRead, 4, &reply),
                                      0);
                                },
                                {concat(header(16, 0x0201, 0), message(0x1200000A, 0x12000002, {}))},
                                {128}},
                      FrameCase{"DataIn0202",
                                [](QLUSBInterfaceHandle intf) {
                                  writeArgs(kArgs);
                                  UInt32 dataBytes = 1;
                                  EXPECT_EQ(QLUSBDataInStart(intf, kSomeDataInCommand, 0, 4, &dataBytes), 0);
                                  EXPECT_EQ(dataBytes, 0u);
                                },
                                {concat(header(20, 0x0202, 0), message(kSomeDataInCommand, 0, kArgs))},
                                {64}},
                      FrameCase{"Announcement0203AndDataOut0403",
                                [](QLUSBInterfaceHandle intf) {
                                  writeArgs(concat(kArgs, kData));
                                  QLUSBReply reply;
                                  EXPECT_EQ(QLUSBDataOutExchange(intf, kSomeDataOutCommand, 0, 4, 3, 0, &reply), 0);
                                },
                                {header(23, 0x0203, 23 + 64),
                                 concat(header(23, 0x0403, 0), message(kSomeDataOutCommand, 0, concat(kArgs, kData)))},
                                {64, 128}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(CompactCameraTest, ReplyGivesTheCamerasStatusAndExactlyTheResultFields) {
  wakeUp();
  QLUSBReply reply;
  ASSERT_EQ(QLUSBCommandExchange(intf, kGetBodyID, 0, 0, kOneWordRead, 4, &reply), 0);
  EXPECT_EQ(reply.errCode, 0u);
  ASSERT_EQ(reply.results.size(), 4u);
  EXPECT_EQ(resultWord(reply), camera().model().bodyId);

  writeArgs({2, 0, 0, 0});  // the camera takes 0 or 1
  ASSERT_EQ(QLUSBCommandExchange(intf, kSetBuzzer, 0, 4, kStatusOnlyRead, 0, &reply), 0);
  EXPECT_EQ(reply.errCode, 0x02000086u);
}

TEST_F(CompactCameraTest, CommandFrameThatFailsFourTimesGoesThroughOnTheFifth) {
  wakeUp();
  camera().failNextControlRequests(4);
  writeArgs(kOne);
  QLUSBReply reply;
  EXPECT_EQ(QLUSBCommandExchange(intf, kSetBuzzer, 0, 4, kStatusOnlyRead, 0, &reply), 0);
  EXPECT_EQ(commandFrames().size(), 5u);
}

TEST_F(CompactCameraTest, CommandFrameThatFailsFiveTimesGivesTheLastStatusAndReadsNothing) {
  wakeUp();
  camera().failNextControlRequests(5);
  writeArgs(kOne);
  QLUSBReply reply;
  EXPECT_EQ(QLUSBCommandExchange(intf, kSetBuzzer, 0, 4, kStatusOnlyRead, 0, &reply), kIOUSBPipeStalled);
  EXPECT_EQ(commandFrames().size(), 5u);
  // The reply of the next command is its own: nothing was left unread.
  ASSERT_EQ(QLUSBCommandExchange(intf, kGetBodyID, 0, 0, kOneWordRead, 4, &reply), 0);
  EXPECT_EQ(reply.results[0], UInt8(camera().model().bodyId));
}

struct BadReplyCase {
  const char* name;
  ReplyFault fault;
};

class BadReplyTest : public CompactCameraTest, public ::testing::WithParamInterface<BadReplyCase> {};

TEST_P(BadReplyTest, ReplyOfTheWrongLengthFailsAndTheNextCommandGetsItsOwnReply) {
  wakeUp();
  camera().addReplyFault(GetParam().fault);
  QLUSBReply reply;
  EXPECT_EQ(QLUSBCommandExchange(intf, kGetBuzzer, 0, 0, kOneWordRead, 4, &reply), -3);

  ASSERT_EQ(QLUSBCommandExchange(intf, kGetBodyID, 0, 0, kOneWordRead, 4, &reply), 0);
  EXPECT_EQ(resultWord(reply), camera().model().bodyId);
  EXPECT_EQ(requests(kResetBulkInValue).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, BadReplyTest,
                         ::testing::Values(BadReplyCase{"HeaderOnly", ReplyFault::truncatedTo(64)},
                                           BadReplyCase{"ResultMissing", ReplyFault::truncatedTo(87)},
                                           BadReplyCase{"PaddedWithinTheRead", ReplyFault::paddedBy(20)},
                                           BadReplyCase{"PaddedBeyondTheRead", ReplyFault::paddedBy(200)},
                                           BadReplyCase{"LengthUnderstated", ReplyFault::lengthStatedAs(4)}),
                         [](const ::testing::TestParamInfo<BadReplyCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(CompactCameraTest, ReplyThatFillsItsReadHidesNoReplyFromTheCommandsAfterIt) {
  wakeUp();
  // The buzzer reply padded to the 128 bytes asked, and the 88-byte reply of
  // another command behind it: one transfer of 216 bytes.
  constexpr UInt32 kStaleBodyID = 0x00B0D1E5;
  Bytes otherReply = header(24, 0x0201, 0);
  for (UInt32 word : {2u, kGetBodyID, 24u, 0u, 0u, kStaleBodyID}) put32(otherReply, word);
  ASSERT_EQ(otherReply.size(), 88u);
  ASSERT_NE(camera().model().bodyId, kStaleBodyID);
  camera().addReplyFault(ReplyFault::paddedToThenFollowedBy(128, otherReply));

  QLUSBReply reply;
  ASSERT_EQ(QLUSBCommandExchange(intf, kGetBuzzer, 0, 0, kOneWordRead, 4, &reply), 0);
  EXPECT_EQ(resultWord(reply), camera().settings().buzzer);
  // What was left behind is dropped before the next frame, once; every
  // command then takes its own reply.
  ASSERT_EQ(QLUSBCommandExchange(intf, kGetBodyID, 0, 0, kOneWordRead, 4, &reply), 0);
  EXPECT_EQ(resultWord(reply), camera().model().bodyId);
  ASSERT_EQ(QLUSBCommandExchange(intf, kGetBuzzer, 0, 0, kOneWordRead, 4, &reply), 0);
  EXPECT_EQ(resultWord(reply), camera().settings().buzzer);
  std::vector<sim::compact::ReceivedTransfer> received = camera().received();
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[1].setup.wValue, kResetBulkInValue);
}

// What can leave a reply on bulk in that the next command must not take: each
// makes the next exchange ask the camera to drop what it holds and drain bulk
// in before it sends its frame.
struct UnsettledCase {
  const char* name;
  std::function<void(QLUSBInterfaceHandle, sim::compact::CompactCamera&)> leave;
};

class UnsettledBulkInTest : public CompactCameraTest, public ::testing::WithParamInterface<UnsettledCase> {};

TEST_P(UnsettledBulkInTest, NextCommandResetsAndDrainsBulkInBeforeItsFrame) {
  wakeUp();
  GetParam().leave(intf, camera());
  camera().clearReceived();
  QLUSBReply reply;
  ASSERT_EQ(QLUSBCommandExchange(intf, kGetBodyID, 0, 0, kOneWordRead, 4, &reply), 0);
  EXPECT_EQ(get32(Bytes(reply.results.begin(), reply.results.end()), 0), camera().model().bodyId);
  std::vector<UInt16> requestsSent;
  for (const sim::compact::ReceivedTransfer& transfer : camera().received())
    requestsSent.push_back(transfer.setup.wValue);
  EXPECT_EQ(requestsSent, (std::vector<UInt16>{kResetBulkInValue, kCommandFrameValue}));
  // One draining read that finds nothing, then the reply's own read.
  EXPECT_EQ(camera().bulkInReads(), (std::vector<size_t>{kMaxBulkReadBytes, 128}));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, UnsettledBulkInTest,
    ::testing::Values(UnsettledCase{"AbortWithNoReadPending",
                                    [](QLUSBInterfaceHandle intf, sim::compact::CompactCamera&) { AbortBulkIn(intf); }},
                      UnsettledCase{"ReplyThatTimedOut",
                                    [](QLUSBInterfaceHandle intf, sim::compact::CompactCamera& camera) {
                                      platform::clock::useManualTime();
                                      SetBlukTimout(60);  // reads give up after one second without data
                                      camera.addReplyFault(ReplyFault::withheld());
                                      std::atomic<SInt32> status{1};
                                      testsupport::TestThread command("the buzzer query", [&] {
                                        QLUSBReply reply;
                                        status = QLUSBCommandExchange(intf, kGetBuzzer, 0, 0, kOneWordRead, 4, &reply);
                                      });
                                      EXPECT_TRUE(waitForBulkInReads(camera, 1, "the buzzer query to read its reply"));
                                      platform::clock::advance(platform::clock::kNanosecondsPerSecond);
                                      command.join();
                                      platform::clock::useRealTime();
                                      EXPECT_EQ(status, -3);
                                    }},
                      UnsettledCase{"ReplyLongerThanItsRead",
                                    [](QLUSBInterfaceHandle intf, sim::compact::CompactCamera&) {
                                      // The query's reply of 160 bytes, read as if it had one result word.
                                      QLUSBReply reply;
                                      EXPECT_EQ(QLUSBCommandExchange(intf, kQuery, 0, 0, kOneWordRead, 4, &reply), 0);
                                      EXPECT_EQ(reply.errCode, 0u);
                                    }}),
    [](const ::testing::TestParamInfo<UnsettledCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptedCameraTest, RepliesThatArriveAfterTheResetAreAllDrained) {
  const UInt32 stale = 0x5A1E;
  const UInt32 bodyID = 0xB0D1;
  device->scriptLateAfterReset({ScriptedCamera::reply(kGetBuzzer, 0, {1, 0, 0, 0}),
                                ScriptedCamera::reply(kGetBodyID, 0, Bytes{UInt8(stale), UInt8(stale >> 8), 0, 0})});
  device->scriptReply({ScriptedCamera::reply(kGetBodyID, 0, Bytes{UInt8(bodyID), UInt8(bodyID >> 8), 0, 0})});
  AbortBulkIn(intf);
  QLUSBReply reply;
  ASSERT_EQ(QLUSBCommandExchange(intf, kGetBodyID, 0, 0, kOneWordRead, 4, &reply), 0);
  EXPECT_EQ(get32(Bytes(reply.results.begin(), reply.results.end()), 0), bodyID);
  // Two draining reads take the late replies, a third finds nothing.
  EXPECT_EQ(device->bulkInReads(), (std::vector<size_t>{kMaxBulkReadBytes, kMaxBulkReadBytes, kMaxBulkReadBytes, 128}));
}

TEST_F(CompactCameraTest, CameraUnpluggedDuringTheReplyFailsTheCommand) {
  wakeUp();
  camera().addReplyFault(ReplyFault::unplugAfter(10));
  QLUSBReply reply;
  // The camera leaves while it takes the frame or while it answers.
  SInt32 status = QLUSBCommandExchange(intf, kGetBuzzer, 0, 0, kOneWordRead, 4, &reply);
  EXPECT_TRUE(status == -3 || status == kIOReturnNotResponding) << status;
  EXPECT_EQ(QLUSBCommandExchange(intf, kGetBodyID, 0, 0, kOneWordRead, 4, &reply), kIOReturnNoDevice);
}

TEST_F(CompactCameraTest, AbortedReadReturnsAtOnceAndItsLateReplyNeverAnswersTheNextCommand) {
  wakeUp();
  platform::clock::useManualTime();
  camera().addReplyFault(ReplyFault::delayedBy(10 * platform::clock::kNanosecondsPerSecond));
  std::atomic<SInt32> status{1};
  testsupport::TestThread command("the buzzer query", [&] {
    QLUSBReply reply;
    status = QLUSBCommandExchange(intf, kGetBuzzer, 0, 0, kOneWordRead, 4, &reply);
  });
  ASSERT_TRUE(waitForBulkInReads(camera(), 1, "the buzzer query to read its reply"));
  AbortBulkIn(intf);
  command.join();
  EXPECT_EQ(status, -3);

  // The buzzer reply arrives late; the next command must not take it.
  platform::clock::advance(10 * platform::clock::kNanosecondsPerSecond);
  platform::clock::useRealTime();
  QLUSBReply reply;
  ASSERT_EQ(QLUSBCommandExchange(intf, kGetBodyID, 0, 0, kOneWordRead, 4, &reply), 0);
  EXPECT_EQ(resultWord(reply), camera().model().bodyId);
  std::vector<sim::compact::ReceivedTransfer> received = camera().received();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[1].setup.wValue, kResetBulkInValue);
  EXPECT_EQ(received[2].setup.wValue, kCommandFrameValue);
}

TEST_F(CompactCameraTest, AbortedCommandFrameIsNotTriedAgain) {
  wakeUp();
  camera().failNextControlRequests(1, platform::usb::Response::noAnswer);
  std::atomic<SInt32> status{1};
  testsupport::TestThread command("the buzzer setting", [&] {
    writeArgs(kOne);
    QLUSBReply reply;
    status = QLUSBCommandExchange(intf, kSetBuzzer, 0, 4, kStatusOnlyRead, 0, &reply);
  });
  ASSERT_TRUE(testsupport::waitUntil("the frame to reach the camera", [this] { return !commandFrames().empty(); }));
  AbortControl(intf);
  command.join();
  EXPECT_EQ(status, kIOReturnAborted);
  EXPECT_EQ(commandFrames().size(), 1u);
}

TEST_F(CompactCameraTest, AbortsWithoutAnInterfaceDoNothing) {
  AbortControl(nullptr);
  AbortBulkIn(nullptr);
  AbortBulkOut(nullptr);
  wakeUp();
  EXPECT_TRUE(requests(kResetBulkInValue).empty());
}

TEST_F(CompactCameraTest, RefusedAnnouncementEndsTheExchangeWithTheCamerasAnswer) {
  wakeUp();
  // More data than the camera's bulk-out limit: it refuses the frame.
  UInt32 dataBytes = camera().model().maxBulkOutMessageBytes;
  QLUSBReply reply;
  EXPECT_EQ(QLUSBDataOutExchange(intf, kSomeDataOutCommand, 0, 0, dataBytes, 0, &reply), 0x02000086);
  std::vector<sim::compact::ReceivedTransfer> received = camera().received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].data.size(), kFrameHeaderBytes);
}

TEST_F(CompactCameraTest, ArgumentsBeyondTheOutputBufferAreRefusedBeforeAnythingIsSent) {
  wakeUp();
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  Bytes big(kMaxCommandArgBytes + 1);
  args.bytes(big);
  EXPECT_FALSE(args.ok());
  QLUSBReply reply;
  EXPECT_EQ(QLUSBSendCommand(intf, kCategoryCommand, kSetBuzzer, 0, kMaxCommandArgBytes + 1), -1);
  EXPECT_EQ(QLUSBDataOutExchange(intf, kSomeDataOutCommand, 0, 16, kMaxCommandArgBytes, 0, &reply), -1);
  EXPECT_TRUE(camera().received().empty());
}

// A data-in stream whose header states more than the host can take: every
// read and copy stays within the caller's buffer and the read buffer.
class DataInStreamTest : public ScriptedCameraTest {
 protected:
  void start(UInt32 statedBytes, UInt32 sentBytes) {
    Bytes data(sentBytes);
    for (UInt32 i = 0; i < sentBytes; ++i) data[i] = UInt8(i * 7);
    stream = data;
    device->scriptReply({header(16, 0x0202, statedBytes), data});
    ASSERT_EQ(QLUSBDataInStart(intf, kSomeDataInCommand, 0, 0, &remaining), 0);
    EXPECT_EQ(remaining, statedBytes);
  }

  Bytes stream;
  UInt32 remaining = 0;
};

TEST_F(DataInStreamTest, PiecesAreBoundedByTheDestinationAndTheLargestRead) {
  start(200000, 70000);
  struct Step {
    size_t room;
    UInt32 copied;
  };
  // Short of the stream's end a piece stops at a multiple of 64; no piece
  // exceeds 65536 bytes.
  const Step steps[] = {{1000, 960}, {100000, 65536}, {63, 0}};
  size_t offset = 0;
  for (const Step& step : steps) {
    Bytes dst(step.room + 16, 0xCC);
    UInt32 copied = 99;
    SInt32 status = QLUSBDataInPiece(intf, std::span(dst.data(), step.room), &remaining, &copied);
    EXPECT_EQ(status, step.copied ? 0 : -1) << step.room;
    EXPECT_EQ(copied, step.copied) << step.room;
    EXPECT_TRUE(std::equal(dst.begin(), dst.begin() + copied, stream.begin() + offset));
    EXPECT_TRUE(std::all_of(dst.begin() + step.room, dst.end(), [](UInt8 b) { return b == 0xCC; }));
    offset += copied;
  }
  EXPECT_EQ(remaining, 200000u - 960 - 65536);
  // The reply header, then each piece as it is; a piece that cannot be taken is not read.
  EXPECT_EQ(device->bulkInReads(), (std::vector<size_t>{64, 960, 65536}));
}

TEST_F(DataInStreamTest, LastPieceIsReadRoundedUpAndCopiedExactly) {
  start(100, 100);
  Bytes dst(1000, 0xCC);
  UInt32 copied = 0;
  ASSERT_EQ(QLUSBDataInPiece(intf, dst, &remaining, &copied), 0);
  EXPECT_EQ(copied, 100u);
  EXPECT_EQ(remaining, 0u);
  EXPECT_TRUE(std::equal(stream.begin(), stream.end(), dst.begin()));
  EXPECT_EQ(dst[100], 0xCC);
  EXPECT_EQ(QLUSBDataInPiece(intf, dst, &remaining, &copied), -1);
  EXPECT_EQ(device->bulkInReads(), (std::vector<size_t>{64, 128}));
}

TEST_F(DataInStreamTest, StreamShorterThanStatedFails) {
  SetBlukTimout(60);
  start(1000, 100);
  Bytes dst(1000);
  UInt32 copied = 0;
  EXPECT_EQ(QLUSBDataInPiece(intf, dst, &remaining, &copied), -3);
}

TEST_F(DataInStreamTest, StreamLongerThanStatedFailsAtItsLastPiece) {
  start(100, 120);
  Bytes dst(1000);
  UInt32 copied = 0;
  EXPECT_EQ(QLUSBDataInPiece(intf, dst, &remaining, &copied), -3);
  EXPECT_EQ(copied, 0u);
  EXPECT_EQ(QLUSBDataInStream(), 0u);
}

TEST_F(DataInStreamTest, UnfinishedStreamIsReadOutBeforeTheNextFrameOfACameraThatCannotCancel) {
  start(1000, 1000);
  UInt32 streamID = QLUSBDataInStream();
  EXPECT_NE(streamID, 0u);
  Bytes dst(128);
  UInt32 copied = 0;
  ASSERT_EQ(QLUSBDataInPiece(intf, dst, &remaining, &copied), 0);
  device->scriptReply({ScriptedCamera::reply(kGetBuzzer, 0, {1, 0, 0, 0})});
  QLUSBReply reply;
  ASSERT_EQ(QLUSBCommandExchange(intf, kGetBuzzer, 0, 0, kOneWordRead, 4, &reply), 0);
  EXPECT_EQ(resultWord(reply), 1u);
  EXPECT_EQ(QLUSBDataInStream(), 0u);
}

TEST_F(DataInStreamTest, EachStreamHasItsOwnIdentityUntilAbandoned) {
  start(64, 64);
  UInt32 first = QLUSBDataInStream();
  start(64, 64);
  UInt32 second = QLUSBDataInStream();
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  QLUSBAbandonDataIn();
  EXPECT_EQ(QLUSBDataInStream(), 0u);
}

}  // namespace
}  // namespace camlink::test
