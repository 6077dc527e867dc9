// Transfers at their edges: a camera that stops delivering in the middle, a
// transfer too large for 32-bit progress arithmetic, a stream that ends
// before the size it declared.
#include <future>

#include "QllFixture.h"
#include "sim/compact/Protocol.h"
#include "sim/compact/ReplyFault.h"
#include "sim/ptp/PtpCodes.h"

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

TEST_F(QllTest, ACompactUploadWhoseStreamEndsEarlyKeepsWhatWasSent) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  RecordingStream stream;
  stream.data.assign(200000, 0);
  for (std::size_t i = 0; i < stream.data.size(); ++i) stream.data[i] = UInt8(i * 7);
  // The stream says 200000 bytes; its reads end the data at 70000, in the
  // second block.
  stream.endOfFileAt = 70000;
  qllStream record = stream.record();
  char returned[camlink::kQllReturnedPathBytes] = {};
  EXPECT_EQ(qll.qllPutFileReq(connH, "A:\\DCIM\\100QUILL\\UP.JPG", &record, returned), sim::host::kHostEndOfFile);
  // The camera holds what came, as the file: the host is the one to remove it.
  EXPECT_EQ(cardFile(*compact, "A:\\DCIM\\100QUILL\\UP.JPG"),
            std::vector<UInt8>(stream.data.begin(), stream.data.begin() + 70000));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, APtpUploadWhoseStreamEndsEarlyLeavesNoObject) {
  constexpr std::uint32_t kCard = sim::ptp::StorageSpec{}.id;
  auto ptp = sim::host::makeSamplePtpCamera();
  UInt32 connH = openPtp(ptp);
  ASSERT_NE(connH, 0u);
  char returned[camlink::kQllReturnedPathBytes] = {};
  // The stream says 200000 bytes; its reads end the data at 70000, past the
  // first block, so part of the object was sent.
  RecordingStream cut;
  cut.data.assign(200000, 0x5C);
  cut.endOfFileAt = 70000;
  qllStream record = cut.record();
  EXPECT_EQ(qll.qllPutFileReq(connH, "A:\\DCIM\\100VOREL\\CUT.JPG", &record, returned), sim::host::kHostEndOfFile);
  EXPECT_FALSE(ptp->camera().findObject(kCard, "DCIM\\100VOREL\\CUT.JPG")) << "the camera holds part of a file";
  // The next upload of the connection announces its own object.
  RecordingStream whole;
  whole.data.assign(3000, 0x77);
  record = whole.record();
  // The stream reports its end with the last block: that read's status.
  EXPECT_EQ(qll.qllPutFileReq(connH, "A:\\DCIM\\100VOREL\\WHOLE.JPG", &record, returned), sim::host::kHostEndOfFile);
  auto object = ptp->camera().findObject(kCard, "DCIM\\100VOREL\\WHOLE.JPG");
  ASSERT_TRUE(object);
  EXPECT_EQ(*object->bytes(), whole.data);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, APtpCamerasIncompleteTransferFailsTheUpload) {
  auto ptp = sim::host::makeSamplePtpCamera();
  UInt32 connH = openPtp(ptp);
  ASSERT_NE(connH, 0u);
  sim::ptp::ContainerFault incomplete = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpSendPartialObject);
  incomplete.codeAs = sim::ptp::kRspIncompleteTransfer;
  ptp->camera().addFault(incomplete);
  RecordingStream stream;
  stream.data.assign(3000, 0x77);
  qllStream record = stream.record();
  char returned[camlink::kQllReturnedPathBytes] = {};
  qlError status = qll.qllPutFileReq(connH, "A:\\DCIM\\100VOREL\\NEW.JPG", &record, returned);
  EXPECT_NE(status, 0u);
  EXPECT_NE(status, sim::host::kHostEndOfFile);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
