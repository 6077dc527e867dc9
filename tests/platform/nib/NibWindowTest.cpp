// A nib written in the compiler's text form, compiled into a bundle's
// resource file, and windows made from it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "ControlDefinitions.h"
#include "CoreFoundation/CFURL.h"
#include "IBCarbonRuntime.h"
#include "MacErrors.h"
#include "platform/PlatformTesting.h"
#include "platform/resources/ResourceContainer.h"
#include "rezc/Compiler.h"

namespace {

constexpr const char* kNibSource = R"(
resource 'nib ' (128, "CameraInfo") {
    window "MainWindow" {
        bounds {100, 100, 300, 500}; procID movableDBoxProc; title "Camera";
        control pushButton {160, 320, 180, 390} 'DyTm' 1 "OK";
        control staticText {10, 10, 26, 300} 'DyTm' 3 "Owner";
        control editText {30, 10, 46, 300} 'DyTm' 4 "Alice";
        control clockDate {60, 10, 80, 160} 'DyTm' 5 "" max 2 disabled;
        control checkBox {90, 10, 110, 160} 'DyTm' 6 "Keep" value 1 max 1 hidden;
    }
}
)";

class NibWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/camlink-nib-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    rezc::CompileResult compiled = rezc::compile(kNibSource);
    ASSERT_FALSE(compiled.error) << compiled.error->message;
    std::filesystem::path resources = root_ / "viewer.bundle" / "Resources";
    std::filesystem::create_directories(resources);
    auto bytes = platform::resources::encodeResourceFile(compiled.resources);
    std::ofstream(resources / "viewer.rsrc", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    CFStringRef path = CFStringCreateWithCString(nullptr, (root_ / "viewer.bundle").c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, true);
    bundle_ = CFBundleCreate(nullptr, url);
    CFRelease(url);
    CFRelease(path);
    ASSERT_NE(bundle_, nullptr);
  }
  void TearDown() override {
    if (nib_) DisposeNibReference(nib_);
    if (bundle_) CFRelease(bundle_);
    platform::resetForTests();
    std::filesystem::remove_all(root_);
  }

  OSStatus open(const char* nibName) {
    CFStringRef name = CFStringCreateWithCString(nullptr, nibName, kCFStringEncodingUTF8);
    OSStatus status = CreateNibReferenceWithCFBundle(bundle_, name, &nib_);
    CFRelease(name);
    return status;
  }

  OSStatus window(const char* windowName, WindowRef* out) {
    CFStringRef name = CFStringCreateWithCString(nullptr, windowName, kCFStringEncodingUTF8);
    OSStatus status = CreateWindowFromNib(nib_, name, out);
    CFRelease(name);
    return status;
  }

  ControlRef byID(WindowRef w, SInt32 id) {
    ControlID controlID{FOUR_CHAR_CODE("DyTm"), id};
    ControlRef control = nullptr;
    EXPECT_EQ(GetControlByID(w, &controlID, &control), noErr) << id;
    return control;
  }

  std::filesystem::path root_;
  CFBundleRef bundle_ = nullptr;
  IBNibRef nib_ = nullptr;
};

TEST_F(NibWindowTest, WindowComesWithItsControlsFoundByID) {
  ASSERT_EQ(open("CameraInfo"), noErr);
  WindowRef w = nullptr;
  ASSERT_EQ(window("MainWindow", &w), noErr);
  EXPECT_FALSE(IsWindowVisible(w)) << "shown by its caller";
  Str255 title;
  GetWTitle(w, title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Camera");
  GetControlTitle(byID(w, 1), title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "OK");
  char text[32] = {};
  Size size = 0;
  GetControlData(byID(w, 4), kControlNoPart, kControlEditTextTextTag, sizeof text, text, &size);
  EXPECT_EQ(std::string(text, std::size_t(size)), "Alice");
  EXPECT_EQ(GetControlMaximum(byID(w, 5)), 2);
  EXPECT_FALSE(IsControlEnabled(byID(w, 5)));
  EXPECT_EQ(GetControlValue(byID(w, 6)), 1);
  EXPECT_FALSE(IsControlVisible(byID(w, 6)));
  DisposeWindow(w);
}

TEST_F(NibWindowTest, MissingNibsAndWindowsAreReported) {
  EXPECT_EQ(open("Nothing"), kIBCarbonRuntimeCantFindNibFile);
  ASSERT_EQ(open("CameraInfo"), noErr);
  WindowRef w = nullptr;
  EXPECT_EQ(window("Other", &w), kIBCarbonRuntimeCantFindObject);
  EXPECT_EQ(w, nullptr);
}

}  // namespace
