// A folder of more items than the catalogue's 16-bit index can name: the
// open dialog lists the first 32,767 by name and ends (an index that wrapped
// round would name the folder itself, for ever), reading the folder once,
// and gives way at once when input is asked for again (a run told to stop).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Navigation.h"
#include "ScriptedUser.h"
#include "platform/PascalString.h"
#include "platform/PlatformTesting.h"
#include "platform/events/Input.h"

namespace {

constexpr int kFiles = 33'000;
constexpr std::size_t kLastIndex = 32'767;

std::string fileName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "f%05d", number);
  return name;
}

// What the object filter saw, and when it asks for input again.
struct Seen {
  std::vector<std::string> names;
  std::size_t askAgainAt = 0;  // 0: only when the listing runs past every file
};

Boolean recordingFilter(AEDesc* item, void*, void* callBackUD, NavFilterModes) {
  auto* seen = static_cast<Seen*>(callBackUD);
  FSSpec spec{};
  AEGetDescData(item, &spec, sizeof spec);
  seen->names.push_back(platform::pascalToString(spec.name));
  // A listing that never ends is made to, so that the row fails instead.
  const std::size_t stopAt = seen->askAgainAt != 0 ? seen->askAgainAt : std::size_t(kFiles) + 1;
  if (seen->names.size() == stopAt) platform::events::askForInputAgain();
  return true;
}

class LargeFolderDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/nav-large-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    for (int number = 0; number < kFiles; ++number) {
      const int fd = ::open((folder_ / fileName(number)).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      ASSERT_GE(fd, 0);
      ::close(fd);
    }
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

  void TearDown() override { platform::resetForTests(); }

  // Opens the dialog on the folder, the person pressing Escape once it
  // asks for input; what the filter saw.
  static Seen listedByTheOpenDialog(std::size_t askAgainAt) {
    Str255 partial;
    std::string text;
    for (const auto& part : folder_.relative_path()) text.append(1, ':').append(part.string());
    platform::setPascal(partial, text);
    FSSpec spec{};
    EXPECT_EQ(FSMakeFSSpec(0, fsRtDirID, partial, &spec), noErr);
    AEDesc location{typeNull, nullptr};
    AECreateDesc(typeFSS, &spec, sizeof spec, &location);
    NavDialogOptions options{};
    NavGetDefaultDialogOptions(&options);
    Seen seen;
    seen.askAgainAt = askAgainAt;
    testsupport::ScriptedUser user;
    user.pressEscape();
    NavReplyRecord reply{};
    EXPECT_EQ(NavGetFile(&location, &reply, &options, nullptr, nullptr, recordingFilter, nullptr, &seen),
              userCanceledErr);
    EXPECT_TRUE(user.finished());
    AEDisposeDesc(&location);
    return seen;
  }

  static inline std::filesystem::path folder_;
};

TEST_F(LargeFolderDialogTest, ListsTheFirstItemsTheIndexNamesAndEnds) {
  const Seen seen = listedByTheOpenDialog(0);
  ASSERT_EQ(seen.names.size(), kLastIndex);
  for (std::size_t at = 0; at < seen.names.size(); ++at) {
    ASSERT_EQ(seen.names[at], fileName(int(at))) << "item " << at + 1;
  }
}

TEST_F(LargeFolderDialogTest, AListingGivesWayWhenInputIsAskedForAgain) {
  const Seen seen = listedByTheOpenDialog(10);
  EXPECT_EQ(seen.names.size(), 10u);
}

}  // namespace
