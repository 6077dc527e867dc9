// Opening resource files: by path, by file spec, and refusing what
// is not a well-formed resource file.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "Files.h"
#include "ResourceTestSupport.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FilesReset.h"

namespace {

using namespace resources_test;

// The high byte of the first index entry's data length.
constexpr std::size_t kFirstDataLengthByte = platform::resources::kResourceFileHeaderBytes + 16;

// Builds on the shared fixture, which removes the temporary folder and resets platform state after
// each test.
class ResourceFileOpeningTest : public ResourceManagerTest {
 protected:
  // A file holding one TEST resource, ID 1, named "name", whose data is the four bytes of "data".
  std::vector<UInt8> validBytes() {
    return platform::resources::encodeResourceFile({{FOUR_CHAR_CODE("TEST"), 1, "name", bytesOf("data")}});
  }
  // Tries to open a file of `bytes`; the chain must be left as it was.
  OSErr refusal(const std::vector<UInt8>& bytes) {
    // The current file is recorded so the refusal can be checked to leave the open-file chain
    // unchanged.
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
  // An opened file becomes the current one, so Get1Resource, which looks only in the current file,
  // finds its resource.
  SInt16 refNum = FSpOpenResFile(&spec, fsRdPerm);
  EXPECT_GT(refNum, 0);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(contents(Get1Resource(FOUR_CHAR_CODE("TEST"), 1)), "data");
}

// specForPath succeeds for a file that does not exist, so the failure shows up only when opening,
// as fnfErr. A null spec gives paramErr, and a folder is reported as fnfErr, like a missing file.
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

// Resource files are loaded as code is: one that another user could have put
// there or changed is refused, a FIFO at the name without waiting on it; the
// user's own link to a sound file is followed.
TEST_F(ResourceFileOpeningTest, AFileAnotherUserCouldHavePutOrChangedIsRefused) {
  // Any uid other than the test's own, used to give a link an owner who is not the user.
  constexpr uid_t kOtherUser = 65534;
  const std::filesystem::path sound = writeBytes("sound.rsrc", validBytes());
  // Creates a subfolder with the given mode and writes a valid resource file inside it, so only
  // the folder's permissions can cause a refusal.
  const auto inFolderOfMode = [this](const char* folder, mode_t mode) {
    std::filesystem::create_directory(directory_ / folder);
    EXPECT_EQ(::chmod((directory_ / folder).c_str(), mode), 0);
    return writeBytes(std::string(folder) + "/file.rsrc", validBytes());
  };
  // lchown changes the owner of the link itself, not of the sound file it points to.
  const auto linkTo = [this, &sound](const char* name, uid_t owner) {
    std::filesystem::path link = directory_ / name;
    std::filesystem::create_symlink(sound, link);
    EXPECT_EQ(::lchown(link.c_str(), owner, owner), 0);
    return link;
  };
  struct Case {
    const char* what;
    std::function<std::filesystem::path()> plant;
    OSErr answer;
  };
  // The sticky bit does not make a world-writable folder acceptable: both folder cases expect
  // permErr.
  const Case cases[] = {
      {"in a folder everyone may write", [&] { return inFolderOfMode("open", 0777); }, permErr},
      {"in a sticky folder everyone may write", [&] { return inFolderOfMode("sticky", 01777); }, permErr},
      {"a file everyone may write",
       [&] {
         std::filesystem::path file = writeBytes("writable.rsrc", validBytes());
         EXPECT_EQ(::chmod(file.c_str(), 0666), 0);
         return file;
       },
       permErr},
      {"a FIFO",
       [&] {
         std::filesystem::path fifo = directory_ / "fifo.rsrc";
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         return fifo;
       },
       permErr},
      {"another user's link to a sound file", [&] { return linkTo("others-link.rsrc", kOtherUser); }, permErr},
      {"the user's own link to a sound file", [&] { return linkTo("own-link.rsrc", ::getuid()); }, noErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SInt16 before = CurResFile();
    // Each file is planted only when its case runs, so the cases do not interfere with one
    // another.
    const SInt16 refNum = platform::resources::openResourceFile(c.plant());
    EXPECT_EQ(ResError(), c.answer);
    if (c.answer != noErr) {
      EXPECT_EQ(refNum, -1);
      EXPECT_EQ(CurResFile(), before);
    } else {
      EXPECT_GT(refNum, 0);
      EXPECT_EQ(contents(Get1Resource(FOUR_CHAR_CODE("TEST"), 1)), "data");
      // The successful file is closed so the next case starts with the chain as it was.
      CloseResFile(refNum);
    }
  }
}

// A refused or unreadable file is named with why, for the words of whoever
// could not open it; an opening that works leaves no reason behind.
TEST_F(ResourceFileOpeningTest, AFailedOpeningSaysWhichFileAndWhy) {
  std::vector<UInt8> badMagic = validBytes();
  badMagic[0] = 'x';
  const std::string damaged = writeBytes("damaged.rsrc", badMagic).string();
  const std::string fifo = (directory_ / "fifo.rsrc").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string open = (directory_ / "open").string();
  std::filesystem::create_directory(open);
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  const std::string inOpen = writeBytes("open/file.rsrc", validBytes()).string();
  const std::string absent = (directory_ / "absent.rsrc").string();
  // A file inside an unsafe folder has the folder's reason nested in its own, after "is not
  // read:".
  const struct {
    std::string file;
    std::string why;
  } rows[] = {
      {damaged, damaged + " is damaged: it is not a well-formed resource file"},
      {fifo, "nothing is loaded from " + fifo + ": " + fifo + " is not a plain file"},
      {inOpen, inOpen + " is not read: nothing is loaded from " + open + ": " + open +
                   " may be written by others than its owner"},
      {absent, "nothing is loaded from " + absent + ": it does not exist"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    EXPECT_EQ(platform::resources::openResourceFile(row.file), -1);
    EXPECT_EQ(platform::resources::resourceFileFailure(), row.why);
  }
  // After the failures, a successful opening clears resourceFileFailure to an empty string.
  const SInt16 refNum = platform::resources::openResourceFile(writeBytes("good.rsrc", validBytes()));
  EXPECT_GT(refNum, 0);
  EXPECT_EQ(platform::resources::resourceFileFailure(), "");
  CloseResFile(refNum);
}

TEST_F(ResourceFileOpeningTest, TruncatedFilesAreRefusedWithMapReadErr) {
  std::vector<UInt8> bytes = validBytes();
  // The lengths are an empty file, one cut inside the 28-byte header, and one cut a single byte
  // short.
  for (std::size_t length : {std::size_t(0), std::size_t(10), bytes.size() - 1}) {
    EXPECT_EQ(refusal({bytes.begin(), bytes.begin() + std::ptrdiff_t(length)}), mapReadErr) << length;
  }
}

TEST_F(ResourceFileOpeningTest, CorruptFilesAreRefusedWithMapReadErr) {
  std::vector<UInt8> badMagic = validBytes();
  badMagic[0] = 'x';
  EXPECT_EQ(refusal(badMagic), mapReadErr);
  std::vector<UInt8> dataOutside = validBytes();
  // Setting the high byte to 0x7F makes the first resource's data length far larger than the data
  // area.
  dataOutside[kFirstDataLengthByte] = 0x7F;
  EXPECT_EQ(refusal(dataOutside), mapReadErr);
  EXPECT_EQ(refusal(bytesOf("just some text, not resources at all")), mapReadErr);
}

TEST_F(ResourceFileOpeningTest, FileLargerThanAResourceFileCanBeIsRefused) {
  std::filesystem::path path = directory_ / "huge.rsrc";
  std::ofstream(path).close();
  // resize_file grows the empty file to one byte over the limit, with zero-filled content, and it
  // is refused with mapReadErr.
  std::filesystem::resize_file(path, platform::resources::kMaxResourceFileBytes + 1);
  EXPECT_EQ(platform::resources::openResourceFile(path), -1);
  EXPECT_EQ(ResError(), mapReadErr);
}

}  // namespace
