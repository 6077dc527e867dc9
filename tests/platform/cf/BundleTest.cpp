// Bundles: creation from a directory, Info files, loading, symbol lookup
// limited to the bundle's own library, lookup by identifier, the main bundle.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CfTestSupport.h"

namespace {

using cftest::makeString;
using cftest::Owned;
using cftest::TempDirectory;
using cftest::writeFile;

// Built test bundles, placed by the build at CF_TEST_BUNDLES_DIR.
const std::filesystem::path kBundlesDir = CF_TEST_BUNDLES_DIR;
const std::filesystem::path kPluginDir = kBundlesDir / "TestPlugin.bundle";

// A directory URL (isDirectory true) for the given POSIX path.
Owned<CFURLRef> urlFor(const std::filesystem::path& path) {
  return Owned<CFURLRef>(CFURLCreateWithFileSystemPath(nullptr, makeString(path.c_str()), kCFURLPOSIXPathStyle, true));
}

Owned<CFBundleRef> createBundle(const std::filesystem::path& path) {
  return Owned<CFBundleRef>(CFBundleCreate(nullptr, urlFor(path)));
}

std::string pathOf(CFURLRef url) {
  char buffer[1024] = {};
  return CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(buffer), sizeof buffer) ? buffer
                                                                                                      : "<none>";
}

class BundleTest : public cftest::CfTest {};

TEST_F(BundleTest, LoadsTheBundleLibraryAndFindsItsFunctions) {
  Owned<CFBundleRef> bundle = createBundle(kPluginDir);
  ASSERT_NE(bundle.get(), nullptr);
  EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
  ASSERT_TRUE(CFBundleLoadExecutable(bundle)) << platform::cf::bundleLoadError(bundle);
  EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));
  // Loading an already loaded bundle succeeds again.
  EXPECT_TRUE(CFBundleLoadExecutable(bundle));

  using Answer = int (*)();
  auto answer = reinterpret_cast<Answer>(CFBundleGetFunctionPointerForName(bundle, CFSTR("cfTestPluginAnswer")));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  auto* data = static_cast<int*>(CFBundleGetDataPointerForName(bundle, CFSTR("cfTestPluginData")));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(*data, 7);
  EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("noSuchFunction")), nullptr);
  // A successful load leaves no error, and lookup of an unknown name does not set one.
  EXPECT_TRUE(platform::cf::bundleLoadError(bundle).empty());

  CFBundleUnloadExecutable(bundle);
  EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
}

// The bundle's own function reaches its dependency and returns 99. A symbol defined only in the
// dependency is still not found through the bundle, by function or by data lookup.
TEST_F(BundleTest, SymbolOnlyInADependencyIsNotFound) {
  Owned<CFBundleRef> bundle = createBundle(kPluginDir);
  using Ask = int (*)();
  auto ask = reinterpret_cast<Ask>(CFBundleGetFunctionPointerForName(bundle, CFSTR("cfTestPluginAskDependency")));
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask(), 99);  // the dependency is loaded and reachable from the bundle
  EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("cfTestDependencyOnly")), nullptr);
  EXPECT_EQ(CFBundleGetDataPointerForName(bundle, CFSTR("cfTestDependencyOnly")), nullptr);
}

TEST_F(BundleTest, LookupByNameLoadsTheLibraryWhenNeeded) {
  Owned<CFBundleRef> bundle = createBundle(kPluginDir);
  // Lookup on a bundle not yet loaded loads its library first.
  EXPECT_NE(CFBundleGetFunctionPointerForName(bundle, CFSTR("cfTestPluginAnswer")), nullptr);
  EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));
}

TEST_F(BundleTest, FunctionTableIsFilledByNameWithGapsForUnknownNames) {
  Owned<CFBundleRef> bundle = createBundle(kPluginDir);
  const void* names[] = {CFSTR("cfTestPluginAnswer"), CFSTR("wrapGetFileSize"), CFSTR("cfTestDependencyOnly"),
                         CFSTR("cfTestPluginAskDependency")};
  Owned<CFArrayRef> array(CFArrayCreate(nullptr, names, 4, &kCFTypeArrayCallBacks));
  // Every slot starts at the table's own address, so a slot that shows null was written null by
  // the call.
  void* table[4] = {&table, &table, &table, &table};
  CFBundleGetFunctionPointersForNames(bundle, array, table);
  EXPECT_EQ(table[0], CFBundleGetFunctionPointerForName(bundle, CFSTR("cfTestPluginAnswer")));
  EXPECT_NE(table[0], nullptr);
  // Slot 1 names a function the library does not define, and slot 2 one defined only in the
  // dependency: both come back null.
  EXPECT_EQ(table[1], nullptr);
  EXPECT_EQ(table[2], nullptr);
  EXPECT_NE(table[3], nullptr);
}

TEST_F(BundleTest, OneDirectoryGivesOneBundle) {
  Owned<CFBundleRef> first = createBundle(kPluginDir);
  Owned<CFBundleRef> second = createBundle(kPluginDir / "Resources" / "..");
  // Paths are canonicalised before bundles are looked up, so "Resources/.." names the same
  // directory and yields the same object.
  EXPECT_EQ(first.get(), second.get());
}

TEST_F(BundleTest, BundleKnowsItsIdentifierAndDirectories) {
  Owned<CFBundleRef> bundle = createBundle(kPluginDir);
  EXPECT_TRUE(CFEqual(CFBundleGetIdentifier(bundle), CFSTR(CF_TEST_PLUGIN_IDENTIFIER)));
  // Bundle and Resources URLs are compared with the canonical path, so any symlink in the build
  // path is resolved.
  const std::filesystem::path canonical = std::filesystem::canonical(kPluginDir);
  EXPECT_EQ(pathOf(Owned<CFURLRef>(CFBundleCopyBundleURL(bundle))), canonical.string());
  EXPECT_EQ(pathOf(Owned<CFURLRef>(CFBundleCopyResourcesDirectoryURL(bundle))), (canonical / "Resources").string());
  EXPECT_EQ(platform::cf::bundleResourcesDirectory(bundle), canonical / "Resources");
  EXPECT_TRUE(platform::cf::bundleResourcesDirectory(nullptr).empty());
}

TEST_F(BundleTest, CreatedBundleIsFoundByIdentifierAfterItsCreatorLetsGo) {
  // An empty search path means only bundles already created can be found by identifier.
  platform::cf::setBundleSearchPath({});
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR(CF_TEST_PLUGIN_IDENTIFIER)), nullptr);
  CFBundleRef created = CFBundleCreate(nullptr, urlFor(kPluginDir));
  CFRelease(created);
  // The released bundle is still registered and is returned by identifier as the same object.
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR(CF_TEST_PLUGIN_IDENTIFIER)), created);
}

TEST_F(BundleTest, BundleInTheSearchPathIsFoundByIdentifier) {
  TempDirectory empty;
  // The empty folder and the nonexistent one are passed over, and the search goes on to the
  // bundles folder.
  platform::cf::setBundleSearchPath({empty.path(), "/nonexistent/dir", kBundlesDir});
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(CFSTR(CF_TEST_PLUGIN_IDENTIFIER));
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(platform::cf::bundleDirectory(bundle), std::filesystem::canonical(kPluginDir));
  // A second lookup returns the same object instead of a new bundle.
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR(CF_TEST_PLUGIN_IDENTIFIER)), bundle);
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("org.camlink.tests.absent")), nullptr);
}

TEST_F(BundleTest, SearchPathComesFromTheEnvironmentUntilSet) {
  TempDirectory empty;
  // A colon-separated path with an empty entry between the two folders. The bundle is found in the
  // second folder.
  const std::string value = empty.path().string() + "::" + kBundlesDir.string();
  setenv("PLATFORM_BUNDLE_PATH", value.c_str(), 1);
  EXPECT_NE(CFBundleGetBundleWithIdentifier(CFSTR(CF_TEST_PLUGIN_IDENTIFIER)), nullptr);
  unsetenv("PLATFORM_BUNDLE_PATH");
}

// A place of the search path that could not be read may hold the bundle:
// the search that found nothing says which place and why. A folder that is
// not there, a malformed Info and a search that found its bundle say nothing.
TEST_F(BundleTest, ASearchThatCouldNotReadAPlaceSaysWhich) {
  // A folder made unreadable to the search: "loop" is a directory symlink to itself, and
  // Looping.bundle's Info is a symlink to itself.
  TempDirectory unreadable;
  const std::filesystem::path loop = unreadable.path() / "loop";
  std::filesystem::create_directory_symlink(loop, loop);
  const std::filesystem::path info = unreadable.path() / "Looping.bundle" / "Info";
  std::filesystem::create_directory(info.parent_path());
  std::filesystem::create_symlink(info, info);
  TempDirectory malformed;
  std::filesystem::create_directory(malformed.path() / "Bad.bundle");
  writeFile(malformed.path() / "Bad.bundle" / "Info", "no equals sign\n");
  struct Search {
    std::vector<std::filesystem::path> path;
    CFStringRef identifier;
    bool found;
    std::string failure;
  } searches[] = {
      {{"/nonexistent/dir", loop, unreadable.path()},
       CFSTR("org.camlink.tests.absent"),
       false,
       "nothing is loaded from " + loop.string() + ": " + loop.string() +
           " is a link to a place refused, or one of too many links"},
      {{"/nonexistent/dir", unreadable.path()},
       CFSTR("org.camlink.tests.absent"),
       false,
       "nothing is loaded from " + info.string() + ": it is a link of another user, or one of too many links"},
      {{"/nonexistent/dir", malformed.path(), kBundlesDir}, CFSTR("org.camlink.tests.absent"), false, ""},
      {{loop, unreadable.path(), kBundlesDir}, CFSTR(CF_TEST_PLUGIN_IDENTIFIER), true, ""},
  };
  // A search that found nothing reports the place it could not read. A missing folder, a malformed
  // Info and a successful search report an empty failure, even when the path holds the looping
  // link before the bundle.
  for (const Search& search : searches) {
    SCOPED_TRACE(search.failure);
    platform::cf::setBundleSearchPath(search.path);
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(search.identifier) != nullptr, search.found);
    EXPECT_EQ(platform::cf::bundleSearchFailure(), search.failure);
  }
}

TEST_F(BundleTest, MissingDirectoryGivesNoBundle) {
  TempDirectory temp;
  // A missing directory, a plain file and a null URL each give no bundle.
  EXPECT_EQ(createBundle(temp.path() / "Missing.bundle").get(), nullptr);
  writeFile(temp.path() / "file.bundle", "not a directory");
  EXPECT_EQ(createBundle(temp.path() / "file.bundle").get(), nullptr);
  EXPECT_EQ(CFBundleCreate(nullptr, nullptr), nullptr);
}

TEST_F(BundleTest, MissingExecutableFailsToLoadWithAReason) {
  TempDirectory temp;
  const std::filesystem::path named = temp.path() / "Named.bundle";
  const std::filesystem::path unnamed = temp.path() / "Unnamed.bundle";
  std::filesystem::create_directory(named);
  std::filesystem::create_directory(unnamed);
  // Named names a library that is not there, and Unnamed has no Info at all. Both are created but
  // fail to load, each with a non-empty reason, and lookup through them finds nothing.
  writeFile(named / "Info", "identifier = org.camlink.tests.named\nexecutable = libabsent.so\n");

  for (const std::filesystem::path& directory : {named, unnamed}) {
    SCOPED_TRACE(directory);
    Owned<CFBundleRef> bundle = createBundle(directory);
    ASSERT_NE(bundle.get(), nullptr);
    EXPECT_FALSE(CFBundleLoadExecutable(bundle));
    EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
    EXPECT_FALSE(platform::cf::bundleLoadError(bundle).empty());
    EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("cfTestPluginAnswer")), nullptr);
  }
  // A bundle without Info has no identifier.
  EXPECT_EQ(CFBundleGetIdentifier(createBundle(unnamed)), nullptr);
}

TEST_F(BundleTest, InfoFileIsReadLeniently) {
  TempDirectory temp;
  const std::filesystem::path directory = temp.path() / "Lenient.bundle";
  std::filesystem::create_directory(directory);
  // Comment lines, blank lines, CRLF endings, spaces around key and value, a key with no spaces,
  // and a last line with no newline are all accepted. The identifier is trimmed.
  writeFile(directory / "Info",
            "# comment\r\n\n   identifier   =  org.camlink.tests.lenient \r\n"
            "version = 1.0\n"
            "executable=libx.so");
  Owned<CFBundleRef> bundle = createBundle(directory);
  ASSERT_NE(bundle.get(), nullptr);
  EXPECT_TRUE(CFEqual(CFBundleGetIdentifier(bundle), CFSTR("org.camlink.tests.lenient")));
}

TEST_F(BundleTest, MalformedInfoFileGivesNoBundle) {
  // Each Info is refused whole: a line without '=', an empty value, a repeated key, an executable
  // that is not a plain file name, a control character, bytes that are not UTF-8, or a file over
  // 64 KiB.
  const std::string cases[] = {
      "identifier org.camlink.tests.bad\n",  // no '='
      "identifier =\n",                      // empty value
      "identifier = a\nidentifier = b\n",    // repeated key
      "executable = ../outside.so\n",        // not a plain file name
      "executable = sub/dir.so\n",
      "executable = ..\n",
      std::string("identifier = a\x01z\n"),                                      // control character
      "identifier = caf\xE9\n",                                                  // not UTF-8
      std::string("identifier = x\n# ").append(64 * 1024, 'p').append(1, '\n'),  // too large
  };
  TempDirectory temp;
  int n = 0;
  for (const std::string& info : cases) {
    SCOPED_TRACE(info.substr(0, 40));
    // Numbered folders keep the cases apart, since one directory gives one bundle.
    const std::filesystem::path directory = temp.path() / (std::to_string(n++) + ".bundle");
    std::filesystem::create_directory(directory);
    writeFile(directory / "Info", info);
    EXPECT_EQ(createBundle(directory).get(), nullptr);
  }
}

TEST_F(BundleTest, MainBundleIsTheExecutableDirectoryUnlessSet) {
  // On Linux, /proc/self/exe links to the running test program, and by default the main bundle is
  // its canonical folder.
  const std::filesystem::path executableDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(platform::cf::bundleDirectory(CFBundleGetMainBundle()), std::filesystem::canonical(executableDir));

  TempDirectory host;
  // PLATFORM_MAIN_BUNDLE overrides the default while set.
  setenv("PLATFORM_MAIN_BUNDLE", host.path().c_str(), 1);
  EXPECT_EQ(platform::cf::bundleDirectory(CFBundleGetMainBundle()), std::filesystem::canonical(host.path()));
  unsetenv("PLATFORM_MAIN_BUNDLE");

  // A directory set here makes the main bundle the same object CFBundleCreate returns for that
  // directory.
  platform::cf::setMainBundleDirectory(kPluginDir);
  EXPECT_EQ(CFBundleGetMainBundle(), createBundle(kPluginDir).get());
}

}  // namespace
