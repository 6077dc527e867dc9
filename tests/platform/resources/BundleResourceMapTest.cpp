// A bundle's resource map: <Name>.bundle/Resources/<Name>.rsrc.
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

}  // namespace
