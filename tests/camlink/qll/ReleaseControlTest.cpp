// Remote shooting through qll: the control codes, the captured image into
// the host's stream, the camera's events, and the extended parameters'
// capture-mode gate.
#include <cstring>

#include "QllFixture.h"
#include "sim/compact/ReleaseProtocol.h"

namespace qlltest {
namespace {

namespace release = sim::compact;
constexpr std::size_t kExtParamBytes = 44;

// Starts remote shooting on the camera opened as `connH` (unless it is
// started already), takes a picture and idles until the host is told that
// its full view is ready.
void startAndCapture(QllLibrary& qll, UInt32 connH, bool started = false) {
  if (!started) {
    ASSERT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseStart, 0, nullptr, 0, nullptr), 0u);
  }
  ASSERT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseCapture, 0, nullptr, 0, nullptr), 0u);
  std::vector<std::pair<UInt32, UInt32>> events;
  ASSERT_TRUE(testsupport::waitUntil("the image-ready event", [&] {
    EXPECT_EQ(qll.qllCameraIdle(connH), 0u);
    for (const auto& event : gNotifications.taken()) events.push_back(event);
    return std::find(events.begin(), events.end(), std::make_pair(release::kEventFullViewReady, 12u)) != events.end();
  }));
}

TEST_F(QllTest, ExtendedParametersAreRefusedUntilTheCaptureModeOpensThem) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  UInt8 answer[64];
  std::memset(answer, 0, sizeof answer);
  EXPECT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseGetExtParams, 0, nullptr, sizeof answer, answer),
            camlink::kQLNotSupported);
  EXPECT_EQ(std::count(answer, answer + kExtParamBytes, 0xFF), std::ptrdiff_t(kExtParamBytes));
  EXPECT_EQ(answer[kExtParamBytes], 0);
  // A smaller answer buffer, or none, is left alone.
  UInt8 small[8] = {};
  EXPECT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseSetExtParams, 0, nullptr, sizeof small, small),
            camlink::kQLNotSupported);
  EXPECT_EQ(std::count(small, small + sizeof small, 0), std::ptrdiff_t(sizeof small));
  EXPECT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseGetExtParams, 0, nullptr, 0, nullptr),
            camlink::kQLNotSupported);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, CaptureDeliversEventsAndTheReleasedImage) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB, 12);
  ASSERT_NO_FATAL_FAILURE(startAndCapture(qll, connH));
  RecordingStream image;
  qllStream record = image.record();
  EXPECT_EQ(qll.qllReleaseControlGetReleasedData(connH, release::kImageFullView, 1, &record), 0u);
  EXPECT_GT(image.data.size(), 0x8000u);
  EXPECT_EQ(image.data[0], 0xFF);
  EXPECT_EQ(image.data[1], 0xD8);
  EXPECT_EQ(image.percents.back(), 100);
  EXPECT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseEnd, 0, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// The host's stream refusing the second block of a captured image: every
// block is still fetched (the camera is drained: the host reads as much as
// for a whole image), the answer is the write's status, and the next capture
// comes whole.
TEST_F(QllTest, CapturedImageIsFetchedToItsEndWhenTheStreamRefusesABlock) {
  constexpr std::size_t kBlock = 0x8000;
  std::vector<UInt8> fullView(3 * kBlock + 100);
  for (std::size_t i = 0; i < fullView.size(); ++i) fullView[i] = UInt8(i * 11 + i / 253);
  compact->camera().setCaptureImages({.thumbnail = {0xFF, 0xD8, 0xFF, 0xD9}, .fullView = fullView});
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB, 12);
  // The bulk-in reads of one transfer of the full view into `stream`; its answer.
  auto transfer = [&](RecordingStream& stream, std::size_t* reads) {
    recordFromNow(*compact);
    qllStream record = stream.record();
    qlError answer = qll.qllReleaseControlGetReleasedData(connH, release::kImageFullView, 1, &record);
    *reads = compact->camera().bulkInReads().size();
    return answer;
  };
  ASSERT_NO_FATAL_FAILURE(startAndCapture(qll, connH));
  RecordingStream whole;
  std::size_t wholeReads = 0;
  ASSERT_EQ(transfer(whole, &wholeReads), 0u);
  ASSERT_EQ(whole.data, fullView);

  ASSERT_NO_FATAL_FAILURE(startAndCapture(qll, connH, true));
  RecordingStream refusing;
  refusing.failWriteAfter = kBlock;  // the first block only
  std::size_t refusingReads = 0;
  EXPECT_EQ(transfer(refusing, &refusingReads), kStreamFault);
  EXPECT_EQ(refusing.data, std::vector<UInt8>(fullView.begin(), fullView.begin() + kBlock));
  EXPECT_EQ(refusingReads, wholeReads) << "every block fetched";
  EXPECT_EQ(bulkInResets(*compact), 0u);

  ASSERT_NO_FATAL_FAILURE(startAndCapture(qll, connH, true));
  RecordingStream again;
  std::size_t againReads = 0;
  EXPECT_EQ(transfer(again, &againReads), 0u);
  EXPECT_EQ(again.data, fullView);
  EXPECT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseEnd, 0, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// A camera that has nothing to send (an empty captured image, an empty
// viewfinder frame) answers at once with nothing streamed, and what follows
// is whole.
TEST_F(QllTest, EmptyCapturedImageAndViewFinderFrameReadAsNothingAndSucceed) {
  compact->camera().setCaptureImages({.thumbnail = {}, .fullView = {}});
  compact->camera().setViewFinderFrames({{}, std::vector<UInt8>(3000, 0x11)});
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB, 12);
  ASSERT_NO_FATAL_FAILURE(startAndCapture(qll, connH));
  for (UInt32 kind : {release::kImageThumbnail, release::kImageFullView}) {
    RecordingStream image;
    qllStream record = image.record();
    EXPECT_EQ(qll.qllReleaseControlGetReleasedData(connH, kind, 1, &record), 0u) << "image kind " << kind;
    EXPECT_TRUE(image.data.empty()) << "image kind " << kind;
    EXPECT_EQ(image.percents, std::vector<UInt16>{100}) << "image kind " << kind;
  }

  ASSERT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseViewFinderStart, 0, nullptr, 0, nullptr), 0u);
  RecordingStream empty;
  qllStream emptyRecord = empty.record();
  EXPECT_EQ(qll.qllReleaseControlGetViewFinderData(connH, &emptyRecord), 0u);
  EXPECT_TRUE(empty.data.empty());
  EXPECT_EQ(empty.percents, std::vector<UInt16>{100});
  RecordingStream frame;
  qllStream frameRecord = frame.record();
  EXPECT_EQ(qll.qllReleaseControlGetViewFinderData(connH, &frameRecord), 0u);
  EXPECT_EQ(frame.data, std::vector<UInt8>(3000, 0x11));
  EXPECT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseViewFinderEnd, 0, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseEnd, 0, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, ReflexViewFinderFrameComesInBlocksOfAtMost0x8000) {
  sim::reflex::Camera camera = sim::reflex::makeCamera(0xA001, "Vorel Orva R300");
  camera.port.type = camlink::kDsPortTypeReflexUSB;
  camera.viewFinderFrame.assign(0x9000, 0x5A);
  sim::reflex::plug(sim::reflex::Driver::kUSB, camera);
  UInt32 connH = open(camlink::kDsPortTypeReflexUSB);
  sim::reflex::clearCalls(sim::reflex::Driver::kUSB);
  RecordingStream frame;
  frame.cancelAt = 1;  // a viewfinder frame is not cancelled
  qllStream record = frame.record();
  EXPECT_EQ(qll.qllReleaseControlGetViewFinderData(connH, &record), 0u);
  EXPECT_EQ(frame.data.size(), 0x9000u);
  std::vector<UInt64> reads;
  for (const auto& call : sim::reflex::calls(sim::reflex::Driver::kUSB)) {
    if (call.op == "dslrReadData") reads.push_back(call.args.at(1));
  }
  EXPECT_EQ(reads, (std::vector<UInt64>{0x8000, 0x1000}));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, CustomizeFunctionsAreRefusedForReflexCameras) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeReflexUSB);
  RecordingStream stream;
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetCameraCustomizeSpec(connH, &record), camlink::kQLNotSupported);
  EXPECT_EQ(qll.qllGetCustomizeData(connH, 1, &record), camlink::kQLNotSupported);
  EXPECT_TRUE(stream.opens.empty());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
