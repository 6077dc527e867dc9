// Items in a folder held by descriptor (HeldOwnFolder) are reached through
// that descriptor, not through the folder's path: once held, the folder
// stays the one the calls act in though the way to it is closed to the user
// afterwards. Run as an unprivileged user, whom a closed folder stops.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "CallAsUser.h"
#include "FilesFixture.h"
#include "HeldChild.h"
#include "platform/files/HeldOwnFolder.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

using HeldFolderReachTest = FilesFixture;

TEST_F(HeldFolderReachTest, CallsReachTheHeldFolderThoughTheWayToItCloses) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user takes root";
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  fs::create_directories(root_ / "gate" / "mine");
  ASSERT_EQ(::chown((root_ / "gate" / "mine").c_str(), kUnprivileged, kUnprivileged), 0);
  ASSERT_EQ(::chmod((root_ / "gate" / "mine").c_str(), 0700), 0);
  const SInt32 mine = folderID(root_ / "gate" / "mine");
  testsupport::HeldChild user([&](int say, int wait) {
    if (!becomeUser(kUnprivileged)) return 2;
    HeldOwnFolder held(0, mine);
    if (held.status() != noErr || ::write(say, "held\n", 5) != 5) return 3;
    char go = 0;
    if (::read(wait, &go, 1) < 0) return 4;
    FSSpec spec{};
    spec.vRefNum = kVolumeRefNum;
    spec.parID = held.dirID();
    spec.name[0] = 4;
    std::memcpy(spec.name + 1, "note", 4);
    if (FSpCreate(&spec, FOUR_CHAR_CODE("Orva"), FOUR_CHAR_CODE("TEXT"), 0) != noErr) return 5;
    SInt16 refNum = 0;
    if (FSpOpenDF(&spec, fsWrPerm, &refNum) != noErr) return 6;
    SInt32 count = 5;
    if (FSWrite(refNum, &count, "saved") != noErr || FSClose(refNum) != noErr) return 7;
    FInfo info{};
    if (FSpGetFInfo(&spec, &info) != noErr || info.fdType != FOUR_CHAR_CODE("TEXT")) return 8;
    return 0;
  });
  ASSERT_EQ(user.heard(), "held");
  // Only root may pass through the gate now.
  ASSERT_EQ(::chmod((root_ / "gate").c_str(), 0700), 0);
  EXPECT_EQ(user.release(), 0) << "a call went by the folder's path";
  EXPECT_EQ(readFile("gate/mine/note"), "saved");
}

}  // namespace
}  // namespace platform::files::testing
