// Bundles are found, read and loaded only from folders of the user's or the
// system's alone: a copy of the test bundle in a folder others may write is
// never loaded, and the refusal says which place and why.
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CfTestSupport.h"
#include "HeldChild.h"

namespace {

namespace fs = std::filesystem;
using cftest::makeString;
using cftest::Owned;
using cftest::TempDirectory;

const fs::path kPluginDir = fs::path(CF_TEST_BUNDLES_DIR) / "TestPlugin.bundle";
constexpr const char* kPluginName = "TestPlugin.bundle";
constexpr uid_t kNobody = 65534;

std::string refusal(const fs::path& loaded, const fs::path& atFault, const std::string& fault) {
  return "nothing is loaded from " + loaded.string() + ": " + atFault.string() + " " + fault;
}

class BundleLoadFolderTest : public cftest::CfTest {
 protected:
  // A copy of the test bundle in the folder `name` of the scratch folder, made
  // with `mode`.
  fs::path copyIn(const std::string& name, mode_t mode) {
    const fs::path folder = scratch_.path() / name;
    fs::create_directories(folder);
    fs::copy(kPluginDir, folder / kPluginName, fs::copy_options::recursive);
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
    return folder;
  }

  static CFBundleRef byIdentifier() { return CFBundleGetBundleWithIdentifier(CFSTR(CF_TEST_PLUGIN_IDENTIFIER)); }

  TempDirectory scratch_;
};

// Each search starts afresh: a bundle found once is kept by identifier.
TEST_F(BundleLoadFolderTest, ASearchFolderOthersMayWriteIsRefusedWithTheReason) {
  // A folder of the user's in the system's temporary folder, sticky as /tmp.
  char pattern[] = "/tmp/bundles-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path temporary = pattern;
  fs::copy(kPluginDir, temporary / kPluginName, fs::copy_options::recursive);
  const fs::path temporaryGroup = fs::path(pattern) / "group";
  fs::create_directory(temporaryGroup);
  ASSERT_EQ(::chmod(temporaryGroup.c_str(), 0775), 0);
  fs::copy(kPluginDir, temporaryGroup / kPluginName, fs::copy_options::recursive);
  const fs::path own = copyIn("own", 0755);
  const fs::path group = copyIn("group", 0775);
  const fs::path bundleGroup = copyIn("bundle-group", 0755);
  ASSERT_EQ(::chmod((bundleGroup / kPluginName).c_str(), 0775), 0);
  const std::string writable = "may be written by others than its owner";
  struct Search {
    fs::path folder;
    bool found;
    std::string failure;
  } searches[] = {
      {own, true, ""},
      {group, false, refusal(group, group, writable)},
      {temporary, true, ""},
      {temporaryGroup, false, refusal(temporaryGroup, temporaryGroup, writable)},
      {bundleGroup, false, refusal(bundleGroup / kPluginName, bundleGroup / kPluginName, writable)},
  };
  for (const Search& search : searches) {
    SCOPED_TRACE(search.folder);
    platform::cf::resetBundles();
    platform::cf::setBundleSearchPath({search.folder});
    CFBundleRef bundle = byIdentifier();
    EXPECT_EQ(bundle != nullptr, search.found);
    EXPECT_EQ(platform::cf::bundleSearchFailure(), search.failure);
    if (bundle) {
      EXPECT_TRUE(CFBundleLoadExecutable(bundle)) << platform::cf::bundleLoadError(bundle);
    }
  }
  fs::remove_all(temporary);
}

TEST_F(BundleLoadFolderTest, ABundleItselfIsCreatedOnlyInAFolderHeldToTheRule) {
  const fs::path group = copyIn("group", 0775);
  EXPECT_EQ(CFBundleCreate(nullptr, Owned<CFURLRef>(CFURLCreateWithFileSystemPath(
                                        nullptr, makeString((group / kPluginName).c_str()), kCFURLPOSIXPathStyle, true))),
            nullptr);
}

// The library itself must be the user's or the system's alone, whatever
// folder holds it.
TEST_F(BundleLoadFolderTest, ALibraryOthersMayWriteIsNotLoaded) {
  const fs::path own = copyIn("own", 0755);
  const fs::path library = own / kPluginName / "libcf_test_plugin.so";
  ASSERT_EQ(::chmod(library.c_str(), 0666), 0);
  platform::cf::setBundleSearchPath({own});
  CFBundleRef bundle = byIdentifier();
  ASSERT_NE(bundle, nullptr);
  EXPECT_FALSE(CFBundleLoadExecutable(bundle));
  EXPECT_EQ(platform::cf::bundleLoadError(bundle), refusal(library, library, "may be written by others than its owner"));
  EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("cfTestPluginAnswer")), nullptr);
}

TEST_F(BundleLoadFolderTest, AMainBundleFolderOthersMayWriteIsRefusedAndAMissingOneSaysNothing) {
  const fs::path group = copyIn("group", 0775);
  struct Case {
    fs::path folder;
    std::string failure;
  } cases[] = {
      {group / kPluginName, refusal(group / kPluginName, group, "may be written by others than its owner")},
      {scratch_.path() / "missing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    setenv("PLATFORM_MAIN_BUNDLE", c.folder.c_str(), 1);
    EXPECT_EQ(CFBundleGetMainBundle(), nullptr);
    EXPECT_EQ(platform::cf::mainBundleFailure(), c.failure);
  }
  unsetenv("PLATFORM_MAIN_BUNDLE");
}

// A folder of another user is refused to root, and the same folder is the
// user's own to that user, who loads from it.
TEST_F(BundleLoadFolderTest, AFolderOfAnotherUserIsThatUsersToLoadFrom) {
  const fs::path nobodys = copyIn("nobodys", 0755);
  ASSERT_EQ(::chown(nobodys.c_str(), kNobody, kNobody), 0);
  platform::cf::setBundleSearchPath({nobodys});
  EXPECT_EQ(byIdentifier(), nullptr);
  EXPECT_EQ(platform::cf::bundleSearchFailure(),
            refusal(nobodys, nobodys, "is user 65534's, neither this user's nor the system's"));
  platform::cf::resetBundles();
  testsupport::HeldChild person([&](int, int) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 2;
    platform::cf::setBundleSearchPath({nobodys});
    CFBundleRef bundle = byIdentifier();
    if (bundle == nullptr) return 3;
    using Answer = int (*)();
    auto answer = reinterpret_cast<Answer>(CFBundleGetFunctionPointerForName(bundle, CFSTR("cfTestPluginAnswer")));
    return answer != nullptr && answer() == 42 ? 0 : 4;
  });
  EXPECT_EQ(person.release(), 0) << "the unprivileged user did not load the bundle of its own folder";
}

}  // namespace
