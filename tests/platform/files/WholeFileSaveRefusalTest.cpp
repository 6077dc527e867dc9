// What a whole-file save refuses before it writes anything: a symbolic link
// under the file's name (the save never writes through one, nor makes a
// temporary to take its place), and a file the saving person may not write,
// though the folder lets them make, rename and swap files in it.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "FileStatus.h"
#include "FilesFixture.h"
#include "HeldChild.h"
#include "WatchedFsyncs.h"
#include "platform/files/WholeFileSave.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

constexpr OSType kRefusedType = FOUR_CHAR_CODE("TEXT");
constexpr OSType kRefusedCreator = FOUR_CHAR_CODE("Orva");
// Another user, who owns what the tests plant.
constexpr uid_t kOtherOwner = 4332;
// The unprivileged person of the system.
constexpr uid_t kNobody = 65534;

// Every item of `folder` with what it holds: a link's target, a file's
// bytes, owner and mode; a folder is "folder".
std::map<std::string, std::string> itemsOf(const fs::path& folder) {
  std::map<std::string, std::string> items;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (entry.is_symlink()) {
      items[name] = "link to " + fs::read_symlink(entry.path()).string();
      continue;
    }
    if (entry.is_directory()) {
      items[name] = "folder";
      continue;
    }
    const struct stat info = testsupport::statOf(entry.path());
    std::ifstream in(entry.path(), std::ios::binary);
    items[name] = std::string(std::istreambuf_iterator<char>(in), {}) + " (owner " + std::to_string(info.st_uid) +
                  ", mode " + std::to_string(info.st_mode & 07777) + ")";
  }
  return items;
}

class WholeFileSaveRefusalTest : public FilesFixture {
 protected:
  OSErr saveNewBytes(const std::string& name) {
    const std::string bytes = "the new settings";
    return saveWholeFile(specFor(name), {reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()}, kRefusedType,
                         kRefusedCreator);
  }
};

// A link under the name, wherever it leads: the save fails at once, before
// it makes a temporary (no step of it is reached, nothing is flushed), and
// the link and what it leads to stay as they were, byte for byte.
TEST_F(WholeFileSaveRefusalTest, ASaveOverASymbolicLinkFailsBeforeItWritesAnything) {
  const struct {
    const char* what;
    std::string leadsTo;
  } kRows[] = {
      {"a link to a file of the user's", "Mine.pfd"},
      {"a link to another owner's private file", "Theirs.pfd"},
      {"a link to nothing", "Nothing.pfd"},
      {"a link to a folder", "Folder"},
  };
  writeFile("Mine.pfd", "the user's own bytes");
  writeFile("Theirs.pfd", "another owner's bytes");
  ASSERT_EQ(::chown((root_ / "Theirs.pfd").c_str(), kOtherOwner, kOtherOwner), 0);
  ASSERT_EQ(::chmod((root_ / "Theirs.pfd").c_str(), 0600), 0);
  fs::create_directory(root_ / "Folder");
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    fs::create_symlink(row.leadsTo, root_ / "Saved.pfd");
    const std::map<std::string, std::string> before = itemsOf(root_);
    std::vector<SaveStep> reached;
    watchSaveStepsForTests([&](SaveStep step) { reached.push_back(step); });
    std::vector<std::string> flushed;
    OSErr err = noErr;
    {
      WatchedFsyncs watch([&](const std::string& path) {
        flushed.push_back(path);
        return 0;
      });
      err = saveNewBytes("Saved.pfd");
    }
    watchSaveStepsForTests({});
    EXPECT_EQ(err, fnfErr);
    EXPECT_TRUE(reached.empty()) << "a temporary was made";
    EXPECT_TRUE(flushed.empty()) << flushed.front();
    EXPECT_EQ(itemsOf(root_), before);
    EXPECT_TRUE(itemsOf(root_ / "Folder").empty());
    fs::remove(root_ / "Saved.pfd");
  }
}

// The administrator's settings file, which everyone may read and only they
// may write, in a folder everyone may write: a person's save over it fails
// and leaves it as it was, though the folder would let the person swap it.
TEST_F(WholeFileSaveRefusalTest, APersonsSaveOverAFileTheyMayNotWriteFails) {
  if (::geteuid() != 0) GTEST_SKIP() << "saving as another person takes root";
  writeFile("Settings.pfd", "the administrator's settings");
  ASSERT_EQ(::chmod((root_ / "Settings.pfd").c_str(), 0644), 0);
  ASSERT_EQ(::chmod(root_.c_str(), 0777), 0);
  const FSSpec target = specFor("Settings.pfd");
  // Of the type the save gives: a swap leaves no type to write back.
  const FInfo settingsFile{kRefusedType, kRefusedCreator, 0, {0, 0}, 0};
  ASSERT_EQ(FSpSetFInfo(&target, &settingsFile), noErr);
  const std::map<std::string, std::string> before = itemsOf(root_);
  testsupport::HeldChild person([&](int, int) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 2;
    const std::string bytes = "a person's settings";
    const OSErr err =
        saveWholeFile(target, {reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()}, kRefusedType, kRefusedCreator);
    return err == permErr ? 0 : 1;
  });
  EXPECT_EQ(person.release(), 0) << "the person's save did not answer permErr";
  EXPECT_EQ(itemsOf(root_), before);
}

}  // namespace
}  // namespace platform::files::testing
