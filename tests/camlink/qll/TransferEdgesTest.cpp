// Transfers at their edges: a camera that stops delivering in the middle, a
// transfer too large for 32-bit progress arithmetic, a stream that ends
// before the size it declared.
#include <future>

#include "QllFixture.h"
#include "sim/compact/Protocol.h"
#include "sim/compact/ReplyFault.h"

namespace qlltest {
namespace {

using sim::reflex::Driver;

TEST_F(QllTest, EmptyBlockInTheMiddleOfADownloadEndsIt) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  recordFromNow(*compact);
  // The size query goes through; the first block then says it carries nothing.
  compact->camera().addReplyFault(sim::compact::ReplyFault::delayedBy(0));
  compact->camera().addReplyFault(sim::compact::ReplyFault::lengthStatedAs(0));
  RecordingStream stream;
  std::future<qlError> result = std::async(std::launch::async, [&] { return download(connH, kSamplePicture, stream); });
  EXPECT_EQ(testsupport::resultOf(result, "the download", [] { platform::usb::VirtualBus::instance().unplugAll(); }),
            camlink::kQLNoConnection);
  EXPECT_EQ(stream.percents.back(), 100);
  // The empty block ended the loop: no further block was asked for.
  EXPECT_EQ(commandsReceived(*compact, sim::compact::kMessageGetFile), 1u);
  // The camera is free for the next download, which starts anew.
  RecordingStream whole;
  EXPECT_EQ(download(connH, kSamplePicture, whole), 0u);
  EXPECT_EQ(whole.data, cardFile(*compact, kSamplePicture));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, ProgressOfADownloadOver42MegabytesRisesToOneHundred) {
  sim::reflex::Camera camera = sim::reflex::makeCamera(0xA001, "Vorel Orva R300");
  camera.port.type = camlink::kDsPortTypeReflexUSB;
  // Past 2^32 / 100 bytes done, done x 100 no longer fits 32 bits.
  camera.volumes[0].files["DCIM\\100REFLX\\IMG_0001.JPG"].assign(45'000'000, 0x5A);
  sim::reflex::plug(Driver::kUSB, std::move(camera));
  UInt32 connH = open(camlink::kDsPortTypeReflexUSB);
  RecordingStream stream;
  ASSERT_EQ(download(connH, kReflexPicture, stream), 0u);
  EXPECT_EQ(stream.data.size(), 45'000'000u);
  ASSERT_FALSE(stream.percents.empty());
  EXPECT_TRUE(std::is_sorted(stream.percents.begin(), stream.percents.end()));
  EXPECT_GE(stream.percents[stream.percents.size() - 2], 99);
  EXPECT_EQ(stream.percents.back(), 100);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, UploadStopsAtTheStreamsEndOfFile) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeReflexUSB);
  RecordingStream stream;
  stream.data.assign(70000, 0);
  for (std::size_t i = 0; i < stream.data.size(); ++i) stream.data[i] = UInt8(i * 13);
  // The stream says 70000 bytes but its first read ends the data at 1000.
  stream.endOfFileAt = 1000;
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllPutFileEx(connH, "A:\\DCIM\\100REFLX\\UP.JPG", 0, 0, &record), sim::host::kHostEndOfFile);
  EXPECT_EQ(stream.readSizes.size(), 1u);
  auto& files = sim::reflex::camera(Driver::kUSB, 0).volumes[0].files;
  ASSERT_TRUE(files.count("DCIM\\100REFLX\\UP.JPG"));
  EXPECT_EQ(files.at("DCIM\\100REFLX\\UP.JPG"), std::vector<UInt8>(stream.data.begin(), stream.data.begin() + 1000));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
