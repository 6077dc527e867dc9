// Captured images served from their temporary files, block by block, as the
// host asks for them by kind and object handle.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "MacMemory.h"
#include "QLErrors.h"
#include "dialogs/TemporaryFiles.h"
#include "lib/ErrorConversion.h"
#include "platform/PascalString.h"
#include "platform/PlatformTesting.h"
#include "platform/files/FilesReset.h"
#include "platform/files/FolderRoot.h"
#include "ptp/PTPReleasedImages.h"
#include "testing/CamlinkTesting.h"

namespace camlink {
namespace {

// Block size each request asks for: 0x8000 is 32768 bytes, so a 100000-byte image comes as 32768 +
// 32768 + 32768 + 1696.
constexpr SInt32 kBlock = 0x8000;

class ReleasedImagesTest : public ::testing::Test {
 protected:
  // Resets the file layer, then points the folder root at a fresh folder. Every file the tests
  // park lands under root_, and TearDown removes it all. mkdtemp rewrites the XXXXXX in pattern in
  // place, so root_ is read from it only after that call.
  void SetUp() override {
    platform::files::resetForTests();
    char pattern[] = "/tmp/camlink-ptp-images-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    platform::files::setFolderRootForTests(root_.string());
  }

  // Library and platform state are reset before the folder tree goes, and remove_all also takes
  // any temporary file a test left undelivered.
  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
    std::filesystem::remove_all(root_);
  }

  // The file in this process's run folder in the temporary folder.
  std::filesystem::path tempFile(const std::string& name) const {
    return root_ / "Temporary Items" / ("run-" + std::to_string(::getpid())) / name;
  }

  // Byte i is (i * 13 + seed) truncated to 8 bits, so seeds give distinguishable contents. For
  // seed 1, bytes run 1, 14, 27, …, and byte 20 is 261 mod 256 = 5.
  static std::vector<UInt8> pattern(size_t bytes, UInt8 seed) {
    std::vector<UInt8> data(bytes);
    for (size_t i = 0; i < bytes; ++i) data[i] = UInt8(i * 13 + seed);
    return data;
  }

  // Parks `data` as the image of `kind` and handle in capture record `index`.
  void park(UInt32 index, UInt32 kind, UInt32 handle, const std::string& fileName, const std::vector<UInt8>& data) {
    // The image spec carries the handle, JPEG format and byte count; imgSpec starts empty for
    // SaveTempFile to fill with the parked file's location.
    ReleasedImageRecord rec{{handle, kImageFormatJPEG, UInt32(data.size())}, {}, nullptr};
    Str255 name;
    platform::setPascal(name, fileName);
    ASSERT_EQ(SaveTempFile(name, data.data(), SInt32(data.size()), &rec.imgSpec), noErr);
    // The record goes into a fresh handle as a byte copy of rec, and that handle is what the
    // dataset slot holds as the view handle.
    Handle record = NewHandle(sizeof rec);
    ASSERT_NE(record, nullptr);
    std::memcpy(*record, &rec, sizeof rec);
    ImageObjectDataset& set = gImageObjectDataBuf.imgObjectData[index];
    *ObjectHandleOf(set, kind) = handle;
    *ViewHandleOf(set, kind) = record;
    // dataCount only grows: parking into record 1 after record 0 gives 2, and parking a second
    // kind into record 0 leaves it unchanged.
    if (gImageObjectDataBuf.dataCount <= index) gImageObjectDataBuf.dataCount = index + 1;
  }

  // status is the call's answer. size goes in as the block asked for and comes back as the bytes
  // delivered. total is the whole image's length.
  struct Block {
    SInt32 status;
    SInt32 size;
    SInt32 total;
  };
  // One request of `blockSize` bytes at *offset into `out` (appended).
  Block request(UInt32 kind, UInt32 handle, SInt32 blockSize, SInt32* offset, std::vector<UInt8>* out) {
    // The buffer is pre-filled with 0xEE and is at least one byte long, so a zero or negative
    // blockSize (as in the -5 case) still passes a real pointer.
    std::vector<UInt8> buffer(size_t(blockSize > 0 ? blockSize : 1), 0xEE);
    Block b{0, blockSize, 0};
    b.status = PTP_TransferReleasedData(kind, handle, buffer.data(), &b.size, &b.total, offset);
    // Only the delivered b.size bytes are appended; a null out discards them.
    if (out && b.size > 0) out->insert(out->end(), buffer.begin(), buffer.begin() + b.size);
    return b;
  }

  std::filesystem::path root_;
};

// 5000 bytes fit one 32768-byte block, so one call delivers all and moves offset to 5000.
// Afterwards the file, object handle and view handle are cleared.
TEST_F(ReleasedImagesTest, ThumbnailSmallerThanABlockComesInOneCallAndIsThenGone) {
  std::vector<UInt8> thumb = pattern(5000, 1);
  park(0, kImageKindThumbnail, 12345, "Thm12345", thumb);
  std::vector<UInt8> got;
  SInt32 offset = 0;
  Block b = request(kImageKindThumbnail, 12345, kBlock, &offset, &got);
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.size, 5000);
  EXPECT_EQ(b.total, 5000);
  EXPECT_EQ(offset, 5000);
  EXPECT_EQ(got, thumb);
  EXPECT_FALSE(std::filesystem::exists(tempFile("Thm12345")));
  EXPECT_EQ(gImageObjectDataBuf.imgObjectData[0].ThmObjectHandle, 0u);
  EXPECT_EQ(gImageObjectDataBuf.imgObjectData[0].ThmViewHandle, nullptr);

  // Asked for again: nothing delivered, and the host sees that.
  offset = 0;
  b = request(kImageKindThumbnail, 12345, kBlock, &offset, nullptr);
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.size, 0);
  EXPECT_EQ(b.total, 0);
}

// 100000 bytes need four calls: three full blocks (98304 bytes) and a last one of 1696. The file
// must outlast the first three.
TEST_F(ReleasedImagesTest, FullViewComesInBlocksAndItsFileGoesWithTheLast) {
  std::vector<UInt8> image = pattern(100000, 7);
  park(0, kImageKindFullView, 77, "Img77", image);
  std::vector<UInt8> got;
  std::vector<SInt32> sizes;
  SInt32 offset = 0;
  for (int call = 0; call < 4; ++call) {
    // Checked before each call, so this shows the file still present just before the fourth, final
    // block.
    EXPECT_TRUE(std::filesystem::exists(tempFile("Img77")));
    Block b = request(kImageKindFullView, 77, kBlock, &offset, &got);
    ASSERT_EQ(b.status, 0);
    EXPECT_EQ(b.total, 100000);
    sizes.push_back(b.size);
  }
  EXPECT_EQ(sizes, (std::vector<SInt32>{32768, 32768, 32768, 1696}));
  EXPECT_EQ(got, image);
  EXPECT_FALSE(std::filesystem::exists(tempFile("Img77")));
  EXPECT_EQ(gImageObjectDataBuf.imgObjectData[0].FullViewHandle, nullptr);
}

// An image exactly one block long keeps the caller's offset at 0 but is
// released once delivered: asking again delivers nothing.
TEST_F(ReleasedImagesTest, ImageOfExactlyOneBlockIsDeliveredOnceFromOffsetZero) {
  std::vector<UInt8> image = pattern(kBlock, 3);
  park(0, kImageKindFullView, 5, "Img5", image);
  std::vector<UInt8> got;
  SInt32 offset = 0;
  Block b = request(kImageKindFullView, 5, kBlock, &offset, &got);
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.size, kBlock);
  EXPECT_EQ(b.total, kBlock);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(got, image);
  EXPECT_FALSE(std::filesystem::exists(tempFile("Img5")));

  b = request(kImageKindFullView, 5, kBlock, &offset, nullptr);
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.size, 0);
  EXPECT_EQ(b.total, 0);
}

// Offset 1001 lies past a 1000-byte image, -5 is a negative block size, and -1 a negative offset.
// Each answers -1, and the first leaves offset unchanged.
TEST_F(ReleasedImagesTest, OffsetsAndSizesOutsideTheImageAreRefused) {
  park(0, kImageKindThumbnail, 9, "Thm9", pattern(1000, 0));
  SInt32 offset = 1001;
  EXPECT_EQ(request(kImageKindThumbnail, 9, 100, &offset, nullptr).status, -1);
  EXPECT_EQ(offset, 1001);
  offset = 0;
  EXPECT_EQ(request(kImageKindThumbnail, 9, -5, &offset, nullptr).status, -1);
  offset = -1;
  EXPECT_EQ(request(kImageKindThumbnail, 9, 100, &offset, nullptr).status, -1);
  // Nothing was taken: the image is still there in full.
  std::vector<UInt8> got;
  offset = 0;
  // All 1000 bytes still arrive after the three refusals.
  EXPECT_EQ(request(kImageKindThumbnail, 9, kBlock, &offset, &got).size, 1000);
}

// Handle 200 is found in record 1 while record 0's full view stays. Kind 4, and the thumbnail kind
// for handle 100, each deliver nothing and remove nothing.
TEST_F(ReleasedImagesTest, SecondCaptureRecordIsFoundAndOtherKindsAreNot) {
  park(0, kImageKindFullView, 100, "Img100", pattern(10, 1));
  park(1, kImageKindFullView, 200, "Img200", pattern(20, 2));
  std::vector<UInt8> got;
  SInt32 offset = 0;
  Block b = request(kImageKindFullView, 200, kBlock, &offset, &got);
  EXPECT_EQ(b.size, 20);
  EXPECT_EQ(got, pattern(20, 2));
  EXPECT_NE(gImageObjectDataBuf.imgObjectData[0].FullViewHandle, nullptr);

  offset = 0;
  b = request(4, 100, kBlock, &offset, nullptr);
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.size, 0);
  EXPECT_NE(gImageObjectDataBuf.imgObjectData[0].FullViewHandle, nullptr);
  b = request(kImageKindThumbnail, 100, kBlock, &offset, nullptr);
  EXPECT_EQ(b.size, 0);
}

// The record has a thumbnail object handle but no view handle, so there is nothing to read.
TEST_F(ReleasedImagesTest, RecordWithoutItsImageAnswersMinusThree) {
  gImageObjectDataBuf.dataCount = 1;
  gImageObjectDataBuf.imgObjectData[0].ThmObjectHandle = 42;
  SInt32 offset = 0;
  EXPECT_EQ(request(kImageKindThumbnail, 42, kBlock, &offset, nullptr).status, -3);
}

// The camera has delivered the image: a parked copy gone or cut short is
// this computer's failure, not a file missing on the camera.
TEST_F(ReleasedImagesTest, AParkedImageThatCannotBeReadBackIsThisComputersFailure) {
  park(0, kImageKindFullView, 6, "Img6", pattern(100, 0));
  // Both kinds share record 0 and handle 6.
  park(0, kImageKindThumbnail, 6, "Thm6", pattern(100, 0));
  std::filesystem::remove(tempFile("Img6"));
  // One file is removed and the other cut to 10 of its 100 bytes. Both failures convert to
  // kQLPlatformFault.
  std::filesystem::resize_file(tempFile("Thm6"), 10);
  for (UInt32 kind : {kImageKindFullView, kImageKindThumbnail}) {
    SInt32 offset = 0;
    EXPECT_EQ(ConvertAPIError(request(kind, 6, kBlock, &offset, nullptr).status), kQLPlatformFault) << kind;
  }
}

// ClearCaptureRecords deletes both files that were never delivered and sets dataCount back to 0.
TEST_F(ReleasedImagesTest, ClearingTheRecordsDropsUndeliveredFiles) {
  park(0, kImageKindThumbnail, 1, "Thm1", pattern(10, 0));
  park(0, kImageKindFullView, 1, "Img1", pattern(10, 0));
  ClearCaptureRecords();
  EXPECT_FALSE(std::filesystem::exists(tempFile("Thm1")));
  EXPECT_FALSE(std::filesystem::exists(tempFile("Img1")));
  EXPECT_EQ(gImageObjectDataBuf.dataCount, 0u);
}

}  // namespace
}  // namespace camlink
