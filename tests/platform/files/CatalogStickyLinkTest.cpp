// The catalogue reaches folders by the road's rule, as the calls that open
// files do: in a sticky folder everyone may write in (as /tmp), another
// user's link (not the folder owner's) to a folder only the user may read
// lists nothing, names nothing in it and is not itself shown, while the
// user's own link there lists the folder. Each row runs as root and as an
// unprivileged user.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CallAsUser.h"
#include "FilesFixture.h"
#include "platform/files/FolderRegistry.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

class CatalogStickyLinkTest : public FilesFixture, public ::testing::WithParamInterface<uid_t> {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "planting another user's files takes root";
    ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
    fs::create_directory(root_ / "private");
    writeFile("private/secret.txt", "the user's own bytes");
    writeFile("private/plans.txt", "more of them");
    for (const char* name : {"private", "private/secret.txt", "private/plans.txt"}) {
      ASSERT_EQ(::chown((root_ / name).c_str(), GetParam(), GetParam()), 0);
    }
    ASSERT_EQ(::chmod((root_ / "private").c_str(), 0700), 0);
    fs::create_directory(root_ / "shared");
    ASSERT_EQ(::chmod((root_ / "shared").c_str(), 01777), 0);
    plantLink("theirs", kUnprivileged == GetParam() ? kOtherUser : kUnprivileged);
    plantLink("mine", GetParam());
    shared_ = folderID(root_ / "shared");
  }

  void plantLink(const std::string& name, uid_t owner) {
    fs::create_symlink(root_ / "private", root_ / "shared" / name);
    ASSERT_EQ(::lchown((root_ / "shared" / name).c_str(), owner, owner), 0);
  }

  // The folder ID of the link's path, as a folder reached through it would
  // be named.
  SInt32 throughLink(const std::string& name) {
    return FolderRegistry::instance().idFor((root_ / "shared" / name).string());
  }

  SInt32 shared_ = 0;
};

// The items of a folder by index, then the status that ended the listing;
// the status of a folder that is not looked at.
std::string listed(SInt32 folder) {
  Str63 own{};
  CInfoPBRec itself{};
  itself.dirInfo.ioNamePtr = own;
  itself.dirInfo.ioDrDirID = folder;
  itself.dirInfo.ioFDirIndex = -1;
  if (OSErr err = PBGetCatInfoSync(&itself)) return said(err);
  std::string names;
  for (SInt16 index = 1; index < 100; ++index) {
    Str63 name{};
    CInfoPBRec info{};
    info.hFileInfo.ioNamePtr = name;
    info.hFileInfo.ioDirID = folder;
    info.hFileInfo.ioFDirIndex = index;
    const OSErr err = PBGetCatInfoSync(&info);
    if (err == permErr) {
      names += "(refused) ";
      continue;
    }
    if (err != noErr) return names + said(err);
    names.append(reinterpret_cast<const char*>(name + 1), name[0]).append(" ");
  }
  return names + "(no end)";
}

std::string byName(SInt32 folder, const std::string& text) {
  PStr name(text);
  CInfoPBRec info{};
  info.hFileInfo.ioNamePtr = name;
  info.hFileInfo.ioDirID = folder;
  return said(PBGetCatInfoSync(&info));
}

std::string specMade(SInt32 folder, const std::string& text) {
  FSSpec spec{};
  return said(FSMakeFSSpec(0, folder, PStr(text), &spec));
}

std::string refMade(SInt32 folder, const std::string& text) {
  FSSpec spec{};
  const OSErr made = FSMakeFSSpec(0, folder, PStr(text), &spec);
  if (made != noErr) return said(made);
  FSRef ref{};
  return said(FSpMakeFSRef(&spec, &ref));
}

TEST_P(CatalogStickyLinkTest, AnotherUsersLinkToAFolderListsNothing) {
  const SInt32 theirs = throughLink("theirs");
  const SInt32 mine = throughLink("mine");
  const struct {
    const char* what;
    std::function<std::string()> call;
    std::string answer;
  } kRows[] = {
      {"the folder through their link, listed", [&] { return listed(theirs); }, said(permErr)},
      {"the folder through their link, looked at", [&] { return byName(theirs, ""); }, said(permErr)},
      {"a file through their link, looked at", [&] { return byName(theirs, "secret.txt"); }, said(permErr)},
      {"their link by name", [&] { return byName(shared_, "theirs"); }, said(permErr)},
      {"a spec through their link", [&] { return specMade(shared_, ":theirs:secret.txt"); }, said(permErr)},
      {"a reference to their link", [&] { return refMade(shared_, "theirs"); }, said(permErr)},
      {"a spec past a missing folder through their link", [&] { return specMade(shared_, ":theirs:gone:x.txt"); },
       said(permErr)},
      {"the shared folder listed", [&] { return listed(shared_); }, "mine (refused) " + said(fnfErr)},
      {"the folder through my link, listed", [&] { return listed(mine); }, "plans.txt secret.txt " + said(fnfErr)},
      {"a file through my link, looked at", [&] { return byName(mine, "secret.txt"); }, said(noErr)},
      {"a reference to my link", [&] { return refMade(shared_, "mine"); }, said(noErr)},
      {"a spec past a missing folder through my link", [&] { return specMade(shared_, ":mine:gone:x.txt"); },
       said(dirNFErr)},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(answerAs(GetParam(), row.call), row.answer);
  }
}

INSTANTIATE_TEST_SUITE_P(Users, CatalogStickyLinkTest, ::testing::Values(uid_t(0), kUnprivileged),
                         [](const auto& info) { return info.param == 0 ? "Root" : "Nobody"; });

}  // namespace
}  // namespace platform::files::testing
