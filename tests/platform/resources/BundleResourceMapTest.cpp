// A bundle's resource map: <Name>.bundle/Resources/<Name>.rsrc.
#include <sys/stat.h>

#include "CoreFoundation/CFString.h"
#include "CoreFoundation/CFURL.h"
#include "ResourceTestSupport.h"
#include "platform/BundlePaths.h"

namespace {

using namespace resources_test;

class BundleResourceMapTest : public ResourceManagerTest {
 protected:
  // A bundle directory `name` whose Resources folder holds the given files.
  CFBundleRef makeBundle(const std::string& name, const std::vector<std::string>& resourceFiles) {
    std::filesystem::path resources = directory_ / name / "Resources";
    std::filesystem::create_directories(resources);
    for (const std::string& file : resourceFiles) {
      writeResourceFile(name + "/Resources/" + file, {{FOUR_CHAR_CODE("TEST"), 1, "", bytesOf(file)}});
    }
    CFStringRef path = CFStringCreateWithCString(nullptr, (directory_ / name).c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, true);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFRelease(url);
    CFRelease(path);
    EXPECT_NE(bundle, nullptr);
    bundles_.push_back(bundle);
    return bundle;
  }

  std::vector<CFBundleRef> bundles_;

 public:
  ~BundleResourceMapTest() override {
    for (CFBundleRef b : bundles_) CFRelease(b);
  }
};

TEST_F(BundleResourceMapTest, OpensTheFileNamedAfterTheBundle) {
  CFBundleRef bundle = makeBundle("camlink.bundle", {"other.rsrc", "camlink.rsrc"});
  SInt16 refNum = CFBundleOpenBundleResourceMap(bundle);
  ASSERT_GT(refNum, 0);
  EXPECT_EQ(CurResFile(), refNum);
  EXPECT_EQ(contents(Get1Resource(FOUR_CHAR_CODE("TEST"), 1)), "camlink.rsrc");
  CFBundleCloseBundleResourceMap(bundle, refNum);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(CurResFile(), platform::resources::kSystemFileRefNum);
}

TEST_F(BundleResourceMapTest, BundleWithoutItsResourceFileGivesZero) {
  CFBundleRef bundle = makeBundle("plugin.bundle", {"camlink.rsrc"});
  EXPECT_EQ(CFBundleOpenBundleResourceMap(bundle), 0);
  EXPECT_EQ(ResError(), fnfErr);
  EXPECT_EQ(CFBundleOpenBundleResourceMap(nullptr), 0);
  EXPECT_EQ(ResError(), fnfErr);
  EXPECT_EQ(CurResFile(), platform::resources::kSystemFileRefNum);
}

// The map is opened and closed around every call of a library: it is read
// once, then kept, and each opening is still a file of its own on the chain.
TEST_F(BundleResourceMapTest, OpeningTheMapAgainDoesNotReadTheFileAgain) {
  CFBundleRef bundle = makeBundle("camlink.bundle", {"camlink.rsrc"});
  for (int opening = 0; opening < 3; ++opening) {
    SInt16 refNum = CFBundleOpenBundleResourceMap(bundle);
    ASSERT_GT(refNum, 0);
    EXPECT_EQ(CurResFile(), refNum);
    EXPECT_EQ(contents(Get1Resource(FOUR_CHAR_CODE("TEST"), 1)), "camlink.rsrc");
    CFBundleCloseBundleResourceMap(bundle, refNum);
    EXPECT_EQ(CurResFile(), platform::resources::kSystemFileRefNum);
  }
  EXPECT_EQ(platform::resources::keptResourceFileReads(), 1u);
}

// What a caller writes into a resource's handle goes with the handle: the
// next opening gives the file's bytes.
TEST_F(BundleResourceMapTest, AHandleChangedInMemoryIsNotSeenByTheNextOpening) {
  CFBundleRef bundle = makeBundle("camlink.bundle", {"camlink.rsrc"});
  SInt16 refNum = CFBundleOpenBundleResourceMap(bundle);
  ASSERT_GT(refNum, 0);
  Handle h = Get1Resource(FOUR_CHAR_CODE("TEST"), 1);
  ASSERT_NE(h, nullptr);
  (*h)[0] = 'X';
  CFBundleCloseBundleResourceMap(bundle, refNum);
  refNum = CFBundleOpenBundleResourceMap(bundle);
  ASSERT_GT(refNum, 0);
  EXPECT_EQ(contents(Get1Resource(FOUR_CHAR_CODE("TEST"), 1)), "camlink.rsrc");
  CFBundleCloseBundleResourceMap(bundle, refNum);
}

// A resource file rewritten on disk (an edited resource, a file put in its
// place, a file removed) is what the next opening sees.
TEST_F(BundleResourceMapTest, TheNextOpeningSeesTheFileAsItIsOnDiskNow) {
  CFBundleRef bundle = makeBundle("camlink.bundle", {"camlink.rsrc"});
  const std::string file = "camlink.bundle/Resources/camlink.rsrc";
  struct Step {
    const char* what;
    const char* text;  // the TEST 1 resource written before the opening; null: the file removed
  };
  const Step steps[] = {{"as made", nullptr}, {"edited", "edited"}, {"a longer edit", "edited again, longer"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.text) writeResourceFile(file, {{FOUR_CHAR_CODE("TEST"), 1, "", bytesOf(step.text)}});
    SInt16 refNum = CFBundleOpenBundleResourceMap(bundle);
    ASSERT_GT(refNum, 0);
    EXPECT_EQ(contents(Get1Resource(FOUR_CHAR_CODE("TEST"), 1)), step.text ? step.text : "camlink.rsrc");
    CFBundleCloseBundleResourceMap(bundle, refNum);
  }
  std::filesystem::remove(directory_ / file);
  EXPECT_EQ(CFBundleOpenBundleResourceMap(bundle), 0);
  EXPECT_EQ(ResError(), fnfErr);
}

// The map is part of what a bundle loads: a Resources folder or a map others
// may write gives none.
TEST_F(BundleResourceMapTest, AMapOthersMayWriteIsNotOpened) {
  struct Case {
    const char* bundle;
    const char* madeWritable;  // in the bundle, writable by everyone; null for nothing
    OSErr err;
  } cases[] = {
      {"kept.bundle", nullptr, noErr},
      {"folder.bundle", "Resources", permErr},
      {"map.bundle", "Resources/map.rsrc", permErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    CFBundleRef bundle = makeBundle(c.bundle, {std::filesystem::path(c.bundle).stem().string() + ".rsrc"});
    if (c.madeWritable) {
      ASSERT_EQ(::chmod((directory_ / c.bundle / c.madeWritable).c_str(), 0777), 0);
    }
    SInt16 refNum = CFBundleOpenBundleResourceMap(bundle);
    EXPECT_EQ(ResError(), c.err);
    EXPECT_EQ(refNum > 0, c.err == noErr);
    if (refNum > 0) CFBundleCloseBundleResourceMap(bundle, refNum);
  }
}

}  // namespace
