// Release control against the emulated camera: the frame of a control code
// with its block, the blocks the camera returns, which are copied and which
// are not, and replies that do not hold what they state.
#include <gtest/gtest.h>

#include <cstring>

#include "ReleaseCameraFixture.h"

namespace camlink::test {
namespace {

using sim::compact::ReplyFault;
namespace rc = sim::compact;

// Tests drive release-control codes through the fixture's release() helper against the emulated
// compact camera. They check two things: the frames the camera received, and what comes back into
// the caller's return block. Most tests send kReleaseStart first, because a camera not under
// release control refuses codes. Two parameterised suites reuse this fixture: ReleaseWordTest for
// codes that return one 32-bit word, and ReleaseBadReplyTest for replies the camera is told to
// corrupt through addReplyFault.
class ReleaseControlTest : public ReleaseCameraTest {
 protected:
  // Each multi-byte field gets two different bytes, so a missed or doubled byte swap shows up on
  // the wire and on the way back.
  REMOTE_RELEASE_PARAMS sampleParams() {
    REMOTE_RELEASE_PARAMS params{};
    params.CaptureMode = 2;
    params.SelfTimer = 0x0102;
    params.ISO = 0x0304;
    params.Tv = 0x0506;
    params.FocalLengthDenominator = 0x0A0B;
    return params;
  }
};

// The capture is the first of this session, so the camera's sequence id becomes 1.
TEST_F(ReleaseControlTest, StartCaptureAndEndChangeTheCamera) {
  EXPECT_EQ(release(rc::kReleaseStart), 0);
  EXPECT_TRUE(camera().releaseStatus().releaseControl);
  EXPECT_EQ(release(rc::kReleaseCapture), 0);
  EXPECT_EQ(camera().releaseStatus().lastSequenceId, 1u);
  EXPECT_EQ(release(rc::kReleaseEnd), 0);
  EXPECT_FALSE(camera().releaseStatus().releaseControl);
}

TEST_F(ReleaseControlTest, ParametersGoOutInWireOrderAndComeBackWhole) {
  ASSERT_EQ(release(rc::kReleaseStart), 0);
  REMOTE_RELEASE_PARAMS sent = sampleParams();
  camera().clearReceived();
  ASSERT_EQ(release(7, &sent, sizeof sent), 0);

  // header, head, controlCode 7, sizeOfParams 48, the record little-endian.
  Bytes expected = header(16 + 8 + 48, 0x0201, 0);
  // The total length, 72, is the 16 bytes of these first four words, plus the code and the block
  // size, plus the 48-byte record.
  for (UInt32 word : {2u, kMsgReleaseControl, 16u + 8 + 48, 0u, 7u, 48u}) put32(expected, word);
  Bytes record(48);
  // The writer walks the record by offset: CaptureMode at 0, then 1 + 3 = 4 for SelfTimer, 6 + 20
  // = 26 for ISO, 28 + 2 = 30 for Tv and 32 + 14 = 46 for FocalLengthDenominator. Skipped bytes
  // stay zero, as in the zero-initialised params.
  platform::LittleEndianWriter out(record);
  out.u8(2);
  out.skip(3);
  out.u16(0x0102);
  out.skip(20);
  out.u16(0x0304);
  out.skip(2);
  out.u16(0x0506);
  out.skip(14);
  out.u16(0x0A0B);
  EXPECT_EQ(commandFrames().at(0), expected + record);
  // The camera keeps the wire bytes as its release parameters; these are what code 10 returns
  // below.
  EXPECT_EQ(camera().releaseStatus().releaseParams, record);

  REMOTE_RELEASE_PARAMS got{};
  // Code 10 sends no block and fills the 48-byte record, which must match what code 7 sent byte
  // for byte.
  ASSERT_EQ(release(10, nullptr, 0, &got, sizeof got), 0);
  EXPECT_EQ(std::memcmp(&got, &sent, sizeof got), 0);
}

TEST_F(ReleaseControlTest, ABlockLargerThanTheCallersIsNotCopied) {
  ASSERT_EQ(release(rc::kReleaseStart), 0);
  // The 40-byte room is smaller than the 48-byte record, so the call still succeeds but must not
  // write a partial record.
  Bytes room(40, 0x5A);
  EXPECT_EQ(release(10, nullptr, 0, room.data(), UInt32(room.size())), 0);
  EXPECT_TRUE(allAre(room, 0, 0x5A));
}

TEST_F(ReleaseControlTest, AnyReturnSizeReadsTheWholeReplyWithinTheBuffer) {
  ASSERT_EQ(release(rc::kReleaseStart), 0);
  REMOTE_RELEASE_PARAMS sent = sampleParams();
  ASSERT_EQ(release(7, &sent, sizeof sent), 0);
  // A return size near the top of its range must neither wrap the read nor
  // ask for more than the transfer buffer holds.
  // The read asks for the return block and the reply's 92 fixed bytes,
  // rounded up to 64, at most the 66048 bytes of the transfer buffer.
  struct ReadCase {
    UInt32 retParamSize;
    size_t read;
  };
  // Example: for 48, 48 + 92 = 140 rounds up to 192, and 0 + 92 rounds up to 128. 65956 + 92 is
  // exactly 66048. 65957 would round to 66112, so it is capped at 66048. 0xFFFFFFFF + 92 would
  // wrap in 32 bits, so it is capped too.
  for (ReadCase c : {ReadCase{48, 192}, ReadCase{0, 128}, ReadCase{65956, 66048}, ReadCase{65957, 66048},
                     ReadCase{0xFFFFFFFF, 66048}}) {
    camera().clearReceived();
    REMOTE_RELEASE_PARAMS got{};
    // A zero return size goes with a null block, so the only effect to check is the read length.
    EXPECT_EQ(release(10, nullptr, 0, c.retParamSize ? &got : nullptr, c.retParamSize), 0) << c.retParamSize;
    if (c.retParamSize) {
      EXPECT_EQ(std::memcmp(&got, &sent, sizeof got), 0) << c.retParamSize;
    }
    // The last read is the reply's (a drain of what an earlier reply left may
    // come before it).
    ASSERT_FALSE(camera().bulkInReads().empty());
    EXPECT_EQ(camera().bulkInReads().back(), c.read) << c.retParamSize;
  }
}

struct WordCase {
  UInt32 code;
  // Swapped to send when it is nonzero.
  UInt32 param;  // sent when not 0
  UInt32 expected;
};

class ReleaseWordTest : public ReleaseControlTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(ReleaseWordTest, OneWordComesBackInHostOrder) {
  ASSERT_EQ(release(rc::kReleaseStart), 0);
  // A zoom position of 3 gives the kReleaseGetZoom case a known low half.
  ASSERT_EQ(release(rc::kReleaseSetZoom, Bytes{3, 0, 0, 0}.data(), 4), 0);
  WordCase c = GetParam();
  UInt32 param = c.param;
  UInt32 word = 0;
  // The parameter goes out only when nonzero, with a four-byte block; the reply must fill the word
  // in host order.
  ASSERT_EQ(release(c.code, c.param ? &param : nullptr, c.param ? 4 : 0, &word, sizeof word), 0);
  EXPECT_EQ(word, c.expected);
}

// 999 shots and 12000 image bytes are what the emulated camera reports; 44 matches
// sizeof(EXT_RELEASE_PARAM).
INSTANTIATE_TEST_SUITE_P(Codes, ReleaseWordTest,
                         ::testing::Values(WordCase{rc::kReleaseShotsAvailable, 0, 999},
                                           WordCase{rc::kReleaseExtParamsSize, 0, 44},
                                           WordCase{rc::kReleaseExtParamsVersion, 0, rc::kExtReleaseParamsVersion},
                                           // Two halves: position 3, largest position 8.
                                           WordCase{rc::kReleaseGetZoom, 0, 3u | (8u << 16)},
                                           WordCase{rc::kReleaseImageDataSize, 1, 12000}));

TEST_F(ReleaseControlTest, AllowedValuesComeAsAListOfTheirWidth) {
  ASSERT_EQ(release(rc::kReleaseStart), 0);
  UInt32 parameter = 1;
  UInt16 listBytes = 0;
  // Code 27 with parameter 1 asks for the byte count of that parameter's value list, which comes
  // back as two bytes.
  ASSERT_EQ(release(27, &parameter, 4, &listBytes, sizeof listBytes), 0);
  ASSERT_EQ(listBytes, 16);
  Bytes list(64, 0xEE);
  // Code 28 returns the list. The 64-byte room is larger than the 16 stated, so bytes from 16 on
  // must keep their 0xEE fill.
  ASSERT_EQ(release(28, nullptr, 0, list.data(), UInt32(list.size())), 0);
  PARAM_VALUE_LIST head{};
  // The 16 bytes are the 8-byte head plus four 16-bit values.
  std::memcpy(&head, list.data(), kParamValueListHeadBytes);
  EXPECT_EQ(head.numOfValues, 4u);
  EXPECT_EQ(head.typeOfValue, UInt32(kParamValueUInt16));
  UInt16 values[4];
  std::memcpy(values, list.data() + kParamValueListHeadBytes, sizeof values);
  EXPECT_EQ(values[0], 0x48);
  EXPECT_EQ(values[3], 0x60);
  EXPECT_TRUE(allAre(list, 16, 0xEE));
}

TEST_F(ReleaseControlTest, ASizeWithoutABlockSendsZeros) {
  UInt8* out = gBlukOutBuf.load();
  std::memset(out, 0xAB, 4096);  // what earlier frames left
  camera().clearReceived();
  // A null block with a nonzero size fails locally with -1.
  ASSERT_EQ(release(rc::kReleaseStart, nullptr, 16), -1) << "a size without its block is refused";
  UInt8 unused[16] = {1, 2, 3};
  ASSERT_EQ(release(rc::kReleaseStart, unused, 16), 0);
  Bytes frame = commandFrames().at(0);
  // The frame is the 64-byte header, four words, the code and size, and the 16-byte block.
  ASSERT_EQ(frame.size(), 64u + 16 + 8 + 16);
  // Offset 84 is 64 + 16 + 4, the block-size word after the code.
  EXPECT_EQ(get32(frame, 84), 16u);
  // Even though `unused` starts with 1, 2, 3 and the out buffer held 0xAB, every block byte must
  // be zero.
  EXPECT_TRUE(allAre(frame, 88, 0)) << "code 0 carries no block: its bytes are zeros";
}

TEST_F(ReleaseControlTest, TheCamerasRefusalLeavesTheReturnBlock) {
  UInt32 shots = 77;
  // Without kReleaseStart the camera answers with this status, which the call returns unchanged
  // while leaving shots alone.
  EXPECT_EQ(release(rc::kReleaseShotsAvailable, nullptr, 0, &shots, sizeof shots), 0x02000086);
  EXPECT_EQ(shots, 77u);
}

struct BadReplyCase {
  const char* name;
  ReplyFault fault;
};

class ReleaseBadReplyTest : public ReleaseControlTest, public ::testing::WithParamInterface<BadReplyCase> {};

TEST_P(ReleaseBadReplyTest, IsATransferFailureAndLeavesTheReturnBlock) {
  ASSERT_EQ(release(rc::kReleaseStart), 0);
  camera().addReplyFault(GetParam().fault);
  Bytes room(48, 0x5A);
  // Every fault ends as kQLUSBTransferFailed, and none of the 0x5A room is overwritten.
  EXPECT_EQ(release(10, nullptr, 0, room.data(), UInt32(room.size())), kQLUSBTransferFailed);
  EXPECT_TRUE(allAre(room, 0, 0x5A));
  // The next command is answered as usual.
  UInt32 shots = 0;
  // The camera's reply faults are spent, so a normal reply here shows that the failed read left
  // nothing behind to confuse the next command.
  EXPECT_EQ(release(rc::kReleaseShotsAvailable, nullptr, 0, &shots, sizeof shots), 0);
  EXPECT_EQ(shots, 999u);
}

INSTANTIATE_TEST_SUITE_P(Faults, ReleaseBadReplyTest,
                         ::testing::Values(BadReplyCase{"BlockCutShort", ReplyFault::truncatedTo(64 + 20 + 8 + 20)},
                                           BadReplyCase{"BlockBelowItsRecord", ReplyFault::resultStatedAs(1, 40)},
                                           BadReplyCase{"NoBlockAtAll", ReplyFault::truncatedTo(64 + 20 + 8)},
                                           BadReplyCase{"HeadCutShort", ReplyFault::truncatedTo(64 + 20)}),
                         [](const ::testing::TestParamInfo<BadReplyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace camlink::test
