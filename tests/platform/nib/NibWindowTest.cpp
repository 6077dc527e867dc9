// A nib written in the compiler's text form, compiled into a bundle's
// resource file, and windows made from it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CarbonEvents.h"
#include "ControlDefinitions.h"
#include "CoreFoundation/CFURL.h"
#include "IBCarbonRuntime.h"
#include "MacErrors.h"
#include "ScriptedUser.h"
#include "platform/PlatformTesting.h"
#include "platform/events/Input.h"
#include "platform/resources/ResourceContainer.h"
#include "rezc/Compiler.h"

namespace {

// One nib resource holding two windows. Every control carries the same signature plus its own ID,
// which byID and idOf look up. MainWindow carries the attributes checked after loading. Commands
// has a default OK and a cancel Cancel, both with commands, a disabled Format button, an edit
// field and static text.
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
    window "Commands" {
        bounds {100, 100, 300, 500}; procID movableDBoxProc; title "Commands";
        control pushButton {160, 320, 180, 390} 'DyTm' 1 "OK" command 'OK  ' default;
        control pushButton {160, 220, 180, 300} 'DyTm' 2 "Cancel" command 'CNCL' cancel;
        control pushButton {120, 220, 140, 300} 'DyTm' 3 "Format" command 'FRMT' disabled;
        control editText {30, 10, 46, 300} 'DyTm' 4 "";
        control staticText {60, 10, 76, 300} 'DyTm' 5 "Owner";
    }
}
)";

class NibWindowTest : public ::testing::Test {
 protected:
  // Compiles the source, writes the encoded resources into viewer.bundle/Resources/viewer.rsrc,
  // and opens that directory as a CFBundle. An ASSERT failing here ends SetUp early, leaving
  // bundle_ null for TearDown to skip.
  void SetUp() override {
    char pattern[] = "/tmp/camlink-nib-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    rezc::CompileResult compiled = rezc::compile(kNibSource);
    // The streamed message is evaluated only when the assertion fails, so error is dereferenced
    // only when it holds a value.
    ASSERT_FALSE(compiled.error) << compiled.error->message;
    std::filesystem::path resources = root_ / "viewer.bundle" / "Resources";
    std::filesystem::create_directories(resources);
    auto bytes = platform::resources::encodeResourceFile(compiled.resources);
    // The temporary ofstream closes at the end of this statement, so the file is complete before
    // the bundle is opened.
    std::ofstream(resources / "viewer.rsrc", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    CFStringRef path = CFStringCreateWithCString(nullptr, (root_ / "viewer.bundle").c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, true);
    bundle_ = CFBundleCreate(nullptr, url);
    // Both objects came from Create calls and are released here once the bundle has been made.
    CFRelease(url);
    CFRelease(path);
    ASSERT_NE(bundle_, nullptr);
  }
  void TearDown() override {
    // Each pointer is released only when set, so a SetUp that ended early or a test that never
    // opened a nib is handled.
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

  // On a failed lookup the expectation reports the ID, and the returned null control makes later
  // checks fail.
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
  // Byte 0 of a Str255 holds the length and the characters follow it.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Camera");
  GetControlTitle(byID(w, 1), title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "OK");
  char text[32] = {};
  Size size = 0;
  // size receives the number of bytes of text, so the string is built from exactly those bytes.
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

// What the command handler of the "Commands" window saw.
struct CommandLog {
  // The window whose modal loop the handler ends.
  WindowRef window;
  std::vector<HICommandExtended> commands;
};

// Logs every command and ends the loop on OK and Cancel; leaves the rest to
// the standard handling.
OSStatus logCommand(EventHandlerCallRef, EventRef event, void* data) {
  auto* log = static_cast<CommandLog*>(data);
  HICommandExtended command{};
  EXPECT_EQ(
      GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command),
      noErr);
  log->commands.push_back(command);
  // Any other command is left to the standard handling, so only OK and Cancel end the loop.
  if (command.commandID != FOUR_CHAR_CODE("OK  ") && command.commandID != FOUR_CHAR_CODE("CNCL"))
    return eventNotHandledErr;
  // Makes RunAppModalLoopForWindow return, letting the test inspect the log.
  QuitAppModalLoopForWindow(log->window);
  return noErr;
}

struct CommandCase {
  const char* name;
  std::function<void(testsupport::ScriptedUser&, WindowRef)> script;
  SInt32 sender;  // the control ID of the only command expected
};

ControlID idOf(SInt32 id) { return {FOUR_CHAR_CODE("DyTm"), id}; }

TEST_F(NibWindowTest, ControlsSendTheirCommandsToTheModalWindow) {
  namespace input = platform::events;
  // Cases that should send nothing end by clicking Cancel, so the loop still ends and the log
  // holds exactly that one command.
  const CommandCase cases[] = {
      {"click on OK", [](auto& user, WindowRef w) { user.clickControl(w, idOf(1)); }, 1},
      {"click released outside OK sends nothing",
       [](auto& user, WindowRef w) {
         // The press starts on OK and the release lands over the static text, so the button is
         // left without sending its command.
         user.then([w] { input::pressButton(testsupport::controlCentre(w, idOf(1))); })
             .then([w] { input::releaseButton(testsupport::controlCentre(w, idOf(5))); })
             .clickControl(w, idOf(2));
       },
       2},
      {"click on a disabled button sends nothing",
       [](auto& user, WindowRef w) { user.clickControl(w, idOf(3)).clickControl(w, idOf(2)); }, 2},
      {"Return presses the default button", [](auto& user, WindowRef) { user.pressReturn(); }, 1},
      {"Enter presses the default button", [](auto& user, WindowRef) { user.pressEnter(); }, 1},
      {"Escape presses the cancel button", [](auto& user, WindowRef) { user.pressEscape(); }, 2},
  };
  ASSERT_EQ(open("CameraInfo"), noErr);
  const EventTypeSpec process[] = {{kEventClassCommand, kEventCommandProcess}};
  // Each case gets a fresh window from the same nib, with a handler logging into a log local to
  // that case.
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    WindowRef w = nullptr;
    ASSERT_EQ(window("Commands", &w), noErr);
    CommandLog log{w, {}};
    InstallWindowEventHandler(w, logCommand, 1, process, &log, nullptr);
    testsupport::ScriptedUser user;
    c.script(user, w);
    EXPECT_EQ(RunAppModalLoopForWindow(w), noErr);
    EXPECT_TRUE(user.finished());
    ASSERT_EQ(log.commands.size(), 1u);
    ControlRef sender = byID(w, c.sender);
    UInt32 expected = 0;
    // The expected command ID is read from the sending control itself, so it always matches what
    // the nib gave that control.
    GetControlCommandID(sender, &expected);
    EXPECT_EQ(log.commands[0].commandID, expected);
    // The command must be marked as coming from a control and name the sender as its source.
    EXPECT_EQ(log.commands[0].attributes, UInt32(kHICommandFromControl));
    EXPECT_EQ(log.commands[0].source.control, sender);
    DisposeWindow(w);
  }
}

TEST_F(NibWindowTest, KeysTheHandlersLeaveGoToTheFocusedField) {
  ASSERT_EQ(open("CameraInfo"), noErr);
  WindowRef w = nullptr;
  ASSERT_EQ(window("Commands", &w), noErr);
  ControlRef ok = nullptr;
  // The Commands window's default button is OK, and it is drawn with the default ring.
  EXPECT_EQ(GetWindowDefaultButton(w, &ok), noErr);
  EXPECT_EQ(ok, byID(w, 1));
  Boolean ring = false;
  GetControlData(ok, kControlNoPart, kControlPushButtonDefaultTag, sizeof ring, &ring, nullptr);
  EXPECT_TRUE(ring);
  CommandLog log{w, {}};
  const EventTypeSpec process[] = {{kEventClassCommand, kEventCommandProcess}};
  InstallWindowEventHandler(w, logCommand, 1, process, &log, nullptr);
  testsupport::ScriptedUser user;
  // The click focuses the edit field, and the typed keys, which no command handler takes, go into
  // it. Escape then ends the loop through Cancel.
  user.clickControl(w, idOf(4)).type("Bob").pressEscape();
  EXPECT_EQ(RunAppModalLoopForWindow(w), noErr);
  char text[32] = {};
  Size size = 0;
  GetControlData(byID(w, 4), kControlNoPart, kControlEditTextTextTag, sizeof text, text, &size);
  EXPECT_EQ(std::string(text, std::size_t(size)), "Bob");
  // Typing sent no commands: only the Cancel from Escape was logged.
  ASSERT_EQ(log.commands.size(), 1u);
  EXPECT_EQ(log.commands[0].commandID, FOUR_CHAR_CODE("CNCL"));
  DisposeWindow(w);
}

}  // namespace
