// The platform file helpers of the remote-API tools: camera paths to platform
// paths and specs, folder lookup and file types by extension.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Files.h"
#include "PascalText.h"
#include "platform/CoreTesting.h"
#include "platform/files/FilesReset.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

using testing::PString;
using testing::text;

// Each backslash becomes a colon and a path that contains one gains a leading colon; a trailing
// separator is dropped, while a bare name is left as it is.
TEST(FileToolsTest, CPathToPPathTurnsBackslashPathsIntoRelativePaths) {
  const std::pair<std::string, std::string> cases[] = {
      {"DCIM\\100ABC\\", ":DCIM:100ABC"},
      {"DCIM\\100ABC\\IMG_0001.JPG", ":DCIM:100ABC:IMG_0001.JPG"},
      {"IMG_0001.JPG", "IMG_0001.JPG"},
      {"A\\", ":A"},
      {"\\", ":"},
      {"", ""},
      {"NAME:", "NAME"},
  };
  for (const auto& [cpath, ppath] : cases) {
    Str255 out;
    CPathToPPath(cpath.c_str(), out, sizeof(out));
    EXPECT_EQ(text(out), ppath) << cpath;
  }
}

// The capacity counts the length byte, so 8 gives seven characters, ":DCIM:1", and 1 gives the
// empty string; even 256 stops at 255 characters.
TEST(FileToolsTest, CPathToPPathCutsToCapacityAndTo255) {
  std::string longName(300, 'n');
  std::string longPath = "DCIM\\" + longName;
  struct Case {
    std::string cpath;
    UInt32 capacity;
    std::string ppath;
  };
  const Case cases[] = {
      {longName, 256, std::string(255, 'n')},
      {longPath, 256, (":DCIM:" + longName).substr(0, 255)},
      {"DCIM\\100ABC\\", 8, ":DCIM:1"},
      {"IMG_0001.JPG", 5, "IMG_"},
      {"IMG_0001.JPG", 1, ""},
  };
  for (const Case& c : cases) {
    UInt8 out[300];
    // The 0xEE fill lets out[c.capacity] show whether anything was written past the capacity.
    std::fill(std::begin(out), std::end(out), 0xEE);
    CPathToPPath(c.cpath.c_str(), out, c.capacity);
    EXPECT_EQ(text(out), c.ppath) << c.cpath.substr(0, 20) << " into " << c.capacity;
    EXPECT_EQ(out[c.capacity], 0xEE) << "wrote past the capacity";
  }
}

// The extension is everything after the first dot and is matched exactly and case-sensitively:
// "A.B.JPG" gives "B.JPG", hence DFLT; no dot at all gives 0.
TEST(FileToolsTest, DEGetFileTypeLooksAtEverythingAfterTheFirstDot) {
  const std::pair<std::string, OSType> cases[] = {
      {"IMG_0001.JPG", FOUR_CHAR_CODE("JPEG")},
      {"DCIM\\100ABC\\IMG_0001.JPG", FOUR_CHAR_CODE("JPEG")},
      {"CRW_0001.VXR", FOUR_CHAR_CODE("VRAW")},
      {"CATALOG.CTG", FOUR_CHAR_CODE("CTLG")},
      {"CRW_0001.RAW", FOUR_CHAR_CODE("RAWD")},
      {"IMG_0001.TIF", FOUR_CHAR_CODE("TIFF")},
      {"SND_0001.WAV", FOUR_CHAR_CODE("WAVE")},
      {"A.B.JPG", FOUR_CHAR_CODE("DFLT")},
      {"IMG_0001.jpg", FOUR_CHAR_CODE("DFLT")},
      {"IMG_0001.JP", FOUR_CHAR_CODE("DFLT")},
      {"IMG_0001.JPGX", FOUR_CHAR_CODE("DFLT")},
      {"IMG_0001.", FOUR_CHAR_CODE("DFLT")},
      {"README", 0},
      {"", 0},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(DEGetFileType(name.c_str()), type) << name;
}

// The reset clears the beep counter first; five beeps are expected, and the name and info buffers
// are left as given.
TEST(FileToolsTest, UGetVolInfoOnlyBeepsAndAnswersFalse) {
  platform::core::resetForTests();
  Str255 name = {3, 'V', 'o', 'l'};
  UInt8 info[16] = {0x5A};
  EXPECT_FALSE(UGetVolInfo(-1, name, info));
  EXPECT_EQ(platform::sound::beepCount(), 5u);
  EXPECT_EQ(text(name), "Vol");
  EXPECT_EQ(info[0], 0x5A);
  // Resetting again keeps this test's beeps from counting in later tests.
  platform::core::resetForTests();
}

// A scratch folder holding DCIM/100ABC/IMG_0001.JPG and a file named FILE.
class FileToolsFolderTest : public ::testing::Test {
 protected:
  // mkdtemp rewrites the XXXXXX in pattern in place, so after the call pattern holds the created
  // folder's path.
  void SetUp() override {
    platform::files::resetForTests();
    char pattern[] = "/tmp/camlink-tools-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "DCIM" / "100ABC");
    std::ofstream(root_ / "DCIM" / "100ABC" / "IMG_0001.JPG") << "jpeg";
    std::ofstream(root_ / "FILE") << "file";
    // Every lookup in the tests below starts from this folder ID.
    rootID_ = folderID(root_);
  }

  void TearDown() override {
    platform::files::resetForTests();
    std::filesystem::remove_all(root_);
  }

  // Builds a colon path from each part of the absolute path after its root, so /tmp/x/DCIM becomes
  // ":tmp:x:DCIM", and resolves it from fsRtDirID to the folder's directory ID.
  static SInt32 folderID(const std::filesystem::path& directory) {
    std::string partial;
    for (const auto& part : directory.relative_path()) partial.append(1, ':').append(part.string());
    PString name(partial);
    CInfoPBRec info{};
    info.hFileInfo.ioNamePtr = name.bytes;
    info.hFileInfo.ioDirID = fsRtDirID;
    EXPECT_EQ(PBGetCatInfoSync(&info), noErr) << directory;
    return info.dirInfo.ioDrDirID;
  }

  std::filesystem::path root_;
  SInt32 rootID_ = 0;
};

// The camera path is resolved below rootID_; a missing leaf gives fnfErr but still fills the
// spec's name.
TEST_F(FileToolsFolderTest, QLMakeFSSpecResolvesACameraPathBelowTheFolder) {
  FSSpec spec{};
  ASSERT_EQ(QLMakeFSSpec(0, rootID_, "DCIM\\100ABC\\IMG_0001.JPG", &spec), noErr);
  EXPECT_EQ(text(spec.name), "IMG_0001.JPG");
  SInt32 parID = spec.parID;  // FSSpec is packed: no reference to its fields
  EXPECT_EQ(parID, folderID(root_ / "DCIM" / "100ABC"));

  ASSERT_EQ(QLMakeFSSpec(0, rootID_, "DCIM\\100ABC\\IMG_0002.JPG", &spec), fnfErr);
  EXPECT_EQ(text(spec.name), "IMG_0002.JPG");
}

// Only a folder gives true and an ID; a plain file and a spec for a missing item give false and
// leave dirID at -7.
TEST_F(FileToolsFolderTest, DirInFindsOnlyAFolderOfThatName) {
  FSSpec dcim{};
  ASSERT_EQ(FSMakeFSSpec(0, rootID_, PString("DCIM").bytes, &dcim), noErr);
  SInt32 dirID = 0;
  EXPECT_TRUE(DirIn(&dcim, &dirID));
  EXPECT_EQ(dirID, folderID(root_ / "DCIM"));

  FSSpec file{};
  ASSERT_EQ(FSMakeFSSpec(0, rootID_, PString("FILE").bytes, &file), noErr);
  FSSpec missing{};
  ASSERT_EQ(FSMakeFSSpec(0, rootID_, PString("100ABC").bytes, &missing), fnfErr);
  for (const FSSpec* spec : {&file, &missing}) {
    dirID = -7;
    EXPECT_FALSE(DirIn(spec, &dirID)) << text(spec->name);
    EXPECT_EQ(dirID, -7);
  }
}

// In a sticky folder everyone may write in, another user's link is an item
// the File Manager will not look at: the search passes over it.
TEST_F(FileToolsFolderTest, DirInPassesOverALinkTheFileManagerRefuses) {
  // lchown needs root to give the link to another user, so the test is skipped otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link takes root";
  // 01777 makes the folder sticky and writable by all, which is the case the link rule covers.
  ASSERT_EQ(::chmod(root_.c_str(), 01777), 0);
  std::filesystem::create_symlink(root_ / "DCIM", root_ / "ALINK");
  constexpr uid_t kAnotherUser = 4332;
  // lchown changes the owner of the link itself, not of DCIM, the folder it points to.
  ASSERT_EQ(::lchown((root_ / "ALINK").c_str(), kAnotherUser, kAnotherUser), 0);
  FSSpec dcim{};
  ASSERT_EQ(FSMakeFSSpec(0, rootID_, PString("DCIM").bytes, &dcim), noErr);
  SInt32 dirID = 0;
  // The search still reaches DCIM despite the refused link beside it.
  EXPECT_TRUE(DirIn(&dcim, &dirID));
  EXPECT_EQ(dirID, folderID(root_ / "DCIM"));
}

}  // namespace
}  // namespace camlink
