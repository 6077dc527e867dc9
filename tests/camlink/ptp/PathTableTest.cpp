// The object path table built from the emulated camera: several folders on
// two cards, write protection, trees the camera lists oddly, and paths too
// long to carry.
#include <algorithm>
#include <set>
#include <string>

#include "PTPCameraFixture.h"
#include "ptp/PTPPathLookup.h"
#include "sim/ptp/PtpCodes.h"

namespace camlink::test {
namespace {

using namespace sim::ptp;

// The index of a path in the session's table, or -1.
long Find(const std::string& path, UInt8* thumbnail = nullptr) {
  // LookUpPath returns 0 on a hit; the thumbnail alias is allowed only when the caller passed
  // somewhere to put the flag, as in the hand-table tests.
  FoundPath found;
  if (LookUpPath(&gPTPBlock, path.c_str(), thumbnail != nullptr, found) != 0) return -1;
  if (thumbnail) *thumbnail = found.thumbnail ? 1 : 0;
  return long(found.index);
}

// Reads the session's table directly by index, so it is meant only for an index that Find returned
// as found.
const PTPFullPathToHandleBlock& Entry(long index) {
  return gPTPFullPathToHandleNumBlock.ptpFullPathToHandleBlockPtr[index];
}

TEST_F(PTPCameraTest, TableMapsEveryFolderAndFileOfBothCards) {
  PtpCamera& cam = plug();
  cam.addStorage(cardA());
  cam.addStorage(cardB());
  UInt32 jpeg = cam.addFile(cardA().id, "DCIM\\100XXXXX\\IMG_0001.JPG", FileOf(10));
  cam.addFile(cardA().id, "DCIM\\100XXXXX\\IMG_0002.JPG", FileOf(20));
  cam.addFile(cardA().id, "DCIM\\100XXXXX\\MVI_0003.AVI", FileOf(30, 1, 8));
  cam.addFile(cardA().id, "DCIM\\101XXXXX\\IMG_0101.JPG", FileOf(40));
  cam.addFile(cardA().id, "MISC\\AUTPRINT.MRK", FileOf(5));
  cam.addFile(cardB().id, "DCIM\\100YYYYY\\IMG_0200.VXR", FileOf(50, 1, 8));
  ASSERT_EQ(open(), 0);

  std::vector<std::string> paths = tablePaths();
  std::set<std::string> expected = {"A:",
                                    "B:",
                                    "A:\\DCIM",
                                    "A:\\DCIM\\100XXXXX",
                                    "A:\\DCIM\\100XXXXX\\IMG_0001.JPG",
                                    "A:\\DCIM\\100XXXXX\\IMG_0002.JPG",
                                    "A:\\DCIM\\100XXXXX\\MVI_0003.AVI",
                                    "A:\\DCIM\\101XXXXX",
                                    "A:\\DCIM\\101XXXXX\\IMG_0101.JPG",
                                    "A:\\MISC",
                                    "A:\\MISC\\AUTPRINT.MRK",
                                    "B:\\DCIM",
                                    "B:\\DCIM\\100YYYYY",
                                    "B:\\DCIM\\100YYYYY\\IMG_0200.VXR"};
  // The set comparison checks which paths exist; the size check adds that none is stored twice.
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), expected);
  EXPECT_EQ(paths.size(), expected.size());
  for (const std::string& path : expected) {
    long index = Find(path);
    ASSERT_GE(index, 0) << path;
    // TopDir marks only folders lying directly under a card's root; files, deeper folders and the
    // card entries themselves carry 0.
    bool top = path == "A:\\DCIM" || path == "A:\\MISC" || path == "B:\\DCIM";
    EXPECT_EQ(Entry(index).TopDir, top ? 1 : 0) << path;
  }
  EXPECT_EQ(Entry(Find("A:\\DCIM\\100XXXXX\\IMG_0001.JPG")).Handle, jpeg);
  EXPECT_EQ(Entry(Find("B:\\DCIM")).StorageID, cardB().id);
  EXPECT_EQ(Find("A:\\dcim"), -1);
  UInt8 thumbnail = 0;
  // With the flag, the .THM name resolves to the movie's own entry, and the flag comes back 1.
  EXPECT_EQ(Find("A:\\DCIM\\100XXXXX\\MVI_0003.THM", &thumbnail), Find("A:\\DCIM\\100XXXXX\\MVI_0003.AVI"));
  EXPECT_EQ(thumbnail, 1);
  EXPECT_EQ(Find("B:\\DCIM\\100YYYYY\\IMG_0200.THM", &thumbnail), Find("B:\\DCIM\\100YYYYY\\IMG_0200.VXR"));
  // Both cards here are read-write, so the table is not write-protected.
  EXPECT_FALSE(gPTPFullPathToHandleNumBlock.WriteProtect);
}

TEST_F(PTPCameraTest, ACardWithoutWritesOrDeletionProtectsTheWholeTable) {
  // Only a card that allows neither writing nor deletion protects the table, and one such card
  // among two is enough.
  const std::pair<UInt16, bool> cases[] = {
      {kAccessReadWrite, false}, {kAccessReadOnly, true}, {kAccessReadOnlyWithDeletion, false}};
  for (const auto& [access, protects] : cases) {
    PtpCamera& cam = plug();
    cam.addStorage(cardA());
    StorageSpec second = cardB();
    second.accessCapability = access;
    cam.addStorage(second);
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(bool(gPTPFullPathToHandleNumBlock.WriteProtect), protects) << access;
    // Each case closes and unplugs its camera, so the next plug starts a fresh session and table.
    CloseRemoteAPI_X();
    platform::usb::VirtualBus::instance().unplug(*device);
  }
}

TEST_F(PTPCameraTest, AFolderListingItselfOrAnEarlierObjectEndsTheBuildAndTheLookups) {
  PtpCamera& cam = plug();
  cam.addStorage(cardA());
  UInt32 early = cam.addFile(cardA().id, "EARLY.TXT", FileOf(3));
  UInt32 loop = cam.addFolder(cardA().id, "LOOP");
  cam.addFile(cardA().id, "LOOP\\FILE.TXT", FileOf(3));
  // The folder lists itself and the file listed before it; the build stops following such links
  // instead of revisiting entries.
  cam.addChildLink(loop, loop);
  cam.addChildLink(loop, early);
  ASSERT_EQ(open(), 0);
  EXPECT_GE(Find("A:\\LOOP"), 0);
  EXPECT_GE(Find("A:\\EARLY.TXT"), 0);  // listed before the folder: it stays on the card
  // A name absent from the folder ends the lookup with a miss rather than a loop through the
  // self-listing.
  EXPECT_EQ(Find("A:\\LOOP\\NONE.TXT"), -1);
}

TEST_F(PTPCameraTest, APathTooLongForTheTableIsNotCarriedAtAll) {
  PtpCamera& cam = plug();
  cam.addStorage(cardA());
  // 19 levels of 12-character folders reach 2 + 19 × 13 = 249 characters;
  // the file below them would need 262.
  std::string folder;
  // Each level is FOLDER, a letter and five X: 12 characters, joined by backslashes.
  for (int level = 0; level < 19; ++level) {
    folder.append(level ? "\\" : "").append("FOLDER").append(1, char('A' + level)).append("XXXXX");
  }
  cam.addFile(cardA().id, folder + "\\IMG_0001.JPG", FileOf(3));
  ASSERT_EQ(open(), 0);
  EXPECT_GE(Find("A:\\" + folder), 0);
  EXPECT_EQ(Find("A:\\" + folder + "\\IMG_0001.JPG"), -1);
  std::vector<std::string> paths = tablePaths();
  // No stored path exceeds 255 characters, the most a length-prefixed name can hold.
  for (const std::string& path : paths) EXPECT_LE(path.size(), 255u);
  // The file too long to carry keeps its entry but with an empty path, so exactly one empty string
  // appears.
  EXPECT_EQ(std::count(paths.begin(), paths.end(), std::string()), 1);  // the file's entry
}

TEST_F(PTPCameraTest, APathOfExactly255CharactersIsCarried) {
  PtpCamera& cam = plug();
  cam.addStorage(cardA());
  // "A:" and 19 levels of "\\" and 12 characters: 249 characters; a file
  // name of 5 characters makes 255, one of 6 makes 256.
  std::string folder;
  for (int level = 0; level < 19; ++level) {
    folder.append(level ? "\\" : "").append("FOLDER").append(1, char('A' + level)).append("XXXXX");
  }
  // The two names differ by one character, putting one path at the limit and the other just past
  // it.
  cam.addFile(cardA().id, folder + "\\A.JPG", FileOf(3));
  cam.addFile(cardA().id, folder + "\\AB.JPG", FileOf(3));
  ASSERT_EQ(open(), 0);
  const std::string fits = "A:\\" + folder + "\\A.JPG";
  // Confirms the arithmetic, so the lookup really tests a path of exactly 255.
  ASSERT_EQ(fits.size(), 255u);
  EXPECT_GE(Find(fits), 0);
  EXPECT_EQ(Find("A:\\" + folder + "\\AB.JPG"), -1);
}

}  // namespace
}  // namespace camlink::test
