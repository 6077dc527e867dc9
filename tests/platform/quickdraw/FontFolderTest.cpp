// The fonts are loaded as code is: only from a folder no one but its owner,
// the user or the system, may write. A copy of them in a folder others may
// write stops the first text call naming that folder; the same copy in a
// folder of the system's alone draws.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Fonts.h"
#include "QuickDrawFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSystemFonts = "/usr/share/fonts/truetype/dejavu";
// Where the test process put its two copies: a death test's child runs the
// test again from its start and finds them here, in the environment it
// inherited.
constexpr const char* kCopiesVariable = "FONT_FOLDER_TEST_COPIES";

// A copy of the two faces in `folder`, made with `mode`.
void copyFontsInto(const fs::path& folder, fs::perms mode) {
  fs::create_directories(folder);
  for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) fs::copy_file(kSystemFonts / face, folder / face);
  fs::permissions(folder, mode);
}

// The width of one letter, which loads the fonts.
int letterWidth() {
  qdtest::PixelBuffer pixels(8, 8);
  SetPort(platform::quickdraw::newPort(&pixels, nullptr));
  const unsigned char letter[] = {1, 'x'};
  return StringWidth(letter);
}

TEST(FontFolderDeathTest, FontsAreLoadedOnlyFromAFolderOthersMayNotWrite) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const bool made = getenv(kCopiesVariable) == nullptr;
  if (made) {
    const fs::path copies = fs::read_symlink("/proc/self/exe").parent_path() / ("font-copies-" + std::to_string(getpid()));
    copyFontsInto(copies / "own", fs::perms(0755));
    copyFontsInto(copies / "shared", fs::perms(0777));
    setenv(kCopiesVariable, copies.c_str(), 1);
  }
  const fs::path copies = getenv(kCopiesVariable);
  EXPECT_EXIT(
      {
        setenv("CAMLINK_FONT_DIR", (copies / "own").c_str(), 1);
        // Without the test process's exit handlers, as a child ends.
        std::_Exit(letterWidth() > 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_DEATH(
      {
        setenv("CAMLINK_FONT_DIR", (copies / "shared").c_str(), 1);
        letterWidth();
      },
      "nothing is loaded from " + (copies / "shared").string() + ": " + (copies / "shared").string() +
          " may be written by others than its owner");
  if (made) {
    unsetenv(kCopiesVariable);
    fs::remove_all(copies);
  }
}

}  // namespace
