// Where the preferences are read from and saved to: a place of the user's
// own by the private rule, whatever the folder variables name, and a file
// in it that is no one else's link, FIFO or device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "PreferencesSamples.h"
#include "ScopedEnvironment.h"
#include "dialogs/Preferences.h"
#include "platform/files/FileStepHook.h"

namespace camlink::testing {
namespace {

namespace fs = std::filesystem;

class PreferencesPlaceTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    openCamlinkResources();
    platform::files::setFolderRootForTests({});
    environment_.unset(platform::files::kHomeRootVariable);
    environment_.unset("XDG_CONFIG_HOME");
    environment_.unset("HOME");
  }

  // The folder `folder`, made with its parents, holding a preferences file
  // of sampleRecord().
  void folderWithPreferences(const fs::path& folder) {
    fs::create_directories(folder);
    writeFile(folder / kPrefFileName, encoded(sampleRecord()));
  }

  // The record ReadPref gives.
  static std::string readRecord() {
    PrefRecord record{};
    ReadPref(&record);
    return encoded(record);
  }

  static void saveRecord(OSErr expected) {
    PrefRecord record = sampleRecord();
    record.port = 9;
    EXPECT_EQ(SavePref(&record), expected);
  }

  testsupport::ScopedEnvironment environment_;
};

// A folder variable naming a place through another user's link (to root's
// folders), or through their folder: nothing is read there, nothing saved.
// The same when the link, the user's own when the preferences were read,
// is another user's by the time they are saved.
TEST_F(PreferencesPlaceTest, APlaceReachedThroughAnotherUsersLinkOrFolderIsNotUsed) {
  const fs::path system = root_ / "system";
  for (const char* folder : {"etc", ".config", "Preferences"}) folderWithPreferences(system / folder);
  const fs::path mine = root_ / "mine";
  for (const char* folder : {"etc", ".config", "Preferences"}) folderWithPreferences(mine / folder);
  // Another user's folder, and root's, each holding a link L of that user's.
  fs::create_directory(root_ / "theirs");
  ASSERT_EQ(::chown((root_ / "theirs").c_str(), kOtherOwner, kOtherOwner), 0);
  fs::create_directory(root_ / "shared");
  const struct {
    const char* variable;
    const char* suffix;  // what follows L in the variable's value
  } kVariables[] = {{"XDG_CONFIG_HOME", "/etc"}, {"HOME", ""}, {platform::files::kHomeRootVariable, ""}};
  enum class Way { othersFolder, othersLink, flippedAfterRead };
  for (const auto& variable : kVariables) {
    for (Way way : {Way::othersFolder, Way::othersLink, Way::flippedAfterRead}) {
      SCOPED_TRACE(std::string(variable.variable) + ", way " + std::to_string(int(way)));
      const fs::path link = (way == Way::othersFolder ? root_ / "theirs" : root_ / "shared") / "L";
      fs::remove(link);
      // The link is another user's but when flipped: then first the user's own, to their own folder.
      fs::create_directory_symlink(way == Way::flippedAfterRead ? mine : system, link);
      if (way != Way::flippedAfterRead) {
        ASSERT_EQ(::lchown(link.c_str(), kOtherOwner, kOtherOwner), 0);
      }
      environment_.set(variable.variable, link.string() + variable.suffix);
      const auto systemBefore = itemsBelow(system);
      const auto mineBefore = itemsBelow(mine);
      if (way == Way::flippedAfterRead) {
        EXPECT_EQ(readRecord(), encoded(sampleRecord())) << "the user's own link is not followed";
        fs::remove(link);
        fs::create_directory_symlink(system, link);
        ASSERT_EQ(::lchown(link.c_str(), kOtherOwner, kOtherOwner), 0);
      } else {
        EXPECT_EQ(readRecord(), defaultsBytes());
      }
      saveRecord(permErr);
      EXPECT_EQ(itemsBelow(system), systemBefore);
      EXPECT_EQ(itemsBelow(mine), mineBefore);
      environment_.unset(variable.variable);
    }
  }
}

// The preferences file is read only when it is a regular file at a name
// that is no other user's link: not through another user's folder or link
// to root's private file, and never opened when it is a FIFO or a device
// (a FIFO's open could wait for as long as another user wished).
TEST_F(PreferencesPlaceTest, OnlyARegularFileAtANameOfTheUsersIsRead) {
  const fs::path secret = root_ / "secret";
  writeFile(secret, encoded(sampleRecord()));
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const std::function<fs::path()> places[] = {
      [&] {  // another user's folder with a link to root's file
        const fs::path folder = root_ / "theirs";
        fs::create_directory(folder);
        fs::create_symlink(secret, folder / kPrefFileName);
        EXPECT_EQ(::chown(folder.c_str(), kOtherOwner, kOtherOwner), 0);
        return folder;
      },
      [&] {  // the user's own folder with another user's link to root's file
        const fs::path folder = root_ / "own-with-their-link";
        fs::create_directory(folder);
        fs::create_symlink(secret, folder / kPrefFileName);
        EXPECT_EQ(::lchown((folder / kPrefFileName).c_str(), kOtherOwner, kOtherOwner), 0);
        return folder;
      },
      [&] {  // a FIFO
        const fs::path folder = root_ / "own-with-fifo";
        fs::create_directory(folder);
        EXPECT_EQ(::mkfifo((folder / kPrefFileName).c_str(), 0600), 0);
        return folder;
      },
      [&] {  // the user's own link to a device that reads as a whole record of zeros
        const fs::path folder = root_ / "own-with-device";
        fs::create_directory(folder);
        fs::create_symlink("/dev/zero", folder / kPrefFileName);
        return folder;
      },
  };
  std::vector<std::string> opened;
  platform::files::setFileStepHookForTests([&](platform::files::FileStep step, const std::string& path) {
    if (step == platform::files::FileStep::openForReading) opened.push_back(path);
  });
  for (const auto& place : places) {
    const fs::path folder = place();
    SCOPED_TRACE(folder.filename().string());
    environment_.set("XDG_CONFIG_HOME", folder.string());
    EXPECT_EQ(readRecord(), defaultsBytes());
    EXPECT_TRUE(opened.empty()) << opened.front();
    opened.clear();
  }
  platform::files::setFileStepHookForTests({});
}

// The user's own link to a folder of their own is followed, for the folder
// as for the file, both ways.
TEST_F(PreferencesPlaceTest, TheUsersOwnLinksAreFollowed) {
  const fs::path dotfiles = root_ / "dotfiles";
  folderWithPreferences(dotfiles / "config");
  fs::rename(dotfiles / "config" / kPrefFileName, dotfiles / "saved");
  fs::create_symlink(dotfiles / "saved", dotfiles / "config" / kPrefFileName);
  fs::create_directory_symlink(dotfiles / "config", root_ / "config");
  environment_.set("XDG_CONFIG_HOME", (root_ / "config").string());
  EXPECT_EQ(readRecord(), encoded(sampleRecord()));
  // The save replaces no link (WholeFileSave.h): it refuses one at the name.
  fs::remove(dotfiles / "config" / kPrefFileName);
  PrefRecord record = sampleRecord();
  record.port = 9;
  ASSERT_EQ(SavePref(&record), noErr);
  EXPECT_EQ(readFile(dotfiles / "config" / kPrefFileName), encoded(record));
}

}  // namespace
}  // namespace camlink::testing
