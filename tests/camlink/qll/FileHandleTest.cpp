// The compact camera's file handles through qll: open, seek, read into the
// host's stream and close; what a failed read and a refused block stop.
#include <future>

#include "QllFixture.h"

namespace qlltest {
namespace {

constexpr const char* kBigPicture = "A:\\DCIM\\100QUILL\\BIG_0001.JPG";
constexpr std::size_t kBigBytes = 200000;  // more than three blocks of 0xFE00
constexpr UInt32 kSeekFromStart = 0;

class QllFileHandleTest : public QllTest {
 protected:
  void SetUp() override {
    QllTest::SetUp();
    big.resize(kBigBytes);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = UInt8(i * 7 + i / 509);
    sim::compact::MemoryCard card = *compact->camera().card(sim::host::kSampleDrive);
    ASSERT_TRUE(card.addFile("DCIM\\100QUILL\\BIG_0001.JPG", big));
    compact->camera().insertCard(card);
    connH = open(camlink::kDsPortTypeCompactUSB);
    ASSERT_EQ(qll.qllOpenFile(connH, kBigPicture, &handle), 0u);
  }

  void TearDown() override {
    qll.qllCloseCameraComm(connH);
    QllTest::TearDown();
  }

  // qllReadFile into the stream. The camera answers a read of a closed or
  // unknown handle with nothing; a read that does not end within the tests'
  // bound fails the test, and pulling the camera out ends it.
  qlError read(UInt32 fileHandle, UInt32 size, RecordingStream& stream) {
    std::future<qlError> result = std::async(std::launch::async, [&] {
      qllStream record = stream.record();
      return qll.qllReadFile(connH, fileHandle, size, &record);
    });
    return testsupport::resultOf(result, "the file read", [] { platform::usb::VirtualBus::instance().unplugAll(); });
  }

  std::vector<UInt8> big;
  UInt32 connH = 0;
  UInt32 handle = 0;
};

TEST_F(QllFileHandleTest, ReadsFromTheSoughtPositionAndCloses) {
  ASSERT_EQ(qll.qllSeekFile(connH, handle, 1000, kSeekFromStart), 0u);
  RecordingStream stream;
  ASSERT_EQ(read(handle, 0x18000, stream), 0u);
  EXPECT_EQ(stream.data, std::vector<UInt8>(big.begin() + 1000, big.begin() + 1000 + 0x18000));
  EXPECT_EQ(stream.percents, (std::vector<UInt16>{66, 100}));
  EXPECT_EQ(qll.qllCloseFile(connH, handle), 0u);
  RecordingStream closed;
  EXPECT_NE(read(handle, 10, closed), 0u);
  EXPECT_TRUE(closed.data.empty());
}

TEST_F(QllFileHandleTest, ReadOfNothingReadsNothing) {
  RecordingStream stream;
  EXPECT_EQ(read(handle, 0, stream), 0u);
  EXPECT_TRUE(stream.data.empty());
  EXPECT_EQ(stream.percents, std::vector<UInt16>{100});
  EXPECT_EQ(qll.qllCloseFile(connH, handle), 0u);
}

TEST_F(QllFileHandleTest, FailedReadSendsNoStop) {
  recordFromNow(*compact);
  RecordingStream stream;
  EXPECT_NE(read(handle + 1, 0x18000, stream), 0u);
  EXPECT_TRUE(stream.data.empty());
  EXPECT_EQ(bulkInResets(*compact), 0u);
  EXPECT_EQ(qll.qllCloseFile(connH, handle), 0u);
}

TEST_F(QllFileHandleTest, BlockTheStreamRefusesStopsTheCamerasRead) {
  recordFromNow(*compact);
  RecordingStream stream;
  stream.failFirstWrites = 1;
  EXPECT_EQ(read(handle, 0x18000, stream), kStreamFault);
  EXPECT_EQ(bulkInResets(*compact), 1u);
  // The camera is free for the next read, which starts anew.
  ASSERT_EQ(qll.qllSeekFile(connH, handle, 0, kSeekFromStart), 0u);
  RecordingStream again;
  EXPECT_EQ(read(handle, 5000, again), 0u);
  EXPECT_EQ(again.data, std::vector<UInt8>(big.begin(), big.begin() + 5000));
  EXPECT_EQ(qll.qllCloseFile(connH, handle), 0u);
}

}  // namespace
}  // namespace qlltest
