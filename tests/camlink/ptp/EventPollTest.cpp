// The keep-alive's event poll against the emulated PTP camera: events reach
// the host's notification procedure converted, a poll handles at most 64,
// malformed containers are skipped, and a capture's images are parked and
// read back in blocks.
#include <gtest/gtest.h>

#include <vector>

#include "HostSide.h"
#include "PTPCameraFixture.h"
#include "ptp/PTPCaptureRecords.h"
#include "ptp/PTPEngine.h"
#include "ptp/PTPEventConversion.h"
#include "ptp/PTPEvents.h"
#include "ptp/PTPReleasedImages.h"

namespace camlink::test {
namespace {

constexpr SInt32 kEventBlock = 0x8000;

class EventPollTest : public PTPCameraTest {
 protected:
  void SetUp() override {
    PTPCameraTest::SetUp();
    host.start();
  }

  // A card with a picture that has a thumbnail: the objects a capture
  // announces.
  void openWithPicture(size_t pictureBytes, size_t thumbBytes) {
    sim::ptp::PtpCamera& cam = plug();
    cam.addStorage(cardA());
    sim::ptp::FileSpec file;
    file.data = Pattern(pictureBytes, 3);
    file.thumbnail = Pattern(thumbBytes, 9);
    picture = cam.addFile(cardA().id, "DCIM\\100QUILL\\IMG_0001.JPG", file);
    ASSERT_EQ(open(), 0);
  }

  NotificationRecorder host;
  UInt32 picture = 0;
};

TEST_F(EventPollTest, EventsReachTheHostConverted) {
  openWithCard();
  camera().raiseEvent(0xC005, {0xA006});
  camera().raiseEvent(0xC00A, {2, 1});
  camera().raiseEvent(0x4002, {7});  // ObjectAdded: not for the host
  camera().raiseEvent(0xC00F);
  camera().raiseEvent(0x4005, {cardA().id});
  EXPECT_EQ(APIKeepDeviceOn(), 0);
  ASSERT_EQ(host.events(), (std::vector<UInt32>{10, 0x20001, 14}));
  EXPECT_EQ(host.notes[0].data.size(), 8u);
  EXPECT_EQ(host.notes[0].word(0), 10u);
  EXPECT_EQ(host.notes[0].word(1), 2u);
  EXPECT_EQ(host.notes[1].word(0), 0x20000006u);
  EXPECT_EQ(host.notes[2].data.size(), 4u);
  EXPECT_EQ(host.notes[2].word(0), 0u);
  EXPECT_EQ(camera().pendingEvents(), 0u);
}

TEST_F(EventPollTest, OnePollHandlesAtMostSixtyFourEvents) {
  openWithCard();
  for (int i = 0; i < 70; ++i) camera().raiseEvent(0xC006);
  APIKeepDeviceOn();
  EXPECT_EQ(host.notes.size(), kPTPMaxEventsPerPoll);
  EXPECT_EQ(camera().pendingEvents(), 6u);
  APIKeepDeviceOn();
  EXPECT_EQ(host.notes.size(), 70u);
  EXPECT_EQ(camera().pendingEvents(), 0u);
}

// An event without the parameters its conversion reads is skipped; the poll
// goes on with the next.
TEST_F(EventPollTest, ShortEventIsSkippedAndThePollGoesOn) {
  openWithCard();
  camera().raiseEvent(0xC005);
  camera().raiseEvent(0xC00D, {1});
  APIKeepDeviceOn();
  ASSERT_EQ(host.events(), (std::vector<UInt32>{10}));
  EXPECT_EQ(host.notes[0].word(0), 31u);
  EXPECT_EQ(host.notes[0].word(1), 1u);
}

// The DeviceInfo is read again into a record freed first (a leak per event
// otherwise, which the sanitizer's leak check would report).
TEST_F(EventPollTest, DeviceInfoChangedReadsTheDescriptionAgain) {
  openWithCard();
  size_t before = camera().transactions().size();
  camera().raiseEvent(0xC00C);
  camera().raiseEvent(0xC00C);
  APIKeepDeviceOn();
  ASSERT_EQ(host.events(), (std::vector<UInt32>{10, 10}));
  EXPECT_EQ(host.notes[0].word(0), 27u);
  std::vector<UInt16> ops = operationsSince(before);
  EXPECT_EQ(std::count(ops.begin(), ops.end(), UInt16(0x1001)), 2);
  EXPECT_GT(gPTPBlock.devInfo.opCodeVec.NumElements, 0u);
  EXPECT_NE(gPTPBlock.devInfo.model[0], 0);
}

TEST_F(EventPollTest, CaptureParksItsImagesAndTheHostReadsThemInBlocks) {
  openWithPicture(100000, 5000);
  camera().raiseEvent(0xC009, {picture});
  camera().raiseEvent(0xC008, {picture});
  camera().raiseEvent(0x400D);
  EXPECT_EQ(APIKeepDeviceOn(), 0);
  ASSERT_EQ(host.events(), (std::vector<UInt32>{10, 8, 12, 10}));
  EXPECT_EQ(host.notes[0].word(0), 28u);
  EXPECT_EQ(host.notes[3].word(0), 29u);
  // The image records: handle, JPEG, size.
  for (auto [note, size] : {std::pair{1, 5000u}, std::pair{2, 100000u}}) {
    const std::vector<UInt8>& d = host.notes[note].data;
    ASSERT_EQ(d.size(), kImageParamBytes);
    EXPECT_EQ(host.notes[note].word(0), picture);
    EXPECT_EQ(d[4], kImageFormatJPEG);
    UInt32 sizeOfData = 0;
    std::memcpy(&sizeOfData, d.data() + 6, 4);
    EXPECT_EQ(sizeOfData, size);
  }
  EXPECT_EQ(ReadReleasedImage(kImageKindThumbnail, picture), Pattern(5000, 9));
  EXPECT_EQ(ReadReleasedImage(kImageKindFullView, picture), Pattern(100000, 3));
  // Delivered: asking again gives nothing, which the host sees as an end.
  SInt32 size = kEventBlock, total = 0, offset = 0;
  std::vector<UInt8> block(kEventBlock);
  EXPECT_EQ(APITransferReleasedData(kImageKindFullView, picture, block.data(), &size, &total, &offset), 0);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(total, 0);
}

TEST_F(EventPollTest, CaptureCompleteAloneStartsAndEndsTheCapture) {
  openWithCard();
  camera().raiseEvent(0x400D);
  APIKeepDeviceOn();
  ASSERT_EQ(host.events(), (std::vector<UInt32>{10, 10}));
  EXPECT_EQ(host.notes[0].word(0), 28u);
  EXPECT_EQ(host.notes[1].word(0), 29u);
}

TEST_F(EventPollTest, HostRefusingTheCaptureStartGetsNoCaptureComplete) {
  openWithCard();
  host.answer = 1;
  camera().raiseEvent(0x400D);
  APIKeepDeviceOn();
  ASSERT_EQ(host.events(), (std::vector<UInt32>{10}));
  EXPECT_FALSE(gRC_Start);
}

// An image the camera cannot hand over is announced with size 0.
TEST_F(EventPollTest, ImageThatCannotBeReadIsAnnouncedEmpty) {
  openWithCard();
  camera().raiseEvent(0xC008, {0x7777});
  camera().raiseEvent(0x400D);
  APIKeepDeviceOn();
  ASSERT_EQ(host.events(), (std::vector<UInt32>{10, 12, 10}));
  UInt32 sizeOfData = 1;
  std::memcpy(&sizeOfData, host.notes[1].data.data() + 6, 4);
  EXPECT_EQ(sizeOfData, 0u);
  EXPECT_EQ(host.notes[1].word(0), 0x7777u);
  EXPECT_EQ(gImageObjectDataBuf.imgObjectData[0].FullViewHandle, nullptr);
  SInt32 size = kEventBlock, total = 0, offset = 0;
  std::vector<UInt8> block(kEventBlock);
  EXPECT_EQ(PTP_TransferReleasedData(kImageKindFullView, 0x7777, block.data(), &size, &total, &offset), -3);
}

}  // namespace
}  // namespace camlink::test
