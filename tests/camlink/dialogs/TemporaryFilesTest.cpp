// The temporary files of the released-image transfer.
#include "dialogs/TemporaryFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "platform/files/DiskSpace.h"

namespace camlink::testing {
namespace {

// Each save goes under root_, in Temporary Items and then a run folder named by this process's ID.
class TemporaryFilesTest : public DialogsFixture {
 protected:
  // This process's run folder in the temporary folder.
  std::filesystem::path tempFolder() const { return root_ / "Temporary Items" / ("run-" + std::to_string(::getpid())); }

  OSErr save(const std::string& name, const std::string& data, FSSpec* spec) {
    return SaveTempFile(pascal(name), data.data(), SInt32(data.size()), spec);
  }

  ConstStr255Param pascal(const std::string& name) {
    // The text lives in name_, so each call overwrites the string returned by the previous one.
    platform::setPascal(name_, name);
    return name_;
  }

  Str255 name_{};

  static std::string nameOf(const FSSpec& spec) {
    // A Pascal name is a length byte followed by that many characters.
    return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
  }
};

TEST_F(TemporaryFilesTest, SaveTempFileWritesTheDataIntoANewTemporaryItemsFolder) {
  // The folder does not exist until the first save creates it.
  ASSERT_FALSE(std::filesystem::exists(tempFolder()));
  std::string image(100000, '\0');
  // Example: i * 7 cut to a char gives varied bytes, including zeros, so a copy that stops at a
  // zero or writes short is caught.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = char(i * 7);
  FSSpec spec{};
  ASSERT_EQ(save("Img12345", image, &spec), noErr);
  EXPECT_EQ(nameOf(spec), "Img12345");
  EXPECT_EQ(readFile(tempFolder() / "Img12345"), image);
  FInfo info{};
  ASSERT_EQ(finderInfo(kTemporaryFolderType, "Img12345", info), noErr);
  EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("????"));
  EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("????"));
}

TEST_F(TemporaryFilesTest, SavingTheSameNameAgainLeavesOneFileWithTheSecondData) {
  FSSpec first{};
  FSSpec second{};
  ASSERT_EQ(save("Thm7", std::string(5000, 'a'), &first), noErr);
  ASSERT_EQ(save("Thm7", "bb", &second), noErr);
  EXPECT_EQ(readFile(tempFolder() / "Thm7"), "bb");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempFolder()), {}), 1);
  // Both specs are equal byte for byte, naming the same file.
  EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
}

TEST_F(TemporaryFilesTest, AnEmptyImageMakesAnEmptyFile) {
  FSSpec spec{};
  // Null data with size 0 is accepted and makes an empty file.
  ASSERT_EQ(SaveTempFile(pascal("Pls1"), nullptr, 0, &spec), noErr);
  EXPECT_TRUE(std::filesystem::exists(tempFolder() / "Pls1"));
  EXPECT_EQ(std::filesystem::file_size(tempFolder() / "Pls1"), 0u);
}

TEST_F(TemporaryFilesTest, OnAFullDiskThePartialFileIsDeletedAndTheErrorReported) {
  FSSpec spec{};
  ASSERT_EQ(save("Img1", "old image", &spec), noErr);
  // 1000 free bytes is less than the 5000 to be written.
  platform::files::setFreeSpaceForTests(1000);
  FSSpec untouched;
  // The 0xEE fill reveals any write to the spec.
  std::memset(&untouched, 0xEE, sizeof untouched);
  FSSpec out = untouched;
  EXPECT_EQ(save("Img1", std::string(5000, 'x'), &out), dskFulErr);
  // The save that failed also removed the earlier file of the same name.
  EXPECT_FALSE(std::filesystem::exists(tempFolder() / "Img1")) << "neither the cut image nor the old one";
  EXPECT_EQ(std::memcmp(&out, &untouched, sizeof out), 0) << "no spec handed back";
}

TEST_F(TemporaryFilesTest, BadArgumentsCreateNothing) {
  FSSpec spec{};
  const char data[] = "x";
  // A null name, a null spec, a negative size and null data with a nonzero size each give paramErr
  // before any file is made.
  EXPECT_EQ(SaveTempFile(nullptr, data, 1, &spec), paramErr);
  EXPECT_EQ(SaveTempFile(pascal("x"), data, 1, nullptr), paramErr);
  EXPECT_EQ(SaveTempFile(pascal("x"), data, -1, &spec), paramErr);
  EXPECT_EQ(SaveTempFile(pascal("x"), nullptr, 1, &spec), paramErr);
  EXPECT_FALSE(std::filesystem::exists(tempFolder() / "x"));
  // A name that would leave the folder gives bdNamErr.
  EXPECT_EQ(SaveTempFile(pascal(":.."), data, 1, &spec), bdNamErr) << "a name that leaves the folder";
}

class ReadFileTest : public TemporaryFilesTest {
 protected:
  void SetUp() override {
    TemporaryFilesTest::SetUp();
    // Each read test starts from a ten-byte file of the digits 0 to 9.
    ASSERT_EQ(save("Img9", "0123456789", &spec_), noErr);
  }
  FSSpec spec_{};
};

TEST_F(ReadFileTest, FSpReadFileDFReadsFromTheOffsetAndCountsWhatItRead) {
  struct Case {
    const char* what;
    SInt32 offset;
    SInt32 size;
    OSErr err;
    std::string read;
  };
  // Offset and size go in, and size comes back as the count read. Example: offset 6, size 10 reads
  // "6789", sets size to 4 and returns eofErr.
  const Case cases[] = {
      {"the whole file", 0, 10, noErr, "0123456789"},
      {"a block in the middle", 3, 4, noErr, "3456"},
      {"nothing", 5, 0, noErr, ""},
      {"past the end", 6, 10, eofErr, "6789"},
      {"from the end", 10, 4, eofErr, ""},
      {"beyond the end", 11, 4, eofErr, ""},
      {"before the start", -1, 4, posErr, ""},
  };
  for (const Case& c : cases) {
    std::array<char, 16> buffer;
    buffer.fill('#');
    SInt32 offset = c.offset;
    SInt32 size = c.size;
    EXPECT_EQ(FSpReadFileDF(spec_, &offset, &size, buffer.data()), c.err) << c.what;
    EXPECT_EQ(size, SInt32(c.read.size())) << c.what;
    EXPECT_EQ(std::string(buffer.data(), c.read.size()), c.read) << c.what;
    // The byte just after what was read must be untouched.
    EXPECT_EQ(buffer[c.read.size()], '#') << c.what;
    // The offset is never advanced by the read.
    EXPECT_EQ(offset, c.offset) << c.what;
  }
}

TEST_F(ReadFileTest, AFileThatIsGoneReadsNothing) {
  std::filesystem::remove(tempFolder() / "Img9");
  SInt32 offset = 0;
  SInt32 size = 4;
  char buffer[4];
  // A deleted file gives fnfErr and zeroes the size.
  EXPECT_EQ(FSpReadFileDF(spec_, &offset, &size, buffer), fnfErr);
  EXPECT_EQ(size, 0);
  // A null offset or size gives paramErr.
  EXPECT_EQ(FSpReadFileDF(spec_, nullptr, &size, buffer), paramErr);
  EXPECT_EQ(FSpReadFileDF(spec_, &offset, nullptr, buffer), paramErr);
}

}  // namespace
}  // namespace camlink::testing
