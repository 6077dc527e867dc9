// The plug-in tests: the plug-in bundles of the build, found by identifier;
// a fixture main window under the main window's class ID that answers its
// set-up as the test says (for the plug-ins whose main window is not built
// yet); and a reader of what the front alert shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CoreFoundation/CoreFoundation.h"
#include "DriverTables.h"
#include "Files.h"
#include "LDialogBox.h"
#include "LWindow.h"
#include "setui/common/MainWindow.h"

namespace setuitest {

struct Plugin {
  const char* name;
  const char* identifier;
  bool expTable;  // dsEXPBASEAPI_FUNCTBL (no camera object)
  // An older plug-in, its main window a class of its own that the tests of
  // the newer plug-ins' dialogs do not reach.
  bool ownMainWindow;
  // Its main window's layout is a plain window (not a dialog box).
  bool plainMainWindow;
};
extern const Plugin kPlugins[5];

// What the fixture main window answers to its set-up: a result value, after
// whatever it does with the table and camera object (it may throw).
using MainWindowAnswer = std::function<UInt32(void* table, void* cameraObject)>;

// The answer the test gave to mainWindowAnswers.
UInt32 answerSetUp(void* table, void* cameraObject);

// Stands in for a plug-in's main window under its class ID: a dialog box,
// or a plain window for a layout that is one (setui_r210's).
template <class Window>
class FixtureWindow : public Window, public setui::MainWindow {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("HoDl");
  explicit FixtureWindow(LStream* stream) : Window(stream) {}
  UInt32 SetUpCameraDialog(void* table, void* cameraObject) override { return answerSetUp(table, cameraObject); }
};
using FixtureMainWindow = FixtureWindow<LDialogBox>;
using FixturePlainMainWindow = FixtureWindow<LWindow>;

class SetuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The main window answers with `setUp`, also in the plug-ins that have
  // a main window class of their own (it is built from their layout); no
  // call of it leaves the window out of the class registry.
  static void mainWindowAnswers(MainWindowAnswer answer, bool plainWindow = false);
  // The plug-in's entry, as a driver binds it.
  static void* entryOf(const Plugin& plugin);
  // The plug-in's exported result global (setui_r210's gCameraIdleResult);
  // NULL for a plug-in without one.
  static void* resultGlobalOf(const Plugin& plugin);
  // Calls the entry with `table` (NULL: none); a dsbaseAPI plug-in also
  // gets `cameraObject`.
  static UInt32 call(const Plugin& plugin, void* table, void* cameraObject = nullptr);
};

// The owner of a window under test: counts the quit commands reaching it.
struct QuitRecorder : LCommander {
  bool ObeyCommand(CommandT command, void* ioParam) override {
    if (command == cmd_Quit) {
      ++quits;
      return true;
    }
    return LCommander::ObeyCommand(command, ioParam);
  }
  int quits = 0;
};

// Opens the plug-in bundle's resource map (closed with the test's reset).
bool OpenPluginResources(const Plugin& plugin);

// The text of pane 'Msg1' of the front framework window; empty when none.
std::string frontAlertText();
// Item `item` of the STR# `id` of the plug-in's resources.
std::string pluginString(const Plugin& plugin, SInt16 id, SInt16 item);

// The file `name` in the default folder.
FSSpec specOf(const std::string& name);

}  // namespace setuitest
