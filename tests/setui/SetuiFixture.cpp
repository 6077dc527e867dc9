/*
 * Finds each plug-in bundle by its identifier through CoreFoundation, binds its DoCameraSettingUI
 * entry and calls it with the table type that its Plugin entry names. One MainWindowAnswer is
 * shared for the whole process: the fixture main window's set-up forwards to it through
 * answerSetUp. A test sets that answer with mainWindowAnswers before calling the entry, and
 * TearDown clears it and resets the framework and platform state. The other helpers read a
 * plug-in's STR# items, the front window's 'Msg1' text and files in the default folder.
 */
#include "SetuiFixture.h"

#include "platform/powerplant/PowerPlantTesting.h"

#include "BundleIdentifiers.h"
#include "LWindow.h"
#include "MacWindows.h"
#include "Resources.h"
#include "URegistrar.h"
#include "platform/BundlePaths.h"
#include "platform/PascalString.h"
#include "platform/PlatformTesting.h"
#include "platform/resources/ResourceFiles.h"

namespace setuitest {

// The booleans follow Plugin's field order (expTable, ownMainWindow, plainMainWindow): only
// setui_r210 has a plain main window, and setui_w12 and setui_r250 take the dsbaseAPI form with a
// camera object.
const Plugin kPlugins[5] = {
    {"setui_w12", camlink::kSetuiW12BundleIdentifier, false, false, false},
    {"setui_r230", camlink::kSetuiR230BundleIdentifier, true, false, false},
    {"setui_r250", camlink::kSetuiR250BundleIdentifier, false, false, false},
    {"setui_r210", camlink::kSetuiR210BundleIdentifier, true, true, true},
    {"setui_r220", camlink::kSetuiR220BundleIdentifier, true, true, false},
};

namespace {

// Reached by every fixture window through answerSetUp; it holds no target between tests.
MainWindowAnswer gAnswer;

// The bundle is only looked up, not created, so no reference to it is released here; null when no
// loaded bundle has the identifier.
CFBundleRef bundleOf(const Plugin& plugin) {
  CFStringRef identifier = CFStringCreateWithCString(nullptr, plugin.identifier, kCFStringEncodingASCII);
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
  CFRelease(identifier);
  return bundle;
}

}  // namespace

UInt32 answerSetUp(void* table, void* cameraObject) { return gAnswer(table, cameraObject); }

void SetuiTest::SetUp() {
  // The search path must be set before any bundleOf lookup can find the build's bundles, and the
  // test resources must open with a positive reference number or the test stops.
  platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR});
  ASSERT_GT(platform::resources::openResourceFile(SETUI_TEST_RESOURCES), 0);
}

void SetuiTest::TearDown() {
  // Cleared before the reset, so a window built in a later test never reaches this test's answer.
  gAnswer = nullptr;
  // The framework's registry, target chain, periodicals and windows too: a
  // plug-in's run may leave its default commander behind.
  platform::powerplant::resetForTests();
  platform::resetForTests();
}

void SetuiTest::mainWindowAnswers(MainWindowAnswer answer, bool plainWindow) {
  // Stored before the class is registered, so the answer is in place before any window of the
  // class can be built.
  gAnswer = std::move(answer);
  if (plainWindow) {
    RegisterClass_(FixturePlainMainWindow);
  } else {
    RegisterClass_(FixtureMainWindow);
  }
  // The plug-ins with a main window of their own register it as they start.
  URegistrar::KeepForTests(FixtureMainWindow::class_ID);
}

void* SetuiTest::entryOf(const Plugin& plugin) {
  CFBundleRef bundle = bundleOf(plugin);
  return bundle ? CFBundleGetFunctionPointerForName(bundle, CFSTR("DoCameraSettingUI")) : nullptr;
}

void* SetuiTest::resultGlobalOf(const Plugin& plugin) {
  CFBundleRef bundle = bundleOf(plugin);
  return bundle ? CFBundleGetDataPointerForName(bundle, CFSTR("gCameraIdleResult")) : nullptr;
}

UInt32 SetuiTest::call(const Plugin& plugin, void* table, void* cameraObject) {
  void* entry = entryOf(plugin);
  EXPECT_NE(entry, nullptr) << plugin.name;
  if (!entry) return 0xFFFFFFFF;
  // An exp-table plug-in takes only the table, so cameraObject is dropped for it.
  if (plugin.expTable) {
    return reinterpret_cast<camlink::DoCameraSettingUIExpProc>(entry)(
        static_cast<camlink::dsEXPBASEAPI_FUNCTBL*>(table));
  }
  return reinterpret_cast<camlink::DoCameraSettingUIBaseProc>(entry)(static_cast<camlink::dsbaseAPI*>(table),
                                                                     cameraObject);
}

bool OpenPluginResources(const Plugin& plugin) {
  CFBundleRef bundle = bundleOf(plugin);
  // The resource map's reference number is taken as failure when it is 0.
  return bundle != nullptr && CFBundleOpenBundleResourceMap(bundle) != 0;
}

std::string frontAlertText() {
  LWindow* window = LWindow::FetchWindowObject(FrontWindow());
  LPane* pane = window ? window->FindPaneByID(FOUR_CHAR_CODE("Msg1")) : nullptr;
  if (!pane) return {};
  Str255 text;
  pane->GetDescriptor(text);
  // Str255 is a Pascal string: byte 0 holds the length and the characters follow, so the bytes 5,
  // H, e, l, l, o give "Hello".
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string pluginString(const Plugin& plugin, SInt16 id, SInt16 item) {
  CFBundleRef bundle = bundleOf(plugin);
  // The map is open only around GetIndString, so the item is read from this plug-in's resources.
  SInt16 refNum = CFBundleOpenBundleResourceMap(bundle);
  Str255 text;
  GetIndString(text, id, item);
  CFBundleCloseBundleResourceMap(bundle, refNum);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

FSSpec specOf(const std::string& name) {
  Str255 pascal;
  platform::setPascal(pascal, name);
  FSSpec spec{};
  SInt16 volume = 0;
  SInt32 dir = 0;
  // HGetVol gives the default volume and folder, and FSMakeFSSpec fills the spec for the name
  // there; its result is not looked at, and the spec is returned as filled.
  HGetVol(nullptr, &volume, &dir);
  FSMakeFSSpec(volume, dir, pascal, &spec);
  return spec;
}

}  // namespace setuitest
