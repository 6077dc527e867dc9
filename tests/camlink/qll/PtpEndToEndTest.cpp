// The emulated PTP camera driven end to end through the qll functions bound
// from the bundle, the emulated world's resource file putting its product on
// the PTP list; the camera plugged alone with one card.
#include <cstring>
#include <iterator>

#include "QllFixture.h"
#include "sim/compact/ReleaseProtocol.h"
#include "sim/ptp/VirtualPtpCamera.h"

namespace qlltest {
namespace {

// The host's path names the card as "A:"; the camera stores the same object under the path without
// "A:\", as addFile and findObject use it.
constexpr const char* kPtpPicture = "A:\\DCIM\\100VOREL\\IMG_0001.JPG";

// Unplugs the fixture's compact camera, so the PTP camera with one storage and one picture is the
// only device.
class QllPtpTest : public QllTest {
 protected:
  void SetUp() override {
    QllTest::SetUp();
    platform::usb::VirtualBus::instance().unplugAll();
    ptp = std::make_shared<sim::ptp::VirtualPtpCamera>();
    ptp->camera().addStorage(sim::ptp::StorageSpec{});
    // 0x9123 bytes whose values vary with position, so a lost, repeated or shifted block changes
    // the downloaded data.
    picture.assign(0x9123, 0);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = UInt8(i * 13 + i / 251);
    sim::ptp::FileSpec file;
    file.data = picture;
    // Storage ID 0x00010001 is the one later lookups and uploads are checked against.
    ptp->camera().addFile(0x00010001, "DCIM\\100VOREL\\IMG_0001.JPG", file);
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  }

  // The only camera listed is the PTP camera.
  UInt32 openPtp(UInt32 context = 7) {
    std::vector<qlPortDescrip> ports = devices();
    EXPECT_EQ(ports.size(), 1u);
    if (ports.empty()) return 0;
    UInt32 connH = 0;
    EXPECT_EQ(qll.qllOpenCameraComm(&ports[0], Notifications::procedure, context, &connH), 0u);
    return connH;
  }

  std::shared_ptr<sim::ptp::VirtualPtpCamera> ptp;
  std::vector<UInt8> picture;
};

// Started without the emulated world's resource file, the library has only
// its bundle's PTP list, which is empty: no camera is driven with PTP.
class QllPtpWithoutWorldTest : public QllPtpTest {
 protected:
  // Set in the constructor, which runs before SetUp, so the fixture's setup starts the library
  // without the world's resource file.
  QllPtpWithoutWorldTest() { withWorldResources = false; }
};

// Every listed port is tried: one that opens is queried and closed, one that fails is skipped;
// recording was cleared first, so any PTP transaction seen afterwards came from these calls.
TEST_F(QllPtpWithoutWorldTest, TheBundlesEmptyListDrivesNoCameraWithPtp) {
  ptp->camera().setRecording(true);
  ptp->camera().clearReceived();
  for (qlPortDescrip& port : devices()) {
    UInt32 connH = 0;
    if (qll.qllOpenCameraComm(&port, Notifications::procedure, 7, &connH) != 0) continue;
    qlModelDescrip model{};
    qll.qllGetModelDescrip(connH, &model);
    qll.qllCloseCameraComm(connH);
  }
  EXPECT_TRUE(ptp->camera().transactions().empty()) << "a PTP operation reached the camera";
  EXPECT_FALSE(ptp->camera().sessionOpen());
}

TEST_F(QllPtpTest, OpensShowsItsModelAndCloses) {
  UInt32 connH = openPtp();
  ASSERT_NE(connH, 0u);
  EXPECT_TRUE(ptp->camera().sessionOpen());
  qlModelDescrip model{};
  EXPECT_EQ(qll.qllGetModelDescrip(connH, &model), 0u);
  EXPECT_NE(std::strlen(model.name), 0u);
  char owner[256] = {};
  // Setting 2 is the owner name (see the next test); only the status is checked here.
  EXPECT_EQ(qll.qllReadSetting(connH, 2, owner), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
  EXPECT_FALSE(ptp->camera().sessionOpen());
}

TEST_F(QllPtpTest, OwnerNameIsReadAsAtMost255CharactersAndATerminator) {
  // The owner name is a byte array on this camera: 256 bytes (the most the link
  // reads), no terminator.
  ptp->camera().setPropertyValue(sim::ptp::kPropOwnerName, std::vector<std::uint32_t>(256, 'p'));
  UInt32 connH = openPtp();
  // 300 bytes of 'x' so the terminator's position and anything written past it show.
  char read[300];
  std::memset(read, 'x', sizeof read);
  EXPECT_EQ(qll.qllReadSetting(connH, 2, read), 0u);
  EXPECT_EQ(std::string(read, strnlen(read, sizeof read)), std::string(255, 'p'));
  EXPECT_EQ(read[256], 'x');
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllPtpTest, ListsItsCardAndFolder) {
  UInt32 connH = openPtp();
  // RecordingStream keeps every byte and progress percentage passed through the qllStream record()
  // gives.
  RecordingStream vols;
  qllStream volsRecord = vols.record();
  EXPECT_EQ(qll.qllGetVols(connH, &volsRecord), 0u);
  // At least one entry: the first byte holds the count 1, and the card's name "A:" sits at offset
  // 16.
  ASSERT_GE(vols.data.size(), 4u + 12 + 3);
  EXPECT_EQ(vols.data[0], 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(vols.data.data() + 16), "A:");

  // Depth 1, the folder, the zero that ends it and two more.
  constexpr char kListRequest[] =
      "\x01"
      "A:\\DCIM\\100VOREL\0\0";
  // std::end takes in the literal's implicit terminator, so it is sent with the request.
  const std::vector<UInt8> list(std::begin(kListRequest), std::end(kListRequest));
  RecordingStream listing;
  qllStream listingRecord = listing.record();
  EXPECT_EQ(qll.qllGetDirs(connH, list.data(), &listingRecord), 0u);
  const std::string text(listing.data.begin(), listing.data.end());
  EXPECT_NE(text.find("IMG_0001.JPG"), std::string::npos);
  EXPECT_EQ(listing.percents.back(), 100);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllPtpTest, DownloadsUploadsAndDeletes) {
  UInt32 connH = openPtp();
  RecordingStream download;
  // Downloads through the fixture's helper; percentages must never go down and must end at 100.
  EXPECT_EQ(this->download(connH, kPtpPicture, download), 0u);
  EXPECT_EQ(download.data, picture);
  ASSERT_FALSE(download.percents.empty());
  EXPECT_TRUE(std::is_sorted(download.percents.begin(), download.percents.end()));
  EXPECT_EQ(download.percents.back(), 100);

  RecordingStream upload;
  upload.data = picture;
  qllStream uploadRecord = upload.record();
  // Receives the name the upload was stored under, checked below to contain IMG_0002.JPG.
  char returned[1024] = {};
  // The stream's last read reports its end, and the upload answers that.
  qlError status = qll.qllPutFileReq(connH, "A:\\DCIM\\100VOREL\\IMG_0002.JPG", &uploadRecord, returned);
  EXPECT_TRUE(status == 0u || status == sim::host::kHostEndOfFile) << status;
  // The camera must hold the uploaded bytes under the path without "A:\".
  auto uploaded = ptp->camera().findObject(0x00010001, "DCIM\\100VOREL\\IMG_0002.JPG");
  ASSERT_TRUE(uploaded.has_value());
  EXPECT_EQ(*uploaded->data, picture);
  EXPECT_NE(std::string(returned).find("IMG_0002.JPG"), std::string::npos);

  // The list's entry ends with the written zero, and the array's own terminator ends the list.
  const char deleteList[] = "A:\\DCIM\\100VOREL\\IMG_0001.JPG\0";
  EXPECT_EQ(qll.qllDeleteFiles(connH, deleteList), 0u);
  EXPECT_FALSE(ptp->camera().findObject(0x00010001, "DCIM\\100VOREL\\IMG_0001.JPG").has_value());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllPtpTest, JpegHeaderIsTheFileUpToItsFirstScan) {
  sim::ptp::FileSpec file;
  // Start of image, an APP1 segment of length 4 holding two bytes, then the start-of-scan marker
  // FF DA and its data.
  file.data = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x04, 0xAA, 0xBB, 0xFF, 0xDA, 0x00, 0x02, 0x11, 0x22};
  ptp->camera().addFile(0x00010001, "DCIM\\100VOREL\\HEAD.JPG", file);
  UInt32 connH = openPtp();
  RecordingStream stream;
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetJpegParsingHeader(connH, "A:\\DCIM\\100VOREL\\HEAD.JPG", &record), 0u);
  // The header is the first 8 bytes: everything before FF DA, the marker itself excluded.
  EXPECT_EQ(stream.data, (std::vector<UInt8>{0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x04, 0xAA, 0xBB}));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllPtpTest, CapturesUnderReleaseControl) {
  UInt32 connH = openPtp(21);
  // Release control goes start, capture, end; the camera shows it active only between start and
  // end.
  ASSERT_EQ(qll.qllReleaseControlEx(connH, sim::compact::kReleaseStart, 0, nullptr, 0, nullptr), 0u);
  EXPECT_TRUE(ptp->camera().releaseControlActive());
  EXPECT_EQ(qll.qllReleaseControlEx(connH, sim::compact::kReleaseCapture, 0, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(qll.qllReleaseControlEx(connH, sim::compact::kReleaseEnd, 0, nullptr, 0, nullptr), 0u);
  EXPECT_FALSE(ptp->camera().releaseControlActive());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
