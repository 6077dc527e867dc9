// The main of every test binary: GoogleTest and GoogleMock, with the check
// that no test leaves tasks, devices, open files or queued events behind, and
// the guard that fails a test whose code waits for input nobody gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LeftoverCheck.h"
#include "UnscriptedWaits.h"
#include "platform/files/FolderRoot.h"

namespace {

// CTest runs the shards of several test binaries at once: each process gets
// its own home root, so one shard's temporary and preference files are never
// another's (an image parked under "Img<handle>" by one shard was otherwise
// deleted by another parking the same handle).
class PrivateHomeRoot {
 public:
  PrivateHomeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "camlink-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    ::setenv(platform::files::kHomeRootVariable, path_.c_str(), 1);
  }
  ~PrivateHomeRoot() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PrivateHomeRoot(const PrivateHomeRoot&) = delete;
  PrivateHomeRoot& operator=(const PrivateHomeRoot&) = delete;

 private:
  std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
  PrivateHomeRoot homeRoot;
  ::testing::InitGoogleMock(&argc, argv);
  // Appended after the result printer: end-of-test events reach listeners in
  // reverse order, so the check's failures are in before the test's result
  // is printed.
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  listeners.Append(new testsupport::LeftoverCheck);
  // Taken back before main returns: the guard must be gone before the
  // platform's state is.
  testsupport::UnscriptedWaits unscripted;
  listeners.Append(&unscripted);
  const int result = RUN_ALL_TESTS();
  listeners.Release(&unscripted);
  return result;
}
