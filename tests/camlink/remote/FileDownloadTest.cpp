// Downloads and reads through a handle: streams taken over several calls,
// which call continues a stream and which starts a new one, what happens to
// the old stream then, and streams the camera gets wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "FileCommandsFixture.h"

namespace camlink::test {
namespace {

using sim::compact::ReplyFault;

// The 12000-byte picture takes three calls of this size, at offsets 0, 5000 and 10000, and the
// last one delivers only 2000 bytes.
constexpr SInt32 kCall = 5000;  // not a multiple of a read unit

// Public, so that the cases of a table can use it.
class FileDownloadTest : public FileCameraTest {
 public:
  // One download call of `size` bytes at `offset`; checks that it delivered
  // the file's bytes from there and wrote nothing past the buffer.
  void expectCall(const char* path, const Bytes& file, SInt32 size, SInt32 offset, UInt32 fileOrHeader = 0) {
    // Kept before the call because getFile overwrites `size` with the count it delivered, while
    // the guard check needs the length that was asked for.
    const size_t room = size_t(size);
    // The 64 extra bytes set to 0xCC act as a guard, so any write past the asked-for length
    // changes one of them.
    Bytes data(room + 64, 0xCC);
    // Starts at -1 so that a call which never stores the total fails the comparison with the
    // file's size, even for an empty file.
    SInt32 outFile = -1;
    SInt32 at = offset;
    ASSERT_EQ(getFile(path, data.data(), &size, &outFile, &at, fileOrHeader), 0);
    // These are the bytes left from `offset`, capped at the request, and the inner min gives 0
    // instead of wrapping when `offset` is past the end. For example, 5000 asked at 10000 of 12000
    // gives 2000.
    size_t expected = std::min(size_t(size), file.size() - std::min(file.size(), size_t(offset)));
    EXPECT_EQ(size_t(size), expected);
    EXPECT_EQ(outFile, SInt32(file.size()));
    // The returned offset must move by exactly what was delivered.
    EXPECT_EQ(at, offset + size);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + size, file.begin() + offset));
    EXPECT_TRUE(std::all_of(data.begin() + std::ptrdiff_t(room), data.end(), [](UInt8 b) { return b == 0xCC; }));
  }
  // A second file of 9000 bytes with its own seed, so its bytes never match the picture's at the
  // same offset.
  Bytes other = pattern(9000, 77);
  const char* otherPath = "A:\\DCIM\\100QUILL\\IMG_0002.JPG";

 protected:
  void SetUp() override {
    FileCameraTest::SetUp();
    // card() returns a copy, so the added file reaches the camera only when the copy is inserted
    // again.
    sim::compact::MemoryCard changed = *card();
    changed.addFile("DCIM\\100QUILL\\IMG_0002.JPG", other);
    camera().insertCard(changed);
  }
};

TEST_F(FileDownloadTest, CallsTakeTheStreamInTurnAfterOneCommand) {
  // All three calls return 0 and continue the one stream, so the camera receives a single download
  // command.
  for (SInt32 offset = 0; offset < SInt32(kPictureBytes); offset += kCall) expectCall(kPicture, picture, kCall, offset);
  EXPECT_EQ(framesOf(kMsgGetFile), 1u);
  // Once the last byte is delivered, the record holds no transfer.
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
  // The command: fileOrHeader, the first block (the camera's 4096) as length,
  // the path.
  const UInt32 pathBytes = UInt32(std::strlen(kPicture) + 1);
  // Six words follow the header (16 bytes of head, 8 of arguments), then the path with its NUL: 16
  // + 8 + 30 = 54 for this path.
  Bytes expected = header(16 + 8 + pathBytes, 0x0202, 0);
  for (UInt32 word : {2u, kMsgGetFile, 16 + 8 + pathBytes, 0u, 0u, 4096u}) put32(expected, word);
  expected = expected + Bytes(kPicture, kPicture + pathBytes);
  EXPECT_EQ(commandFrames().at(0), expected);
}

TEST_F(FileDownloadTest, OneCallDeliversAllItAsksForInBlocksOfTheCamera) {
  // 0xFE00 is more than the 12000-byte file, so one call delivers the whole file from the camera's
  // 4096-byte blocks with a single command.
  expectCall(kPicture, picture, 0xFE00, 0);
  EXPECT_EQ(framesOf(kMsgGetFile), 1u);
}

TEST_F(FileDownloadTest, HeaderPartIsASeparateTransfer) {
  Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x04, 0xAA, 0xBB, 0xFF, 0xDA, 0x00, 0x02, 0x11};
  sim::compact::MemoryCard changed = *card();
  changed.addFile("DCIM\\100QUILL\\IMG_0003.JPG", jpeg);
  camera().insertCard(changed);
  const char* path = "A:\\DCIM\\100QUILL\\IMG_0003.JPG";
  // The whole-file call takes 4 bytes at offset 0 and leaves a stream open at 4.
  expectCall(path, jpeg, 4, 0, kGetWholeFile);
  // The header part is expected to report a total of 8 and to deliver only those first 8 bytes,
  // although 100 are asked for.
  expectCall(path, Bytes(jpeg.begin(), jpeg.begin() + 8), 100, 0, kGetFileHeader);
  // This continues at offset 4, where the first stream stopped, but the header transfer came
  // between them, so a third command is sent.
  expectCall(path, jpeg, 100, 4, kGetWholeFile);
  EXPECT_EQ(framesOf(kMsgGetFile), 3u);
}

TEST_F(FileDownloadTest, EmptyFileDeliversNothing) {
  sim::compact::MemoryCard changed = *card();
  changed.addFile("DCIM\\100QUILL\\EMPTY.JPG", {});
  camera().insertCard(changed);
  // expectCall with no bytes requires a delivered size of 0 and a total of 0.
  expectCall("A:\\DCIM\\100QUILL\\EMPTY.JPG", {}, kCall, 0);
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
}

// What comes between two calls of a download decides whether the second
// continues it; either way it gets the file's bytes from its offset.
struct Interruption {
  const char* name;
  std::function<void(FileDownloadTest&)> between;
  // Counts the commands of the two calls and of anything run between them.
  UInt32 downloadCommands;  // with the two calls
};

class DownloadInterruptionTest : public FileDownloadTest, public ::testing::WithParamInterface<Interruption> {};

// The second call asks at 5000, exactly where the first one stopped, so only what happened between
// them decides whether it continues.
TEST_P(DownloadInterruptionTest, SecondCallGetsTheRightBytes) {
  expectCall(kPicture, picture, kCall, 0);
  GetParam().between(*this);
  expectCall(kPicture, picture, kCall, kCall);
  EXPECT_EQ(framesOf(kMsgGetFile), GetParam().downloadCommands);
}

// Each name becomes the test's suffix through the last argument.
INSTANTIATE_TEST_SUITE_P(
    Between, DownloadInterruptionTest,
    ::testing::Values(
        Interruption{"Nothing", [](FileDownloadTest&) {}, 1},
        Interruption{"AnotherFile", [](FileDownloadTest& t) { t.expectCall(t.otherPath, t.other, kCall, 0); }, 3},
        Interruption{"TheSameFileFromItsStart", [](FileDownloadTest& t) { t.expectCall(kPicture, t.picture, 100, 0); },
                     3},
        Interruption{"ItsHeaderPart",
                     [](FileDownloadTest& t) { t.expectCall(kPicture, t.picture, 100, 0, kGetFileHeader); }, 3},
        Interruption{"AnotherCommand",
                     [](FileDownloadTest& t) {
                       SInt32 size = 0;
                       MyGetFileSizeParam block{kPicture, &size};
                       // A different command between the calls ends the stream, so the second call
                       // sends a new download command: 2 in all.
                       EXPECT_EQ(t.run(kCmdGetFileSize, &block), 0);
                       EXPECT_EQ(size, SInt32(kPictureBytes));
                     },
                     2},
        Interruption{"AbandonedByTheLibrary", [](FileDownloadTest&) { QLUSBAbandonDataIn(); }, 2},
        Interruption{"SessionClosedAndOpened",
                     [](FileDownloadTest& t) {
                       EXPECT_EQ(QLUSBShutDownProcess(t.intf), 0);
                       // The wake-up needs a buffer for the device-ID reply, even though its
                       // contents are not checked.
                       UInt8 deviceID[kDeviceIDReplyBytes] = {};
                       EXPECT_EQ(QLUSBWakeUpProcess(t.intf, deviceID), 0);
                     },
                     2}),
    [](const ::testing::TestParamInfo<Interruption>& info) { return info.param.name; });

TEST_F(FileDownloadTest, CallWhoseOffsetIsNotWhereTheStreamIsRestartsIt) {
  expectCall(kPicture, picture, kCall, 0);
  // 2000 is behind the stream's position of 5000, so a new command is sent, and its bytes come
  // from 2000.
  expectCall(kPicture, picture, 1000, 2000);
  EXPECT_EQ(framesOf(kMsgGetFile), 2u);
}

TEST_F(FileDownloadTest, CameraThatCanCancelDropsTheOldStreamOnRequest) {
  expectCall(kPicture, picture, kCall, 0);
  // Starting another file while the picture's stream is still open makes the cancelling camera
  // receive exactly one reset request.
  expectCall(otherPath, other, kCall, 0);
  EXPECT_EQ(resetRequests(), 1u);
}

class NonCancellingCameraTest : public FileDownloadTest {
 protected:
  NonCancellingCameraTest() {
    // This runs after FileCameraTest's constructor and before SetUp, so SetUp opens the camera
    // without the cancel flag or the version bit.
    device = std::make_shared<sim::compact::VirtualCompactCamera>(blockModel(4096, 4096, false));
  }
};

TEST_F(NonCancellingCameraTest, OldStreamIsReadOutBeforeTheNextCommand) {
  expectCall(kPicture, picture, kCall, 0);
  expectCall(otherPath, other, kCall, 0);
  SInt32 size = 0;
  MyGetFileSizeParam block{kPicture, &size};
  EXPECT_EQ(run(kCmdGetFileSize, &block), 0);
  EXPECT_EQ(size, SInt32(kPictureBytes));
  // Without a reset, the size command still gets the right answer, so the old stream's bytes were
  // drained before it was sent.
  EXPECT_EQ(resetRequests(), 0u);
}

TEST_F(FileDownloadTest, StopDropsTheStreamAndTheNextCallStartsAgain) {
  expectCall(kPicture, picture, kCall, 0);
  // The stop handler takes no parameter block.
  EXPECT_EQ(run(kCmdGetFileStop, nullptr), 0);
  EXPECT_EQ(resetRequests(), 1u);
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
  expectCall(kPicture, picture, kCall, kCall);
  EXPECT_EQ(framesOf(kMsgGetFile), 2u);
}

TEST_F(FileDownloadTest, PathsAreComparedWhole) {
  std::string folder = "A:\\DCIM\\" + std::string(60, 'F');
  std::string first = folder + "\\" + std::string(40, 'X') + "1.JPG";
  // The two paths share their first 109 characters and differ only in the character before ".JPG".
  std::string second = folder + "\\" + std::string(40, 'X') + "2.JPG";
  sim::compact::MemoryCard changed = *card();
  // Paths on the card are relative to the drive, so "A:\" is cut off.
  ASSERT_TRUE(changed.addFolder(folder.substr(3)));
  ASSERT_TRUE(changed.addFile(first.substr(3), picture));
  ASSERT_TRUE(changed.addFile(second.substr(3), other));
  camera().insertCard(changed);
  expectCall(first.c_str(), picture, kCall, 0);
  // The offset matches where the first stream stopped, so only the path separates the files, and
  // two commands show that it did.
  expectCall(second.c_str(), other, kCall, kCall);
  EXPECT_EQ(framesOf(kMsgGetFile), 2u);
}

TEST_F(FileDownloadTest, HostArgumentsThatCannotBeRightAreRefusedBeforeSending) {
  // This path is kMaxPathChars + 1 characters long.
  std::string tooLong = "A:\\" + std::string(kMaxPathChars - 2, 'N');
  Bytes data(100);
  // `negative` serves both as the size and as the offset case.
  SInt32 size = 100, outFile = 0, offset = 0, negative = -1;
  struct Case {
    const char* what;
    MyGetFileParam block;
  } cases[] = {
      {"path of 1024 characters", {tooLong.c_str(), data.data(), &size, &outFile, &offset, 0}},
      {"no path", {nullptr, data.data(), &size, &outFile, &offset, 0}},
      {"no buffer", {kPicture, nullptr, &size, &outFile, &offset, 0}},
      {"no total", {kPicture, data.data(), &size, nullptr, &offset, 0}},
      {"negative size", {kPicture, data.data(), &negative, &outFile, &offset, 0}},
      {"negative offset", {kPicture, data.data(), &size, &outFile, &negative, 0}},
  };
  for (Case& c : cases) EXPECT_EQ(run(kCmdGetFile, &c.block), -1) << c.what;
  // A refused case must send nothing to the camera.
  EXPECT_TRUE(camera().received().empty());
}

// Streams the camera gets wrong: each call fails with -3, forgets the
// stream, and the next call starts a new one and gets the right bytes.
struct BadStream {
  const char* name;
  ReplyFault fault;
  // This is also the offset the failing call returns.
  SInt32 delivered;  // before the failure, in the first call of 0xFE00 bytes
};

class BadStreamTest : public FileDownloadTest, public ::testing::WithParamInterface<BadStream> {};

TEST_P(BadStreamTest, FailsForgetsAndTheNextCallStartsAgain) {
  camera().addReplyFault(GetParam().fault);
  Bytes data(0xFE00 + 64);
  SInt32 size = 0xFE00, outFile = 0, offset = 0;
  // -3 is the status for a stream the camera got wrong, and the size and offset still report the
  // bytes that came before the fault.
  EXPECT_EQ(getFile(kPicture, data.data(), &size, &outFile, &offset), -3);
  EXPECT_EQ(size, GetParam().delivered);
  EXPECT_EQ(offset, GetParam().delivered);
  EXPECT_TRUE(std::equal(data.begin(), data.begin() + size, picture.begin()));
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
  // The next call starts at the failing call's offset and asks for the whole file's size.
  // expectCall caps the expected count at what is left, 12000 minus the delivered bytes.
  expectCall(kPicture, picture, SInt32(kPictureBytes), offset);
  EXPECT_EQ(framesOf(kMsgGetFile), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadStreamTest,
    ::testing::Values(BadStream{"ZeroByteReadAtTheStart", ReplyFault::zeroLengthAfter(64), 0},
                      BadStream{"ZeroByteReadInTheMiddle", ReplyFault::zeroLengthAfter(64 + 4096), 4096},
                      BadStream{"MoreThanAnnounced", ReplyFault::paddedBy(40), 8192},
                      BadStream{"LessThanAnnounced", ReplyFault::lengthStatedAs(kPictureBytes + 1000), 8192},
                      BadStream{"HeaderCut", ReplyFault::truncatedTo(30), 0}),
    [](const ::testing::TestParamInfo<BadStream>& info) { return info.param.name; });

TEST_F(FileDownloadTest, CameraLeavingAsItTakesTheCommandFailsTheCall) {
  camera().addReplyFault(ReplyFault::unplugAfter(64 + 3000));
  Bytes data(0xFE00);
  SInt32 size = 0xFE00, outFile = 0, offset = 0;
  EXPECT_NE(getFile(kPicture, data.data(), &size, &outFile, &offset), 0);
  // The camera leaves before a first block comes, so nothing is reported as delivered.
  EXPECT_EQ(size, 0);
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
  // No data-in stream is left open after the camera goes away.
  EXPECT_EQ(QLUSBDataInStream(), 0u);
}

// Reads through a handle.
class HandleReadTest : public FileDownloadTest {
 protected:
  // One read call of `size` bytes; checks the bytes against `file` from
  // `position` and returns how many came.
  UInt32 expectRead(UInt32 handle, const Bytes& file, UInt32 size, UInt32 offset, size_t position) {
    Bytes data(size + 64, 0xCC);
    // `sizeAtOnce` goes in as the request and comes back as the count. `offset` is only the
    // caller's argument, while `position` is where the handle stands in the file.
    UInt32 sizeAtOnce = size, readSize = 0, at = offset;
    EXPECT_EQ(readFile(handle, data.data(), &sizeAtOnce, &readSize, &at), 0);
    size_t expected = std::min<size_t>(size, file.size() - position);
    EXPECT_EQ(sizeAtOnce, expected);
    EXPECT_EQ(readSize, expected);
    EXPECT_EQ(at, offset + sizeAtOnce);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + sizeAtOnce, file.begin() + std::ptrdiff_t(position)));
    // This guard byte sits just past what was delivered.
    EXPECT_EQ(data[sizeAtOnce], 0xCC);
    return sizeAtOnce;
  }
};

TEST_F(HandleReadTest, ReadsGoOnFromTheHandlesPositionUntilTheEnd) {
  UInt32 handle = openFile(kPicture);
  UInt32 done = 0;
  // Three reads bring 5000, 5000 and 2000 bytes, which add up to the whole picture.
  for (UInt32 call = 0; call < 3; ++call) done += expectRead(handle, picture, kCall, done, done);
  EXPECT_EQ(done, kPictureBytes);
  // A read at the end returns 0 bytes but still sends a frame, so there are four read frames.
  EXPECT_EQ(expectRead(handle, picture, kCall, done, done), 0u);
  EXPECT_EQ(framesOf(kMsgReadFile), 4u);
  // The command: handle, the block at once, the length.
  Bytes first = commandFrames().at(1);
  // Each count is 5000 (0x1388), and the handle is expected to fit in its lowest byte.
  EXPECT_EQ(Bytes(first.begin() + 80, first.end()),
            (Bytes{UInt8(handle), 0, 0, 0, 0x88, 0x13, 0, 0, 0x88, 0x13, 0, 0}));
}

TEST_F(HandleReadTest, InterleavedReadsOfTwoHandlesAndADownloadEachGetTheirBytes) {
  UInt32 first = openFile(kPicture);
  UInt32 second = openFile(otherPath);
  size_t firstAt = 0, secondAt = 0;
  firstAt += expectRead(first, picture, 3000, 0, firstAt);
  secondAt += expectRead(second, other, 2500, 0, secondAt);
  // Downloads of the same picture between the reads must not move either handle.
  expectCall(kPicture, picture, kCall, 0);
  firstAt += expectRead(first, picture, 3000, 3000, firstAt);
  expectCall(kPicture, picture, kCall, kCall);
  secondAt += expectRead(second, other, 7000, 2500, secondAt);
  // The first handle stands at 6000, so this read gets the last 6000 bytes, less than the 7000
  // asked for.
  firstAt += expectRead(first, picture, 7000, 6000, firstAt);
  EXPECT_EQ(firstAt, kPictureBytes);
  EXPECT_EQ(secondAt, other.size());
}

TEST_F(HandleReadTest, ReadOfALongerStreamThanAnnouncedFails) {
  UInt32 handle = openFile(kPicture);
  camera().addReplyFault(ReplyFault::paddedBy(100));
  Bytes data(1000 + 64);
  UInt32 sizeAtOnce = 1000, readSize = 0, offset = 0;
  // The reply padded by 100 bytes makes the read fail with -3 and leaves no transfer in the
  // record.
  EXPECT_EQ(readFile(handle, data.data(), &sizeAtOnce, &readSize, &offset), -3);
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
  // The next read asks the camera again, from where the handle is.
  expectRead(handle, picture, 1000, 0, 1000);
}

}  // namespace
}  // namespace camlink::test
