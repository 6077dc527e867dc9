// Downloads and uploads through the host's stream, with progress and cancel,
// on compact and reflex cameras.
#include "QllFixture.h"

namespace qlltest {
namespace {

using sim::reflex::Driver;

// Reported progress stays within 0..100, never decreases, and ends with
// exactly one 100.
void expectProgressRisesToOneHundred(const std::vector<UInt16>& progress) {
  ASSERT_FALSE(progress.empty());
  // Non-decreasing with a last value of 100 keeps every value at or below 100 (UInt16 cannot go
  // below 0). A count of one then means 100 appears only at the end.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 100);
  EXPECT_EQ(std::count(progress.begin(), progress.end(), 100), 1);
}

TEST_F(QllTest, CompactDownloadDeliversTheFileWithRisingProgress) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  RecordingStream stream;
  EXPECT_EQ(download(connH, kSamplePicture, stream), 0u);
  EXPECT_EQ(stream.data, cardFile(*compact, kSamplePicture));
  // The stream was opened once, for writing, and closed once: a download never reads the host's
  // stream.
  EXPECT_EQ(stream.opens, std::vector<UInt16>{camlink::kStreamOpenWrite});
  EXPECT_EQ(stream.closes, 1);
  expectProgressRisesToOneHundred(stream.percents);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, JpegHeaderOfACompactCameraIsTheFileUpToItsFirstScan) {
  // Start of image, one 4-byte segment, then the start of scan and its data.
  const std::vector<UInt8> jpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x04, 0xAA, 0xBB, 0xFF, 0xDA, 0x00, 0x02, 0x11, 0x22};
  sim::compact::MemoryCard card = *compact->camera().card(sim::host::kSampleDrive);
  ASSERT_TRUE(card.addFile("DCIM\\100QUILL\\HEAD.JPG", jpeg));
  compact->camera().insertCard(card);
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  RecordingStream stream;
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetJpegParsingHeader(connH, "A:\\DCIM\\100QUILL\\HEAD.JPG", &record), 0u);
  // The header stops just before the FF DA marker. That is the start of image (2 bytes) plus the
  // FF E1 segment whose length 4 counts its own two bytes and AA BB, 8 bytes in all.
  EXPECT_EQ(stream.data, (std::vector<UInt8>{0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x04, 0xAA, 0xBB}));
  EXPECT_EQ(stream.percents.back(), 100);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// A header of two blocks whose last block the host's stream refuses: every
// block was fetched, so the answer is the write's status and nothing stops
// or abandons a transfer on the camera; the next download is whole.
TEST_F(QllTest, JpegHeaderWhoseLastBlockTheStreamRefusesAnswersTheWrite) {
  constexpr std::size_t kBlock = 0xFE00;
  // Start of image, two application segments (0x10002 and 0x4002 bytes: past
  // one block), then the start of scan and its data.
  std::vector<UInt8> jpeg = {0xFF, 0xD8};
  for (UInt16 length : {UInt16(0xFFFF), UInt16(0x4000)}) {
    jpeg.insert(jpeg.end(), {0xFF, 0xE1, UInt8(length >> 8), UInt8(length)});
    // The length field counts itself, so each segment is length + 2 bytes. The header comes to 2 +
    // 0x10001 + 0x4002 = 81925 bytes, more than one block (65024) and less than two (130048).
    for (std::size_t i = 2; i < length; ++i) jpeg.push_back(UInt8(i * 5));
  }
  const std::size_t headerBytes = jpeg.size();
  ASSERT_GT(headerBytes, kBlock);
  ASSERT_LT(headerBytes, 2 * kBlock);
  jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0x00, 0x02, 0x11, 0x22});
  sim::compact::MemoryCard card = *compact->camera().card(sim::host::kSampleDrive);
  ASSERT_TRUE(card.addFile("DCIM\\100QUILL\\HEAD.JPG", jpeg));
  compact->camera().insertCard(card);
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  recordFromNow(*compact);
  RecordingStream refusing;
  // As the size check below shows, the stream takes the first 65024-byte block and refuses the
  // rest of the header.
  refusing.failWriteAfter = kBlock;
  qllStream record = refusing.record();
  EXPECT_EQ(qll.qllGetJpegParsingHeader(connH, "A:\\DCIM\\100QUILL\\HEAD.JPG", &record), kStreamFault);
  EXPECT_EQ(refusing.data.size(), kBlock);
  // Both blocks were fetched before the write was refused, so there is no camera read left to
  // stop.
  EXPECT_EQ(bulkInResets(*compact), 0u) << "no stop reached the camera";
  RecordingStream whole;
  qllStream wholeRecord = whole.record();
  EXPECT_EQ(qll.qllGetJpegParsingHeader(connH, "A:\\DCIM\\100QUILL\\HEAD.JPG", &wholeRecord), 0u);
  // A second request on the same connection yields exactly the header's bytes, so the refused one
  // left nothing behind.
  EXPECT_EQ(whole.data, std::vector<UInt8>(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(headerBytes)));
  EXPECT_EQ(bulkInResets(*compact), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, StreamWithoutWriteProcedureIsRefusedBeforeAnythingIsSent) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  RecordingStream stream;
  qllStream record = stream.record();
  // Only the write procedure is missing. Each call below must be refused before the stream is
  // opened, which the empty opens list confirms.
  record.write = nullptr;
  EXPECT_EQ(qll.qllGetFile(connH, kSamplePicture, &record), camlink::kQLBadArgument);
  EXPECT_EQ(qll.qllPutFileEx(connH, "A:\\X.JPG", 0, 0, &record), camlink::kQLBadArgument);
  EXPECT_EQ(qll.qllGetFile(connH, kSamplePicture, nullptr), camlink::kQLBadArgument);
  EXPECT_EQ(qll.qllGetFile(connH, nullptr, &record), camlink::kQLBadArgument);
  EXPECT_TRUE(stream.opens.empty());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// A reflex camera's driver is never handed a missing path.
TEST_F(QllTest, MissingPathOfAReflexTransferReachesNoDriver) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeReflexUSB);
  // Calls made while opening are cleared, so callNames below shows only what the refused transfers
  // reached.
  sim::reflex::clearCalls(sim::reflex::Driver::kUSB);
  RecordingStream stream;
  // The stream holds data, so the upload is not refused merely for being empty.
  stream.data.assign(16, 1);
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetFile(connH, nullptr, &record), camlink::kQLBadArgument);
  EXPECT_EQ(qll.qllGetJpegParsingHeader(connH, nullptr, &record), camlink::kQLBadArgument);
  EXPECT_EQ(qll.qllPutFileEx(connH, nullptr, 0, 0, &record), camlink::kQLBadArgument);
  EXPECT_TRUE(sim::reflex::callNames(sim::reflex::Driver::kUSB).empty());
  EXPECT_TRUE(stream.opens.empty());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, CancelStopsADownloadOnACameraThatCanCancel) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  RecordingStream cancelled;
  cancelled.cancelAt = 20;
  recordFromNow(*compact);
  // download answers 1 for the cancelled transfer, and less than the whole file reaches the
  // stream.
  EXPECT_EQ(download(connH, kSamplePicture, cancelled), 1u);
  EXPECT_LT(cancelled.data.size(), cardFile(*compact, kSamplePicture).size());
  // The camera's file read is stopped.
  EXPECT_EQ(bulkInResets(*compact), 1u);
  // The camera is free for the next transfer, which starts anew.
  RecordingStream whole;
  EXPECT_EQ(download(connH, kSamplePicture, whole), 0u);
  EXPECT_EQ(whole.data, cardFile(*compact, kSamplePicture));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, CancelIsIgnoredByACameraThatCannotCancel) {
  // The sample compact camera is pulled out, so the camera without the cancel bit is the one the
  // connection opens.
  platform::usb::VirtualBus::instance().unplugAll();
  auto model = compact->camera().model();
  // Clearing this bit from the remote API version makes the camera one that cannot stop a file
  // read. The same card goes into it, so the whole file can be compared.
  model.remoteApiVersion &= ~sim::compact::kVersionCanCancelFileRead;
  auto plain = std::make_shared<sim::compact::VirtualCompactCamera>(model);
  plain->camera().insertCard(*compact->camera().card(sim::host::kSampleDrive));
  platform::usb::VirtualBus::instance().plug(plain);
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  RecordingStream stream;
  stream.cancelAt = 20;
  // The cancel request is not acted on: the download answers 0 and delivers every byte.
  EXPECT_EQ(download(connH, kSamplePicture, stream), 0u);
  EXPECT_EQ(stream.data, cardFile(*plain, kSamplePicture));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, ReflexDownloadCancelResetsTheDriversTransferWhenTheCameraCanCancel) {
  sim::reflex::Camera camera = sim::reflex::makeCamera(0xC001, "Vorel Orva R240");
  camera.port.type = camlink::kDsPortTypeFireWireR240;
  camera.remoteAPIVersion = 0x80100000;
  // With a 200000-byte file, the first block of 0xFE00 = 65024 bytes is 32.5 % of it. That already
  // passes cancelAt 30, so exactly one block arrives before the cancel.
  camera.volumes[0].files["DCIM\\100REFLX\\IMG_0001.JPG"].resize(200000);
  sim::reflex::plug(Driver::kFireWireR240, camera);
  UInt32 connH = open(camlink::kDsPortTypeFireWireR240);
  RecordingStream stream;
  stream.cancelAt = 30;
  EXPECT_EQ(download(connH, kReflexPicture, stream), 1u);
  EXPECT_EQ(stream.data.size(), 0xFE00u);  // the first block reports 32 %
  auto names = sim::reflex::callNames(Driver::kFireWireR240);
  // Cancelling on a camera that can cancel reaches the driver as a dslrResetTransfer call.
  EXPECT_NE(std::find(names.begin(), names.end(), "dslrResetTransfer"), names.end());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, ReflexDownloadOfEveryDriverDeliversTheFile) {
  plugReflexCameras();
  // Each reflex port type opens its own connection, and the file is compared with the camera
  // plugged into that type's driver.
  for (UInt16 type : kReflexTypes) {
    UInt32 connH = open(type);
    RecordingStream stream;
    EXPECT_EQ(download(connH, kReflexPicture, stream), 0u) << type;
    EXPECT_EQ(stream.data,
              sim::reflex::camera(kDriverOfType(type), 0).volumes[0].files.at("DCIM\\100REFLX\\IMG_0001.JPG"));
    expectProgressRisesToOneHundred(stream.percents);
    EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
  }
}

TEST_F(QllTest, CompactUploadSendsTheStreamAndReturnsTheCameraPath) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  RecordingStream stream;
  stream.data = cardFile(*compact, kSamplePicture);
  qllStream record = stream.record();
  // The buffer starts zeroed, so a call that writes no path leaves an empty string.
  char path[camlink::kQllReturnedPathBytes] = {};
  qlError status = qll.qllPutFileReq(connH, "A:\\DCIM\\100QUILL\\IMG_0100.JPG", &record, path);
  // An upload that read the stream to its end may answer the host's end-of-file status instead of
  // 0; both count as success.
  EXPECT_TRUE(status == 0u || status == sim::host::kHostEndOfFile) << status;
  EXPECT_STREQ(path, "A:\\DCIM\\100QUILL\\IMG_0100.JPG");
  EXPECT_EQ(cardFile(*compact, "A:\\DCIM\\100QUILL\\IMG_0100.JPG"), stream.data);
  EXPECT_EQ(stream.opens, std::vector<UInt16>{camlink::kStreamOpenRead});
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, UploadWhoseSizeCannotBeTakenSendsNothing) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  RecordingStream stream;
  stream.data.assign(5000, 0x42);
  // The stream's size query fails, so no read of the stream is made, no path is returned and the
  // card gains no file.
  stream.tellAnswer = kStreamFault;
  qllStream record = stream.record();
  char path[camlink::kQllReturnedPathBytes] = {};
  EXPECT_EQ(qll.qllPutFileReq(connH, "A:\\DCIM\\100QUILL\\IMG_0101.JPG", &record, path), kStreamFault);
  EXPECT_TRUE(stream.readSizes.empty());
  EXPECT_EQ(path[0], '\0');
  EXPECT_TRUE(cardFile(*compact, "A:\\DCIM\\100QUILL\\IMG_0101.JPG").empty());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, UploadToAFullCardSendsNothing) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  RecordingStream stream;
  // A stream exactly as large as the card's free bytes is already refused as full, before any
  // block is read.
  stream.data.assign(std::size_t(compact->camera().card(sim::host::kSampleDrive)->freeBytes()), 0x11);
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllPutFile(connH, "A:\\BIG.JPG", &record), camlink::kQLCardFull);
  EXPECT_TRUE(stream.readSizes.empty());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, ReflexUploadHandsEveryBlockToTheDriverAtItsOffset) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeReflexUSB);
  RecordingStream stream;
  stream.data.assign(70000, 0);
  // A varying byte pattern makes a block written at the wrong offset show. 70000 bytes is one full
  // 65024-byte block and a second one at offset 65024.
  for (std::size_t i = 0; i < stream.data.size(); ++i) stream.data[i] = UInt8(i * 13);
  qllStream record = stream.record();
  qlError status = qll.qllPutFileEx(connH, "A:\\DCIM\\100REFLX\\UP.JPG", 0, 0, &record);
  EXPECT_TRUE(status == 0u || status == sim::host::kHostEndOfFile) << status;
  // The driver's volume keys its files without the card letter and its backslash.
  auto& files = sim::reflex::camera(Driver::kUSB, 0).volumes[0].files;
  ASSERT_TRUE(files.count("DCIM\\100REFLX\\UP.JPG"));
  EXPECT_EQ(files.at("DCIM\\100REFLX\\UP.JPG"), stream.data);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
