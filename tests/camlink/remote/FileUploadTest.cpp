// Uploads: the frames of a block, blocks of the camera's size, the bulk
// time-out around a block, and the camera's refusals and wrong counts.
#include <gtest/gtest.h>

#include <cstring>

#include "FileCommandsFixture.h"

namespace camlink::test {
namespace {

using sim::compact::ReplyFault;

constexpr const char* kNewPicture = "A:\\DCIM\\100QUILL\\IMG_0100.JPG";

// Collects only the frames that arrived on endpoint 0x02, the bulk-out data; the announcements on
// the control pipe are read separately through commandFrames().
class FileUploadTest : public FileCameraTest {
 protected:
  // The data-out frames (bulk out) the camera received.
  std::vector<Bytes> dataOutFrames() {
    std::vector<Bytes> frames;
    for (const sim::compact::ReceivedTransfer& transfer : camera().received())
      if (transfer.endpoint == 0x02) frames.push_back(transfer.data);
    return frames;
  }
  // Looks the file up in a snapshot of the card, skipping the three characters of the "A:\\" drive
  // prefix. With no card, no file or no data it returns {0xDE, 0xAD}, so a missing file never
  // matches, not even the empty expectation of the empty upload.
  Bytes onCard(const char* path) {
    std::optional<sim::compact::MemoryCard> snapshot = card();
    const sim::compact::CardFile* file = snapshot ? snapshot->findFile(path + 3) : nullptr;
    return file && file->data ? *file->data : Bytes{0xDE, 0xAD};
  }
};

TEST_F(FileUploadTest, BlockIsAnnouncedThenSentBehindItsPath) {
  Bytes data = pattern(100, 9);
  EXPECT_EQ(putFile(kNewPicture, data, 0, 0), 0);
  EXPECT_EQ(lastPutSize, 100);
  const UInt32 pathBytes = UInt32(std::strlen(kNewPicture) + 1);
  // The path here is 29 characters, so pathBytes is 30 with its terminator, and messageSize is 28
  // + 30 + 100 = 158: seven 32-bit words, the path and the data.
  const UInt32 messageSize = 28 + pathBytes + 100;
  // The announcement: the header alone, Parameter = TotalLength + 64.
  std::vector<Bytes> announcements = commandFrames();
  ASSERT_EQ(announcements.size(), 1u);
  // The announcement's Parameter is 158 + 64 = 222.
  EXPECT_EQ(announcements[0], header(messageSize, 0x0203, messageSize + 64));
  Bytes frame = header(messageSize, 0x0403, 0);
  // Word 5 (byte 64 + 20 of the frame) is the block's offset, 0 here, and word 6 (byte 64 + 24) is
  // its length, 100.
  for (UInt32 word : {2u, kMsgPutFile, messageSize, 0u, 0u, 0u, 100u}) put32(frame, word);
  frame = frame + Bytes(kNewPicture, kNewPicture + pathBytes) + data;
  EXPECT_EQ(dataOutFrames(), std::vector<Bytes>{frame});
  EXPECT_EQ(onCard(kNewPicture), data);
  // After the upload the bulk time-out is back at its starting value.
  EXPECT_EQ(gBlukTimout.load(), kStartBlukTimoutTicks);
}

TEST_F(FileUploadTest, BlocksOfTheCamerasSizeAtAdvancingOffsets) {
  // The upload is 8202 bytes, which the camera takes in 4096-byte blocks: 4096 at 0, 4096 at 4096,
  // and the last 10 at 8192.
  Bytes data = pattern(4096 * 2 + 10, 3);
  EXPECT_EQ(putFile(kNewPicture, data, 0, 0), 0);
  EXPECT_EQ(lastPutSize, SInt32(data.size()));
  std::vector<Bytes> frames = dataOutFrames();
  ASSERT_EQ(frames.size(), 3u);
  const UInt32 offsets[] = {0, 4096, 8192}, lengths[] = {4096, 4096, 10};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(get32(frames[i], 64 + 20), offsets[i]);
    EXPECT_EQ(get32(frames[i], 64 + 24), lengths[i]);
  }
  EXPECT_EQ(onCard(kNewPicture), data);
}

TEST_F(FileUploadTest, EmptyUploadSendsOneEmptyBlock) {
  // Even zero bytes go out as one data frame, and the camera then creates an empty file.
  EXPECT_EQ(putFile(kNewPicture, {}), 0);
  EXPECT_EQ(lastPutSize, 0);
  EXPECT_EQ(dataOutFrames().size(), 1u);
  EXPECT_TRUE(onCard(kNewPicture).empty());
}

// The camera's answers, and the transport's failures, end the upload with
// them; what the camera took before stays counted.
struct Refusal {
  const char* name;
  std::function<void(FileUploadTest&)> arrange;
  // status is what putFile must return, and taken is what lastPutSize must then hold.
  SInt32 status;
  SInt32 taken;
};

class UploadRefusalTest : public FileUploadTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UploadRefusalTest, UploadEndsWithTheCamerasAnswer) {
  GetParam().arrange(*this);
  // Every case uploads the same 8202 bytes, so a refusal after the first block leaves 4096
  // counted.
  EXPECT_EQ(putFile(kNewPicture, pattern(4096 * 2 + 10, 3), 0, 0), GetParam().status);
  EXPECT_EQ(lastPutSize, GetParam().taken);
  // The bulk time-out is restored on every failure path as well.
  EXPECT_EQ(gBlukTimout.load(), kStartBlukTimoutTicks);
}

INSTANTIATE_TEST_SUITE_P(Answers, UploadRefusalTest,
                         ::testing::Values(Refusal{"WriteProtectedCard",
                                                   [](FileUploadTest& t) {
                                                     // The camera refuses a write-protected card with
                                                     // 0x02000044 before any block is counted.
                                                     sim::compact::MemoryCard locked = *t.card();
                                                     locked.setWriteProtected(true);
                                                     t.camera().insertCard(locked);
                                                   },
                                                   0x02000044, 0},
                                           Refusal{"CardFullAfterOneBlock",
                                                   [](FileUploadTest& t) {
                                                     // The card is sized kPictureBytes + 5000, so the
                                                     // first 4096-byte block fits and the second does
                                                     // not, giving 0x0200002A with 4096 taken.
                                                     t.camera().insertCard(dcfCard(t.picture, kPictureBytes + 5000));
                                                   },
                                                   0x0200002A, 4096},
                                           Refusal{"BlockTakenNone",
                                                   [](FileUploadTest& t) {
                                                     // The fault bends the reply to the data-out frame, after the
                                                     // announcement's answer.
                                                     t.camera().addReplyFault(ReplyFault::delayedBy(0));
                                                     t.camera().addReplyFault(ReplyFault::resultStatedAs(1, 0));
                                                   },
                                                   -1, 0},
                                           Refusal{"BlockTakenBeyondWhatWasSent",
                                                   [](FileUploadTest& t) {
                                                     t.camera().addReplyFault(ReplyFault::delayedBy(0));
                                                     // The camera claims 4097 bytes when only 4096 were
                                                     // sent, and the upload then fails with -1.
                                                     t.camera().addReplyFault(ReplyFault::resultStatedAs(1, 4097));
                                                   },
                                                   -1, 0},
                                           Refusal{"CameraLeavesAfterTheFirstBlock",
                                                   [](FileUploadTest& t) {
                                                     // The first two replies, to the announcement and to
                                                     // the first block, pass untouched. The camera then
                                                     // goes away 64 bytes into the reply to the second
                                                     // block.
                                                     t.camera().addReplyFault(ReplyFault::delayedBy(0));
                                                     t.camera().addReplyFault(ReplyFault::delayedBy(0));
                                                     t.camera().addReplyFault(ReplyFault::unplugAfter(64));
                                                   },
                                                   SInt32(kIOReturnNotResponding), 4096}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

class SmallMessageCameraTest : public FileUploadTest {
 protected:
  static sim::compact::CameraModel smallModel() {
    // The message limit is 1024 bytes, so a 2000-byte upload's message (28 + 30 + 2000 = 2058) is
    // larger than the camera accepts.
    sim::compact::CameraModel model = blockModel(4096, 4096);
    model.maxBulkOutMessageBytes = 1024;
    return model;
  }
  // The device is replaced in the constructor, before SetUp uses it.
  SmallMessageCameraTest() { device = std::make_shared<sim::compact::VirtualCompactCamera>(smallModel()); }
};

TEST_F(SmallMessageCameraTest, RefusedAnnouncementSendsNoDataAndAnswersTheRefusal) {
  // The refusal code is returned as the status, and no block is counted or sent.
  EXPECT_EQ(putFile(kNewPicture, pattern(2000)), 0x02000086);
  EXPECT_EQ(lastPutSize, 0);
  EXPECT_TRUE(dataOutFrames().empty());
}

TEST_F(FileUploadTest, HostArgumentsThatCannotBeRightAreRefusedBeforeSending) {
  // The path is 3 + kMaxPathChars − 2 = kMaxPathChars + 1 characters long.
  std::string tooLong = std::string("A:\\").append(kMaxPathChars - 2, 'N');
  Bytes data(10);
  SInt32 size = 10, negative = -5;
  // The cases are an overlong path, a null path, null data, a null size, a size of −5, and −1 in
  // the fourth field.
  MyPutFileParam cases[] = {
      {tooLong.c_str(), data.data(), 0, 0, &size}, {nullptr, data.data(), 0, 0, &size},
      {kNewPicture, nullptr, 0, 0, &size},         {kNewPicture, data.data(), 0, 0, nullptr},
      {kNewPicture, data.data(), 0, 0, &negative}, {kNewPicture, data.data(), 0, -1, &size},
  };
  for (MyPutFileParam& block : cases) EXPECT_EQ(run(kCmdPutFile, &block), -1);
  // Each case is refused with −1 before anything reaches the camera.
  EXPECT_TRUE(camera().received().empty());
}

}  // namespace
}  // namespace camlink::test
