// Opening resource files: by path, by file spec, and refusing what
// is not a well-formed resource file.
#include "Files.h"
#include "ResourceTestSupport.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FilesReset.h"

namespace {

using namespace resources_test;

// The high byte of the first index entry's data length.
constexpr std::size_t kFirstDataLengthByte = platform::resources::kResourceFileHeaderBytes + 16;

class ResourceFileOpeningTest : public ResourceManagerTest {
 protected:
  std::vector<UInt8> validBytes() {
    return platform::resources::encodeResourceFile({{FOUR_CHAR_CODE("TEST"), 1, "name", bytesOf("data")}});
  }
  // Tries to open a file of `bytes`; the chain must be left as it was.
  OSErr refusal(const std::vector<UInt8>& bytes) {
    SInt16 before = CurResFile();
    SInt16 refNum = platform::resources::openResourceFile(writeBytes("bad.rsrc", bytes));
    OSErr error = ResError();
    EXPECT_EQ(refNum, -1);
    EXPECT_EQ(CurResFile(), before);
    return error;
  }
};

TEST_F(ResourceFileOpeningTest, FSpOpenResFileOpensTheFileASpecNames) {
  std::filesystem::path path = writeBytes("spec.rsrc", validBytes());
  FSSpec spec{};
  ASSERT_EQ(platform::files::specForPath(path.string(), spec), noErr);
  SInt16 refNum = FSpOpenResFile(&spec, fsRdPerm);
  EXPECT_GT(refNum, 0);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(contents(Get1Resource(FOUR_CHAR_CODE("TEST"), 1)), "data");
}

TEST_F(ResourceFileOpeningTest, MissingFileOrSpecIsAnError) {
  FSSpec spec{};
  ASSERT_EQ(platform::files::specForPath((directory_ / "absent.rsrc").string(), spec), noErr);
  EXPECT_EQ(FSpOpenResFile(&spec, fsRdPerm), -1);
  EXPECT_EQ(ResError(), fnfErr);
  EXPECT_EQ(FSpOpenResFile(nullptr, fsRdPerm), -1);
  EXPECT_EQ(ResError(), paramErr);
  EXPECT_EQ(platform::resources::openResourceFile(directory_), -1) << "a folder is no resource file";
  EXPECT_EQ(ResError(), fnfErr);
}

TEST_F(ResourceFileOpeningTest, TruncatedFilesAreRefusedWithMapReadErr) {
  std::vector<UInt8> bytes = validBytes();
  for (std::size_t length : {std::size_t(0), std::size_t(10), bytes.size() - 1}) {
    EXPECT_EQ(refusal({bytes.begin(), bytes.begin() + std::ptrdiff_t(length)}), mapReadErr) << length;
  }
}

TEST_F(ResourceFileOpeningTest, CorruptFilesAreRefusedWithMapReadErr) {
  std::vector<UInt8> badMagic = validBytes();
  badMagic[0] = 'x';
  EXPECT_EQ(refusal(badMagic), mapReadErr);
  std::vector<UInt8> dataOutside = validBytes();
  dataOutside[kFirstDataLengthByte] = 0x7F;
  EXPECT_EQ(refusal(dataOutside), mapReadErr);
  EXPECT_EQ(refusal(bytesOf("just some text, not resources at all")), mapReadErr);
}

TEST_F(ResourceFileOpeningTest, FileLargerThanAResourceFileCanBeIsRefused) {
  std::filesystem::path path = directory_ / "huge.rsrc";
  std::ofstream(path).close();
  std::filesystem::resize_file(path, platform::resources::kMaxResourceFileBytes + 1);
  EXPECT_EQ(platform::resources::openResourceFile(path), -1);
  EXPECT_EQ(ResError(), mapReadErr);
}

}  // namespace
