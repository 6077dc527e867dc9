// A folder listed by index (item 1, 2, 3, ...) while it changes: the
// catalogue reads a folder once per listing, and a change made while a
// caller lists it is seen at the next index asked, never hidden behind the
// listing read before.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <functional>
#include <string>

#include "FilesFixture.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

class CatalogListingChangesTest : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    fs::create_directory(root_ / "card");
    for (const char* name : {"b.jpg", "c.jpg", "d.jpg"}) writeFile(fs::path("card") / name, "");
    card_ = folderID(root_ / "card");
    waitUntilTheFolderIsOlderThanTheClock(root_ / "card");
  }

  // A listing read in the instant the folder last changed is not kept, so
  // that one kept is only ever stale by a change made after it: the rows
  // start once the file system's clock has moved on, where a kept listing
  // would hide a change made in the middle of a listing. Waits for the
  // clock to pass a time, not for another thread.
  static void waitUntilTheFolderIsOlderThanTheClock(const fs::path& folder) {
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    const auto nanos = [](const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    const std::int64_t changed = std::max(nanos(info.st_mtim), nanos(info.st_ctim));
    // Two seconds more than the catalogue's margin covers file systems with
    // whole-second times.
    const std::int64_t margin = info.st_mtim.tv_nsec == 0 ? 2'100'000'000 : 10'000'000;
    for (timespec now{}; ::clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 && nanos(now) <= changed + margin;) {
      const timespec pause{0, 2'000'000};
      ::nanosleep(&pause, nullptr);
    }
  }

  // Item `index` of the card: its name, or the status as text.
  std::string item(SInt16 index) {
    Str63 name{};
    CInfoPBRec info{};
    info.hFileInfo.ioNamePtr = name;
    info.hFileInfo.ioDirID = card_;
    info.hFileInfo.ioFDirIndex = index;
    if (OSErr err = PBGetCatInfoSync(&info)) return said(err);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
  }

  SInt32 card_ = 0;
};

TEST_F(CatalogListingChangesTest, AChangeWhileTheFolderIsListedIsSeenAtTheNextIndex) {
  const struct {
    const char* what;
    std::function<void()> change;
    std::string second;  // item 2 once item 1 was read and the card changed
    std::string fourth;
  } kRows[] = {
      {"a file added before the others", [&] { writeFile("card/a.jpg", ""); }, "b.jpg", "d.jpg"},
      {"a file added after the others", [&] { writeFile("card/e.jpg", ""); }, "c.jpg", "e.jpg"},
      {"a file removed", [&] { fs::remove(root_ / "card/c.jpg"); }, "d.jpg", said(fnfErr)},
      {"a file renamed", [&] { fs::rename(root_ / "card/c.jpg", root_ / "card/0.jpg"); }, "b.jpg", said(fnfErr)},
      {"nothing", [] {}, "c.jpg", said(fnfErr)},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(item(1), "b.jpg");
    row.change();
    EXPECT_EQ(item(2), row.second);
    EXPECT_EQ(item(4), row.fourth);
    // The card as it was, for the next row.
    fs::remove_all(root_ / "card");
    fs::create_directory(root_ / "card");
    for (const char* name : {"b.jpg", "c.jpg", "d.jpg"}) writeFile(fs::path("card") / name, "");
    card_ = folderID(root_ / "card");
    waitUntilTheFolderIsOlderThanTheClock(root_ / "card");
  }
}

TEST_F(CatalogListingChangesTest, ListingsOfTwoFoldersInTurnAreEachTheirOwn) {
  // Names the card's listing also holds, at other places.
  fs::create_directory(root_ / "other");
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) writeFile(fs::path("other") / name, "");
  SInt32 other = folderID(root_ / "other");
  waitUntilTheFolderIsOlderThanTheClock(root_ / "other");
  EXPECT_EQ(item(1), "b.jpg");
  std::swap(card_, other);
  EXPECT_EQ(item(2), "b.jpg");
  std::swap(card_, other);
  EXPECT_EQ(item(3), "d.jpg");
}

}  // namespace
}  // namespace platform::files::testing
