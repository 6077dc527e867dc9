// Files up and down through the posting functions, as the library moves
// them (calls of 0xFE00 bytes), on cameras with and without their own block
// sizes: empty files, one block, many blocks, an exact multiple of the block,
// more than one call; handle reads of two files in turn; and the posting
// function of each file command.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "FileCommandsFixture.h"

namespace camlink::test {
namespace {

// The library's transfer block.
constexpr SInt32 kCallBytes = 0xFE00;

// How many 0x0403 frames an upload of `size` bytes takes in calls of
// kCallBytes and camera blocks of `block`.
size_t uploadBlocks(size_t size, size_t block) {
  if (size == 0) return 1;
  size_t blocks = 0;
  for (size_t done = 0; done < size; done += kCallBytes) {
    size_t call = std::min<size_t>(kCallBytes, size - done);
    blocks += (call + block - 1) / block;
  }
  return blocks;
}

// A camera plugged, opened by the device task and woken; its function
// information in the camera-information buffer as an open leaves it.
class PostedFileTest : public DeviceTaskTest<sim::compact::VirtualCompactCamera> {
 protected:
  explicit PostedFileTest(sim::compact::CameraModel model = blockModel(4096, 4096)) {
    device = std::make_shared<sim::compact::VirtualCompactCamera>(std::move(model));
  }
  void SetUp() override {
    DeviceTaskTest::SetUp();
    ASSERT_EQ(InitAPIMemory(), 0);
    ClearGetFileRec();
    camera().insertCard(dcfCard(pattern(kPictureBytes)));
    camera().setRecording(false);  // uploads would be kept in full
    if (camera().model().remoteApiVersion & sim::compact::kVersionHasFunctionInfo) {
      ASSERT_EQ(QLUSBGetCameraFunctionInfo_Cmd(GetCameraInfoBuf()), 0);
    }
  }
  void TearDown() override {
    ClearGetFileRec();
    FreeAPIMemory();
    DeviceTaskTest::TearDown();
  }
  sim::compact::CompactCamera& camera() { return device->camera(); }

  // Uploads as the library does: calls of kCallBytes, mode 1, offset 0.
  SInt32 upload(const char* path, const Bytes& data) {
    SInt32 done = 0;
    do {
      SInt32 length = std::min(kCallBytes, SInt32(data.size()) - done);
      SInt32 status = QLUSBPutFile_Cmd(path, data.data() + done, 1, 0, &length);
      if (status != 0) return status;
      done += length;
    } while (done < SInt32(data.size()));
    return 0;
  }
  // Downloads as the library does: the size first, then calls of kCallBytes.
  Bytes download(const char* path) {
    SInt32 size = -1;
    EXPECT_EQ(QLUSBGetFileSize_Cmd(path, &size), 0);
    Bytes data(size_t(std::max(size, 0)));
    Bytes buffer(kCallBytes);
    SInt32 offset = 0;
    while (offset < size) {
      SInt32 length = kCallBytes, total = 0, at = offset;
      EXPECT_EQ(QLUSBGetFile_Cmd(path, buffer.data(), &length, &total, &at, 0), 0);
      EXPECT_EQ(total, size);
      if (length <= 0 || at != offset + length) break;
      std::memcpy(data.data() + offset, buffer.data(), size_t(length));
      offset = at;
    }
    EXPECT_EQ(offset, size);
    return data;
  }
};

// A model (with its block size), and a file size in those blocks.
struct Sizes {
  const char* name;
  bool cameraBlocks;  // the camera names 4096-byte blocks; else 5120 by default
  size_t (*bytes)(size_t block);
};

class RoundTripTest : public PostedFileTest, public ::testing::WithParamInterface<Sizes> {
 protected:
  RoundTripTest() : PostedFileTest(GetParam().cameraBlocks ? blockModel(4096, 4096) : noFunctionInfo()) {}
  static sim::compact::CameraModel noFunctionInfo() {
    sim::compact::CameraModel model = blockModel(0, 0);
    model.remoteApiVersion &= ~sim::compact::kVersionHasFunctionInfo;
    return model;
  }
  size_t block() const { return GetParam().cameraBlocks ? 4096 : kDefaultFileBlockBytes; }
};

TEST_P(RoundTripTest, FileComesBackAsItWent) {
  const char* path = "A:\\DCIM\\100QUILL\\IMG_0200.JPG";
  Bytes data = pattern(GetParam().bytes(block()), 5);
  camera().setRecording(true);
  ASSERT_EQ(upload(path, data), 0);
  size_t dataOut = 0;
  for (const sim::compact::ReceivedTransfer& transfer : camera().received()) dataOut += transfer.endpoint == 0x02;
  EXPECT_EQ(dataOut, uploadBlocks(data.size(), block()));
  camera().setRecording(false);
  ASSERT_TRUE(camera().card(kDrive)->findFile("DCIM\\100QUILL\\IMG_0200.JPG"));
  EXPECT_EQ(*camera().card(kDrive)->findFile("DCIM\\100QUILL\\IMG_0200.JPG")->data, data);
  camera().setRecording(true);
  camera().clearReceived();
  EXPECT_EQ(download(path), data);
  size_t downloads = 0;
  for (const Bytes& frame : receivedRequests(camera(), kCommandFrameValue))
    downloads += frame.size() > 72 && get32(frame, 68) == kMsgGetFile;
  EXPECT_EQ(downloads, data.empty() ? 0u : 1u);
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RoundTripTest,
    ::testing::Values(Sizes{"EmptyCameraBlocks", true, [](size_t) -> size_t { return 0; }},
                      Sizes{"OneBlockCameraBlocks", true, [](size_t b) { return b; }},
                      Sizes{"ManyBlocksCameraBlocks", true, [](size_t b) { return 3 * b + b / 2 + 7; }},
                      Sizes{"ExactMultipleCameraBlocks", true, [](size_t b) { return 4 * b; }},
                      Sizes{"MoreThanOneCallCameraBlocks", true, [](size_t) -> size_t { return kCallBytes + 100; }},
                      Sizes{"EmptyDefaultBlocks", false, [](size_t) -> size_t { return 0; }},
                      Sizes{"OneBlockDefaultBlocks", false, [](size_t b) { return b; }},
                      Sizes{"ManyBlocksDefaultBlocks", false, [](size_t b) { return 3 * b + b / 2 + 7; }},
                      Sizes{"ExactMultipleDefaultBlocks", false, [](size_t b) { return 4 * b; }},
                      Sizes{"MoreThanOneCallDefaultBlocks", false, [](size_t) -> size_t { return kCallBytes + 100; }}),
    [](const ::testing::TestParamInfo<Sizes>& info) { return info.param.name; });

TEST_F(PostedFileTest, HandleReadsOfTwoFilesInTurn) {
  Bytes second = pattern(7000, 33);
  sim::compact::MemoryCard changed = *camera().card(kDrive);
  changed.addFile("DCIM\\100QUILL\\IMG_0002.JPG", second);
  camera().insertCard(changed);
  const Bytes first = pattern(kPictureBytes);
  UInt32 handles[2] = {};
  ASSERT_EQ(QLUSBOpenFile_Cmd(kPicture, &handles[0]), 0);
  ASSERT_EQ(QLUSBOpenFile_Cmd("A:\\DCIM\\100QUILL\\IMG_0002.JPG", &handles[1]), 0);
  const Bytes* files[2] = {&first, &second};
  size_t done[2] = {};
  for (int turn = 0; turn < 8; ++turn) {
    int which = turn % 2;
    Bytes buffer(3000);
    UInt32 size = 3000, readSize = 0, offset = 0;
    ASSERT_EQ(QLUSBReadFile_Cmd(handles[which], buffer.data(), &size, &readSize, &offset), 0);
    EXPECT_EQ(size, std::min<size_t>(3000, files[which]->size() - done[which]));
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + size, files[which]->begin() + std::ptrdiff_t(done[which])));
    done[which] += size;
  }
  EXPECT_EQ(done[0], first.size());
  EXPECT_EQ(done[1], second.size());
  EXPECT_EQ(QLUSBSeekFile_Cmd(handles[0], 11000, 0), 0);
  Bytes buffer(3000);
  UInt32 size = 3000, readSize = 0, offset = 0;
  ASSERT_EQ(QLUSBReadFile_Cmd(handles[0], buffer.data(), &size, &readSize, &offset), 0);
  EXPECT_EQ(size, 1000u);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 1000, first.begin() + 11000));
  for (UInt32 handle : handles) EXPECT_EQ(QLUSBCloseFile_Cmd(handle), 0);
  EXPECT_EQ(QLUSBCloseFile_Cmd(handles[0]), 0x02000086);
}

TEST_F(PostedFileTest, EveryFilePostingFunctionReachesItsHandler) {
  const char kList[] = "A:\\DCIM\\100QUILL\\IMG_0001.JPG\0";
  UInt32 total = 0, free = 0;
  char names[128];
  Bytes page(5120);
  SInt32 pageSize = 5120;
  UInt8 last = 0;
  EXPECT_EQ(QLUSBGetDriveFreeSpace_Cmd(kDrive, &total, &free), 0);
  EXPECT_EQ(total, 64u << 20);
  EXPECT_EQ(QLUSBGetLogicalDriveString_Cmd(names, sizeof names), 0);
  EXPECT_STREQ(names, "A:");
  EXPECT_EQ(QLUSBCollectDirEntries_Cmd(kFolder, 1, page.data(), &pageSize, &last), 0);
  EXPECT_EQ(pageSize, SInt32(kEntryHeadBytes + std::strlen("IMG_0001.JPG") + 1));
  EXPECT_EQ(last, 1);
  EXPECT_EQ(QLUSBStopCollectDirEntries_Cmd(), SInt32(kQLUSBNotSupported));
  EXPECT_EQ(QLUSBSetFileAttributes_Cmd(kList, 0x20), 0);
  EXPECT_EQ(QLUSBSetFileTimes_Cmd(kList, 99), 0);
  EXPECT_EQ(camera().card(kDrive)->findFile("DCIM\\100QUILL\\IMG_0001.JPG")->timeStamp, 99u);
  EXPECT_EQ(QLUSBCreateDirectory_Cmd("A:\\DCIM\\101QUILL"), 0);
  EXPECT_EQ(QLUSBRemoveDirectory_Cmd("A:\\DCIM\\101QUILL"), 0);
  EXPECT_EQ(QLUSBGetFileStop_Cmd(), 0);
  EXPECT_EQ(QLUSBDeleteFiles_Cmd(kList), 0);
  EXPECT_EQ(camera().card(kDrive)->findFile("DCIM\\100QUILL\\IMG_0001.JPG"), nullptr);
}

}  // namespace
}  // namespace camlink::test
