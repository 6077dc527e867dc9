// Remote shooting on the emulated PTP camera through the remote-API layer:
// release control, the release parameters and their allowed values, a
// capture read back in blocks, viewfinder frames.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <vector>

#include "HostSide.h"
#include "PTPCameraFixture.h"
#include "QLErrors.h"
#include "ReleaseControlRecords.h"
#include "ptp/PTPCaptureRecords.h"
#include "ptp/PTPReleasedImages.h"
#include "sim/ptp/PtpFaults.h"
#include "usb/CompactTransport.h"

namespace camlink::test {
namespace {

constexpr SInt32 kBlock = 0x8000;

class ReleaseControlTest : public PTPCameraTest {
 protected:
  void SetUp() override {
    PTPCameraTest::SetUp();
    host.start();
  }

  SInt32 control(UInt32 code, void* param = nullptr, UInt32 paramSize = 0, void* ret = nullptr, UInt32 retSize = 0) {
    return APIReleaseControlol(code, param, paramSize, ret, retSize);
  }

  // Release control started and the release parameters' descriptors read
  // (the camera reports them changed).
  void startReleaseControl() {
    ASSERT_EQ(control(0), 0);
    ASSERT_EQ(APIKeepDeviceOn(), 0);
  }

  REMOTE_RELEASE_PARAMS readParams() {
    REMOTE_RELEASE_PARAMS params{};
    EXPECT_EQ(control(10, nullptr, 0, &params, sizeof params), 0);
    return params;
  }

  // The property codes the camera was asked to set since `from`.
  std::vector<UInt32> propertiesSetSince(size_t from) {
    std::vector<UInt32> codes;
    auto all = camera().transactions();
    for (size_t i = from; i < all.size(); ++i)
      if (all[i].code == 0x1016) codes.push_back(all[i].params.at(0));
    return codes;
  }

  NotificationRecorder host;
};

TEST_F(ReleaseControlTest, ParametersReadBeforeReleaseControlCarryTheirFailureValues) {
  openWithCard();
  REMOTE_RELEASE_PARAMS p = readParams();
  EXPECT_EQ(p.CaptureMode, 0xFF);
  EXPECT_EQ(p.Contrast, 0x7F);
  EXPECT_EQ(p.FocusPointSetting, 0);
  EXPECT_EQ(p.Av, 0xFFFF);
  EXPECT_EQ(p.EFLensID, 0xFF);
}

TEST_F(ReleaseControlTest, ParametersReadDuringReleaseControlAreTheCamerasValues) {
  openWithCard();
  startReleaseControl();
  EXPECT_TRUE(camera().releaseControlActive());
  REMOTE_RELEASE_PARAMS p = readParams();
  EXPECT_EQ(p.CompQuality, 3);
  EXPECT_EQ(p.Av, 0x28);
  EXPECT_EQ(p.ISO, 0x48);
  EXPECT_EQ(p.FocalLength, 100);
  EXT_RELEASE_PARAM ext{};
  UInt32 word = 0;  // the code's parameter word, not used by a PTP camera
  ASSERT_EQ(control(18, &word, sizeof word, &ext, sizeof ext), 0);
  EXPECT_EQ(ext.sizeOfThis, 0xFFFFFFFFu);
  EXPECT_EQ(ext.DispAvMax, 0x50);
  EXPECT_EQ(ext.ZoomStep, 0xFFFF);
  ASSERT_EQ(control(1), 0);
  EXPECT_FALSE(camera().releaseControlActive());
}

// Only the fields that differ from the record last read are written.
TEST_F(ReleaseControlTest, WritingSendsOnlyWhatChanged) {
  openWithCard();
  startReleaseControl();
  REMOTE_RELEASE_PARAMS p = readParams();
  p.Av = 0x30;
  size_t before = camera().transactions().size();
  ASSERT_EQ(control(7, &p, sizeof p), 0);
  EXPECT_EQ(propertiesSetSince(before), std::vector<UInt32>{0xD01D});
  EXPECT_EQ(readParams().Av, 0x30);
}

// A new session never compares with the record read on the last one: the
// same record written again after a reconnect reaches the camera.
TEST_F(ReleaseControlTest, ReconnectForgetsTheRecordLastRead) {
  openWithCard();
  startReleaseControl();
  REMOTE_RELEASE_PARAMS p = readParams();
  p.Av = 0x30;
  CloseRemoteAPI_X();
  ASSERT_EQ(open(), 0);
  startReleaseControl();
  size_t before = camera().transactions().size();
  ASSERT_EQ(control(7, &p, sizeof p), 0);
  std::vector<UInt32> set = propertiesSetSince(before);
  EXPECT_NE(std::find(set.begin(), set.end(), 0xD01D), set.end());
  EXPECT_EQ(readParams().Av, 0x30);
}

TEST_F(ReleaseControlTest, CodesAnsweredWithoutTheCamera) {
  openWithCard();
  size_t before = camera().transactions().size();
  UInt32 word = 0;
  EXPECT_EQ(control(16, nullptr, 0, &word, sizeof word), 0);
  EXPECT_EQ(word, 44u);
  EXPECT_EQ(control(17, nullptr, 0, &word, sizeof word), 0);
  EXPECT_EQ(word, 0x00040000u);
  UInt8 five[10] = {};
  EXPECT_EQ(control(14, five, sizeof five, five, sizeof five), -6);
  for (UInt32 code : {5u, 6u, 8u, 24u, 25u, 30u, 99u}) EXPECT_EQ(control(code), SInt32(kQLNotSupported)) << code;
  EXPECT_EQ(camera().transactions().size(), before);
}

TEST_F(ReleaseControlTest, ZoomPositionWithItsRange) {
  openWithCard();
  startReleaseControl();
  UInt32 position = 3;
  ASSERT_EQ(control(12, &position, sizeof position), 0);
  UInt32 word = 0;
  ASSERT_EQ(control(11, nullptr, 0, &word, sizeof word), 0);
  EXPECT_EQ(word, 0x00030008u);
}

// A zoom described by a list of values has no range: the answer is 0, not
// whatever the host's buffer held.
TEST_F(ReleaseControlTest, ZoomPositionWithoutARangeIsZero) {
  model.properties.erase(std::remove_if(model.properties.begin(), model.properties.end(),
                                        [](const sim::ptp::PropertyDesc& d) { return d.code == 0xD02A; }),
                         model.properties.end());
  model.properties.push_back(sim::ptp::enumProperty(0xD02A, sim::ptp::kTypeUInt16, 2, {0, 2, 4}));
  openWithCard();
  startReleaseControl();
  UInt32 word = 0xDEADBEEF;
  ASSERT_EQ(control(11, nullptr, 0, &word, sizeof word), 0);
  EXPECT_EQ(word, 0u);
}

TEST_F(ReleaseControlTest, AllowedValuesAndImageDataSizes) {
  openWithCard();
  startReleaseControl();
  UInt32 id = 1;  // compression quality {2, 3, 5}
  UInt16 size = 0;
  ASSERT_EQ(control(27, &id, sizeof id, &size, sizeof size), 0);
  ASSERT_EQ(size, 11);
  std::vector<UInt8> list(size);
  ASSERT_EQ(control(28, nullptr, 0, list.data(), size), 0);
  EXPECT_EQ(std::vector<UInt8>(list.begin() + 8, list.end()), (std::vector<UInt8>{2, 3, 5}));

  id = 39;  // image types: (1,0), (6,0), (11,0), (16,6) with the raw quality last read (3)
  readParams();
  ASSERT_EQ(control(27, &id, sizeof id, &size, sizeof size), 0);
  ASSERT_EQ(size, 104);
  list.assign(size, 0);
  ASSERT_EQ(control(28, nullptr, 0, list.data(), size), 0);
  UInt32 count = 0;
  std::memcpy(&count, list.data(), 4);
  EXPECT_EQ(count, 24u);
  EXPECT_EQ(std::vector<UInt8>(list.begin() + 26, list.begin() + 32), (std::vector<UInt8>{2, 0, 3, 1, 0, 3}));

  UInt8 type[4] = {1, 1, 3, 0};  // middle, JPEG, fine
  UInt32 bytes = 0;
  ASSERT_EQ(control(29, type, sizeof type, &bytes, sizeof bytes), 0);
  EXPECT_EQ(bytes, 800000u);
}

TEST_F(ReleaseControlTest, AvailableShotsOfTheFirstCard) {
  openWithCard();
  startReleaseControl();
  UInt32 shots = 0;
  ASSERT_EQ(control(13, nullptr, 0, &shots, sizeof shots), 0);
  EXPECT_GT(shots, 0u);
}

// Release, events, images read back in blocks.
TEST_F(ReleaseControlTest, CaptureDeliversItsImages) {
  openWithCard();
  std::vector<UInt8> thumb = Pattern(5000, 2);
  std::vector<UInt8> full = Pattern(100000, 5);
  camera().setCaptureImages(thumb, full);
  startReleaseControl();
  host.notes.clear();
  ASSERT_EQ(control(4), 0);
  ASSERT_EQ(APIKeepDeviceOn(), 0);
  ASSERT_EQ(host.events(), (std::vector<UInt32>{10, 8, 12, 10}));
  UInt32 handle = host.notes[1].word(0);
  EXPECT_EQ(host.notes[2].word(0), handle);
  EXPECT_EQ(ReadReleasedImage(kImageKindThumbnail, handle), thumb);
  EXPECT_EQ(ReadReleasedImage(kImageKindFullView, handle), full);

  // A second capture starts with empty records.
  ASSERT_EQ(control(4), 0);
  host.notes.clear();
  ASSERT_EQ(APIKeepDeviceOn(), 0);
  ASSERT_EQ(host.events(), (std::vector<UInt32>{10, 8, 12, 10}));
  EXPECT_NE(host.notes[1].word(0), handle);
  EXPECT_EQ(gImageObjectDataBuf.dataCount, 1u);
}

// A refused capture answers the reason its status names, or the general
// error when the status names none or cannot be read: never success, never
// a camera that stopped answering, and nothing is taken.
TEST_F(ReleaseControlTest, RefusedCaptureReportsTheCamerasReasonAndNeverSuccess) {
  const struct {
    UInt32 status;
    UInt32 expected;
    bool statusUnanswered = false;  // the camera never answers the read of its capture status
  } cases[] = {
      {0x00000000, kQLCameraGeneralError},  // no reason: the general error
      {0x00002001, kQLCameraGeneralError},
      {0x00A50000, kQLCameraGeneralError},  // only high bits
      // Session already open names no reason either, whatever the high bits.
      {0x0000201E, kQLCameraGeneralError},
      {0x0001201E, kQLCameraGeneralError},
      {0xFFFF201E, kQLCameraGeneralError},
      {0xFFFF2001, kQLCameraGeneralError},
      {0x0000200C, kQLCardFull},            // no room
      {0x0000A008, kQLCameraTooHot},        // a vendor reason
      // The refusal is the answer, not the time-out of the read after it.
      {0x0000200C, kQLCameraGeneralError, true},
  };
  openWithCard();
  startReleaseControl();
  const size_t objects = camera().objects().size();
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << t.status);
    camera().refuseCaptures(t.status);
    if (t.statusUnanswered) {
      sim::ptp::ContainerFault silent = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpGetCaptureStatus);
      silent.withheld = true;
      camera().addFault(silent);
      // The read gives up after a second instead of a minute.
      SetBlukTimout(60);
    }
    host.notes.clear();
    EXPECT_EQ(UInt32(control(4)), t.expected);
    ASSERT_EQ(APIKeepDeviceOn(), 0);
    EXPECT_TRUE(host.events().empty());
    EXPECT_EQ(camera().objects().size(), objects);
  }
  // Taken again: the capture is done.
  camera().refuseCaptures(std::nullopt);
  EXPECT_EQ(control(4), 0);
  EXPECT_GT(camera().objects().size(), objects);
}

TEST_F(ReleaseControlTest, ViewFinderFramesInALoop) {
  openWithCard();
  std::vector<std::vector<UInt8>> frames = {Pattern(3000, 1), Pattern(4500, 2), Pattern(1200, 3)};
  camera().setViewFinderFrames(frames);
  startReleaseControl();
  ASSERT_EQ(control(2), 0);
  for (int i = 0; i < 9; ++i) {
    std::vector<UInt8> block(kBlock);
    SInt32 size = kBlock, total = 0, offset = 0;
    ASSERT_EQ(APITransferViewFinderData(block.data(), &size, &total, &offset), 0) << i;
    const std::vector<UInt8>& frame = frames[size_t(i) % frames.size()];
    EXPECT_EQ(size, SInt32(frame.size()));
    EXPECT_EQ(total, SInt32(frame.size()));
    EXPECT_EQ(offset, SInt32(frame.size()));
    EXPECT_EQ(std::vector<UInt8>(block.begin(), block.begin() + size), frame);
  }
  ASSERT_EQ(control(3), 0);
  EXPECT_FALSE(camera().viewFinderActive());
}

TEST_F(ReleaseControlTest, ViewFinderRefusesANegativeBlock) {
  openWithCard();
  UInt8 byte = 0;
  SInt32 size = -1, total = 0, offset = 0;
  EXPECT_EQ(PTP_TransferViewFinderData(&byte, &size, &total, &offset), -1);
}

// Parking an image: without a record for the notification data, with a
// part asked for (refused), and for an object the camera does not have
// (nothing left behind).
TEST_F(ReleaseControlTest, ParkingAnImageDirectly) {
  sim::ptp::PtpCamera& cam = plug();
  cam.addStorage(cardA());
  sim::ptp::FileSpec file;
  file.data = Pattern(700);
  file.thumbnail = Pattern(70);
  UInt32 handle = cam.addFile(cardA().id, "DCIM\\100QUILL\\IMG_0001.JPG", file);
  ASSERT_EQ(open(), 0);
  Handle image = nullptr;
  SInt32 req = 0, out = 0, offset = 0;
  ASSERT_EQ(APITransferReleasedDataPTP(&gPTPBlock, kImageKindFullView, handle, &image, &req, &out, &offset, nullptr),
            0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(out, 700);
  DisposeReleasedImage(image);

  req = 100;
  image = nullptr;
  EXPECT_EQ(APITransferReleasedDataPTP(&gPTPBlock, kImageKindFullView, handle, &image, &req, &out, &offset, nullptr),
            -1);
  EXPECT_EQ(image, nullptr);
  req = 0;
  EXPECT_NE(APITransferReleasedDataPTP(&gPTPBlock, kImageKindFullView, 0x4444, &image, &req, &out, &offset, nullptr),
            0);
  EXPECT_EQ(image, nullptr);
}

// An image whose temporary file cannot be written (past the file size
// limit, as on a full disk) is parked in memory and reaches the host whole:
// the library's parking fails no capture.
TEST_F(ReleaseControlTest, AnImageNoTemporaryFileTakesIsParkedInMemory) {
  sim::ptp::PtpCamera& cam = plug();
  cam.addStorage(cardA());
  sim::ptp::FileSpec file;
  file.data = Pattern(70000);
  UInt32 handle = cam.addFile(cardA().id, "DCIM\\100QUILL\\IMG_0001.JPG", file);
  ASSERT_EQ(open(), 0);
  struct rlimit limit {};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  struct rlimit limited = limit;
  limited.rlim_cur = 4096;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &limited);
  Handle image = nullptr;
  SInt32 req = 0, out = 0, offset = 0;
  SInt32 parked =
      APITransferReleasedDataPTP(&gPTPBlock, kImageKindFullView, handle, &image, &req, &out, &offset, nullptr);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  ASSERT_EQ(parked, 0);
  ASSERT_NE(image, nullptr);
  // The host asks for it from its capture record, block after block.
  ImageObjectDataset& record = gImageObjectDataBuf.imgObjectData[0];
  gImageObjectDataBuf.dataCount = 1;
  record.FullObjectHandle = handle;
  record.FullViewHandle = image;
  std::vector<UInt8> got, block(0x8000);
  offset = 0;
  while (record.FullViewHandle != nullptr) {
    SInt32 size = SInt32(block.size()), total = 0;
    ASSERT_EQ(PTP_TransferReleasedData(kImageKindFullView, handle, block.data(), &size, &total, &offset), 0);
    ASSERT_GT(size, 0);
    EXPECT_EQ(total, 70000);
    got.insert(got.end(), block.begin(), block.begin() + size);
  }
  EXPECT_EQ(got, file.data);
}

}  // namespace
}  // namespace camlink::test
