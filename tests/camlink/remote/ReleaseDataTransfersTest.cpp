// Captured images and viewfinder frames against the emulated camera: streams
// taken over several calls, which call continues a stream and which starts a
// new one, and streams the camera gets wrong.
#include <gtest/gtest.h>

#include "ReleaseCameraFixture.h"

namespace camlink::test {
namespace {

using sim::compact::ReplyFault;
namespace rc = sim::compact;

// Tests fetch a captured image or a viewfinder frame through repeated image() or viewFinder()
// calls. Each call returns one chunk, reports the total size, and moves the caller's offset past
// the chunk. The shared gGetControlRec tracks the open stream and has control 0 when idle.
// ReleaseDataTest captures one image in SetUp, with a known thumbnail and full view, and then
// clears what the camera received, so frame counts and reset requests cover only the test's own
// transfers. The parameterised suites reuse that fixture to cover interrupted transfers and
// streams the camera corrupts.
constexpr UInt32 kFullViewBytes = 12000;
constexpr UInt32 kThumbnailBytes = 3000;

class ReleaseDataTest : public ReleaseCameraTest {
 protected:
  void SetUp() override {
    ReleaseCameraTest::SetUp();
    // The thumbnail comes first and the full view second, matching how the image() kinds pick them
    // in these tests.
    camera().setCaptureImages({thumbnail, fullView});
    sequence = captureOne();
    camera().clearReceived();
  }
  // One call for the full view at `offset`; the status.
  SInt32 fullViewCall(Bytes& data, SInt32* size, SInt32* outFile, SInt32 offset) {
    // A copy, so the caller's offset is not advanced.
    SInt32 at = offset;
    return image(rc::kImageFullView, sequence, data.data(), size, outFile, &at);
  }
  // takeWhole calls the lambda in chunks of `call` bytes until the image is whole; `calls`
  // receives how many calls that took.
  Bytes takeImage(UInt32 kind, SInt32 call, int* calls = nullptr) {
    return takeWhole(
        call,
        [&](UInt8* data, SInt32* size, SInt32* total, SInt32* offset) {
          return image(kind, sequence, data, size, total, offset);
        },
        calls);
  }

  // Different pattern seeds make the two images, and otherFullView below, differ, so a chunk from
  // the wrong stream fails the comparison.
  Bytes thumbnail = pattern(kThumbnailBytes, 9);
  Bytes fullView = pattern(kFullViewBytes, 3);
  UInt32 sequence = 0;
};

TEST_F(ReleaseDataTest, AnImageComesInCallsAfterOneRequest) {
  // 5120 bytes a call: 5120, 5120, then 1760 and the record idle.
  std::vector<SInt32> sizes;
  SInt32 offset = 0;
  for (int call = 0; call < 3; ++call) {
    Bytes data(5120);
    SInt32 size = 5120;
    SInt32 outFile = 0;
    ASSERT_EQ(image(rc::kImageFullView, sequence, data.data(), &size, &outFile, &offset), 0);
    EXPECT_EQ(outFile, SInt32(kFullViewBytes));
    // The call has already moved the offset past this chunk, so offset - size is where the chunk
    // starts in the image.
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + size, fullView.begin() + (offset - size)));
    sizes.push_back(size);
  }
  EXPECT_EQ(sizes, (std::vector<SInt32>{5120, 5120, 1760}));
  // Once the last chunk is delivered, the record goes idle without another call.
  EXPECT_EQ(gGetControlRec.control, 0u);
  // The request: reserved, the first block asked for (the camera's 4096),
  // kindOfImage, sequenceID.
  ASSERT_EQ(framesOf(kMsgTransferReleasedData), 1u);
  Bytes expected = header(32, 0x0202, 0);
  for (UInt32 word : {2u, kMsgTransferReleasedData, 32u, 0u, 0u, 4096u, rc::kImageFullView, sequence})
    put32(expected, word);
  // There is only one request for all three calls; later calls read the open stream.
  EXPECT_EQ(commandFrames().at(0), expected);
}

TEST_F(ReleaseDataTest, CallsOfAnySizeDeliverTheImageExactly) {
  for (SInt32 call : {63, 1000, 4097, 20000}) {
    int calls = 0;
    EXPECT_EQ(takeImage(rc::kImageFullView, call, &calls), fullView) << call;
    // The call count is the size divided by the chunk, rounded up: 191 calls for 63, 12 for 1000,
    // 3 for 4097 and 1 for 20000.
    EXPECT_EQ(calls, int((kFullViewBytes + UInt32(call) - 1) / UInt32(call))) << call;
  }
  EXPECT_EQ(takeImage(rc::kImageThumbnail, 5120), thumbnail);
}

TEST_F(ReleaseDataTest, AnEmptyImageDeliversNothingAndLeavesTheRecordIdle) {
  camera().setCaptureImages({{}, fullView});
  sequence = captureOne();
  Bytes data(64, 0xCC);
  SInt32 size = 64;
  // outFile starts at -1, so the check below proves the call wrote 0 rather than leaving it alone.
  SInt32 outFile = -1;
  SInt32 offset = 0;
  EXPECT_EQ(image(rc::kImageThumbnail, sequence, data.data(), &size, &outFile, &offset), 0);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(outFile, 0);
  EXPECT_EQ(gGetControlRec.control, 0u);
}

// A transfer abandoned after its first call, then a call that must not take
// the rest of it: each starts anew and delivers its own data from the start.
struct InterruptionCase {
  const char* name;
  UInt32 kind;
  // Capture a different image before the second transfer.
  bool otherCapture;
  // Call QLUSBAbandonDataIn before the second transfer.
  bool abandon;
};

class ReleaseInterruptionTest : public ReleaseDataTest, public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(ReleaseInterruptionTest, TheNextTransferStartsAnew) {
  const InterruptionCase& c = GetParam();
  Bytes data(5120);
  SInt32 size = 5120;
  SInt32 outFile = 0;
  // This takes the first 5120 bytes of the full view and leaves its stream open in the record.
  ASSERT_EQ(fullViewCall(data, &size, &outFile, 0), 0);
  ASSERT_EQ(size, 5120);
  const Bytes otherFullView = pattern(kFullViewBytes, 44);
  if (c.otherCapture) {
    camera().setCaptureImages({thumbnail, otherFullView});
    sequence = captureOne();
  }
  // The second transfer must deliver the thumbnail when it asks for that kind, the new capture
  // when one was made, and otherwise the same full view again.
  const Bytes& expected = c.kind == rc::kImageThumbnail ? thumbnail : c.otherCapture ? otherFullView : fullView;
  if (c.abandon) {
    // The caller gave up its transfer: the next call at its old offset does
    // not take the rest of the abandoned stream but asks anew and skips.
    QLUSBAbandonDataIn();
    SInt32 at = 5120;
    size = 5120;
    ASSERT_EQ(image(c.kind, sequence, data.data(), &size, &outFile, &at), 0);
    // Even though the stream was dropped, the call at offset 5120 returns the bytes from 5120 on.
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + size, expected.begin() + 5120));
  } else {
    EXPECT_EQ(takeImage(c.kind, 5120), expected);
  }
  // Two requests, the first transfer's and the fresh one, show the second did not read the old
  // stream.
  EXPECT_EQ(framesOf(kMsgTransferReleasedData), 2u);
  EXPECT_GE(resetRequests(), 1u) << "the camera drops the old stream";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReleaseInterruptionTest,
                         ::testing::Values(InterruptionCase{"SameImageFromOffsetZero", rc::kImageFullView, false,
                                                            false},
                                           InterruptionCase{"OtherKind", rc::kImageThumbnail, false, false},
                                           InterruptionCase{"OtherCapture", rc::kImageFullView, true, false},
                                           InterruptionCase{"Abandoned", rc::kImageFullView, false, true}),
                         [](const ::testing::TestParamInfo<InterruptionCase>& info) { return info.param.name; });

TEST_F(ReleaseDataTest, AViewFinderFrameBetweenTheCallsOfAnImageEndsIt) {
  ASSERT_EQ(release(rc::kReleaseViewFinderStart), 0);
  Bytes data(5120);
  SInt32 size = 5120;
  SInt32 outFile = 0;
  ASSERT_EQ(fullViewCall(data, &size, &outFile, 0), 0);
  Bytes frame(64);
  SInt32 frameSize = 64;
  SInt32 frameTotal = 0;
  SInt32 frameOffset = 0;
  // Fetching a frame takes over the record, so the image's stream no longer belongs to it.
  ASSERT_EQ(viewFinder(frame.data(), &frameSize, &frameTotal, &frameOffset), 0);
  EXPECT_EQ(gGetControlRec.kind, kReleaseTransferViewFinder);
  // The image's second call at its offset finds the frame's stream, not its
  // own: it asks again and skips to its place in the image.
  size = 5120;
  SInt32 at = 5120;
  ASSERT_EQ(image(rc::kImageFullView, sequence, data.data(), &size, &outFile, &at), 0);
  EXPECT_EQ(size, 5120);
  EXPECT_TRUE(std::equal(data.begin(), data.begin() + size, fullView.begin() + 5120));
  // The image asked again after the frame, so there are two image requests.
  EXPECT_EQ(framesOf(kMsgTransferReleasedData), 2u);
}

struct StreamFaultCase {
  const char* name;
  ReplyFault fault;
};

class ReleaseStreamFaultTest : public ReleaseDataTest, public ::testing::WithParamInterface<StreamFaultCase> {};

TEST_P(ReleaseStreamFaultTest, FailsTheCallClearsTheRecordAndTheNextCallStartsAnew) {
  camera().addReplyFault(GetParam().fault);
  // The 64 spare bytes past the image show whether a faulted stream writes beyond the 12000 the
  // image holds.
  Bytes data(size_t(kFullViewBytes) + 64, 0xCC);
  SInt32 size = SInt32(kFullViewBytes);
  SInt32 outFile = 0;
  EXPECT_NE(fullViewCall(data, &size, &outFile, 0), 0);
  EXPECT_LT(size, SInt32(kFullViewBytes));
  EXPECT_TRUE(allAre(data, kFullViewBytes, 0xCC));
  EXPECT_EQ(gGetControlRec.control, 0u);
  // After an unplug the session is asleep and no further transfer can run, so the recovery check
  // is skipped.
  if (camera().sessionState() == rc::SessionState::asleep) return;  // unplugged
  EXPECT_EQ(takeImage(rc::kImageFullView, 5120), fullView);
}

INSTANTIATE_TEST_SUITE_P(Faults, ReleaseStreamFaultTest,
                         ::testing::Values(StreamFaultCase{"ZeroByteRead", ReplyFault::zeroLengthAfter(64 + 4096)},
                                           StreamFaultCase{"CountBeyondTheData",
                                                           ReplyFault::lengthStatedAs(kFullViewBytes + 500)},
                                           StreamFaultCase{"DataBeyondTheCount", ReplyFault::paddedBy(300)},
                                           StreamFaultCase{"UnpluggedMidTransfer", ReplyFault::unplugAfter(64 + 5000)}),
                         [](const ::testing::TestParamInfo<StreamFaultCase>& info) { return info.param.name; });

class ViewFinderTest : public ReleaseCameraTest {};

TEST_F(ViewFinderTest, FramesComeInTurnWhileTheViewFinderRuns) {
  std::vector<Bytes> frames = {pattern(9000, 5), pattern(700, 6)};
  // The emulated camera serves these two frames in turn, and starts again from the first after the
  // last.
  camera().setViewFinderFrames(frames);
  ASSERT_EQ(release(rc::kReleaseStart), 0);
  ASSERT_EQ(release(rc::kReleaseViewFinderStart), 0);
  auto frame = [&](SInt32 call) {
    return takeWhole(call, [&](UInt8* data, SInt32* size, SInt32* total, SInt32* offset) {
      return viewFinder(data, size, total, offset);
    });
  };
  EXPECT_EQ(frame(5120), frames[0]);
  EXPECT_EQ(frame(100), frames[1]);
  // A 0x8000 call is larger than the 9000-byte frame and takes it in one call; each frame needs
  // its own request, three in all.
  EXPECT_EQ(frame(0x8000), frames[0]);
  EXPECT_EQ(framesOf(kMsgTransferViewFinderData), 3u);

  // Stopped, the camera sends no frame.
  ASSERT_EQ(release(rc::kReleaseViewFinderEnd), 0);
  Bytes data(64);
  SInt32 size = 64;
  // total starts at -1, so a 0 afterwards shows the call wrote it.
  SInt32 total = -1;
  SInt32 offset = 0;
  EXPECT_EQ(viewFinder(data.data(), &size, &total, &offset), 0);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(total, 0);
}

}  // namespace
}  // namespace camlink::test
