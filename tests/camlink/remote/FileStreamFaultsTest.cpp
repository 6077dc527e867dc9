// Streams the camera breaks off or overruns, for each kind of stream a file
// command takes over several reads (a download, a folder listing, a read
// through a handle): the call fails with -3, writes nothing past its buffer
// and forgets the stream; while the camera is still there, the next call
// starts again and gets what a call without the fault gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "FileCommandsFixture.h"

namespace camlink::test {
namespace {

using sim::compact::ReplyFault;

constexpr const char* kManyFolder = "A:\\DCIM\\102MANY";
constexpr size_t kManyFiles = 100;  // a listing of some 2300 bytes, three reads and more
constexpr size_t kSlack = 64;

class FileStreamFaultsTest;

// A kind of stream: what it needs before the camera's fault is queued (a
// command of its own would take the fault), one call that asks for the whole
// stream (its status, `out` the bytes it delivered), and the bytes of the
// header and the first data read of that call.
struct StreamKind {
  const char* name;
  void (*prepare)(FileStreamFaultsTest&);
  SInt32 (*call)(FileStreamFaultsTest&, Bytes& out);
  UInt32 firstReads;
};

struct StreamFault {
  const char* name;
  ReplyFault (*fault)(const StreamKind&);
  bool cameraStays;
};

class FileStreamFaultsTest : public FileCameraTest,
                             public ::testing::WithParamInterface<std::tuple<StreamKind, StreamFault>> {
 public:
  // The first `count` bytes of `buffer`, after checking that nothing was
  // written into its last kSlack bytes.
  static Bytes delivered(const Bytes& buffer, SInt32 count) {
    EXPECT_TRUE(std::all_of(buffer.end() - kSlack, buffer.end(), [](UInt8 b) { return b == 0xCC; }));
    size_t taken = std::min(size_t(std::max(count, 0)), buffer.size() - kSlack);
    return Bytes(buffer.begin(), buffer.begin() + std::ptrdiff_t(taken));
  }

  UInt32 handle = 0;

 protected:
  void SetUp() override {
    FileCameraTest::SetUp();
    sim::compact::MemoryCard changed = *card();
    ASSERT_TRUE(changed.addFolder("DCIM\\102MANY"));
    for (size_t i = 0; i < kManyFiles; ++i)
      ASSERT_TRUE(changed.addFile("DCIM\\102MANY\\IMG_" + std::to_string(1000 + i) + ".JPG", Bytes(i, UInt8(i))));
    camera().insertCard(changed);
  }
};

void nothing(FileStreamFaultsTest&) {}

SInt32 downloadAll(FileStreamFaultsTest& t, Bytes& out) {
  Bytes buffer(0xFE00 + kSlack, 0xCC);
  SInt32 size = 0xFE00, total = 0, offset = 0;
  SInt32 status = t.getFile(kPicture, buffer.data(), &size, &total, &offset);
  out = FileStreamFaultsTest::delivered(buffer, size);
  return status;
}

SInt32 listAll(FileStreamFaultsTest& t, Bytes& out) {
  const SInt32 room = 70000;
  Bytes buffer(size_t(room) + kSlack, 0xCC);
  SInt32 size = room;
  UInt8 last = 0;
  MyCollectDrEntrParam block{kManyFolder, 1, buffer.data(), &size, &last};
  SInt32 status = t.run(kCmdCollectDirEntries, &block);
  out = FileStreamFaultsTest::delivered(buffer, size);
  if (status == 0) {
    EXPECT_EQ(last, 1);
  }
  return status;
}

// A handle of its own for each read, so that every read starts at the file's
// start.
void openHandle(FileStreamFaultsTest& t) { t.handle = t.openFile(kPicture); }

SInt32 readAll(FileStreamFaultsTest& t, Bytes& out) {
  Bytes buffer(16000 + kSlack, 0xCC);
  UInt32 size = 16000, readSize = 0, offset = 0;
  SInt32 status = t.readFile(t.handle, buffer.data(), &size, &readSize, &offset);
  out = FileStreamFaultsTest::delivered(buffer, SInt32(size));
  return status;
}

TEST_P(FileStreamFaultsTest, CallFailsForgetsTheStreamAndTheNextStartsAgain) {
  const auto& [kind, fault] = GetParam();
  Bytes clean;
  kind.prepare(*this);
  ASSERT_EQ(kind.call(*this, clean), 0);
  ASSERT_GT(clean.size(), 2000u);

  kind.prepare(*this);
  camera().addReplyFault(fault.fault(kind));
  Bytes broken;
  EXPECT_EQ(kind.call(*this, broken), -3);
  EXPECT_LT(broken.size(), clean.size());
  EXPECT_TRUE(std::equal(broken.begin(), broken.end(), clean.begin()));
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
  EXPECT_EQ(QLUSBDataInStream(), 0u);
  if (!fault.cameraStays) return;

  kind.prepare(*this);
  Bytes again;
  EXPECT_EQ(kind.call(*this, again), 0);
  EXPECT_EQ(again, clean);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndFaults, FileStreamFaultsTest,
    ::testing::Combine(
        ::testing::Values(StreamKind{"Download", nothing, downloadAll, 64 + 4096},
                          StreamKind{"Listing", nothing, listAll, 64 + kListingReadBytes},
                          StreamKind{"HandleRead", openHandle, readAll, 64 + kReadFileBlockBytes}),
        ::testing::Values(
            StreamFault{"ZeroByteReadAtTheStart", [](const StreamKind&) { return ReplyFault::zeroLengthAfter(64); },
                        true},
            StreamFault{"ZeroByteReadMidStream",
                        [](const StreamKind& k) { return ReplyFault::zeroLengthAfter(k.firstReads); }, true},
            StreamFault{"MoreThanAnnounced", [](const StreamKind&) { return ReplyFault::paddedBy(100); }, true},
            StreamFault{"LessThanAnnounced", [](const StreamKind&) { return ReplyFault::lengthStatedAs(20000); }, true},
            StreamFault{"CameraLeavesMidStream",
                        [](const StreamKind& k) { return ReplyFault::unplugOnReadAfter(k.firstReads); }, false})),
    [](const ::testing::TestParamInfo<std::tuple<StreamKind, StreamFault>>& info) {
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace camlink::test
