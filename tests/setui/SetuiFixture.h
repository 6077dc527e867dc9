// The plug-in tests: the plug-in bundles of the build, found by identifier;
// a fixture main window under the main window's class ID that answers its
// set-up as the test says; and a reader of what the front alert shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CoreFoundation/CoreFoundation.h"
#include "DriverTables.h"
#include "Files.h"
#include "LDialogBox.h"
#include "setui/common/MainWindow.h"

namespace setuitest {

struct Plugin {
  const char* name;
  const char* identifier;
  bool expTable;  // dsEXPBASEAPI_FUNCTBL (no camera object)
};
extern const Plugin kPlugins[5];

// What the fixture main window answers to its set-up: a result value, after
// whatever it does with the table and camera object (it may throw).
using MainWindowAnswer = std::function<UInt32(void* table, void* cameraObject)>;

class FixtureMainWindow : public LDialogBox, public setui::MainWindow {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("HoDl");
  explicit FixtureMainWindow(LStream* stream) : LDialogBox(stream) {}
  UInt32 SetUpCameraDialog(void* table, void* cameraObject) override;
};

class SetuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The main window answers with `setUp`; no call of it leaves the window
  // out of the class registry.
  static void mainWindowAnswers(MainWindowAnswer answer);
  // The plug-in's entry, as a driver binds it.
  static void* entryOf(const Plugin& plugin);
  // Calls the entry with `table` (NULL: none); a dsbaseAPI plug-in also
  // gets `cameraObject`.
  static UInt32 call(const Plugin& plugin, void* table, void* cameraObject = nullptr);
};

// The text of pane 'Msg1' of the front framework window; empty when none.
std::string frontAlertText();
// Item `item` of the STR# `id` of the plug-in's resources.
std::string pluginString(const Plugin& plugin, SInt16 id, SInt16 item);

// The owner of a plug-in window under test: counts the quit commands.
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

// Opens the plug-in's resource map for the rest of the process: false when
// it cannot.
bool openResourceMap(const Plugin& plugin);
// The file `name` in the default folder.
FSSpec specOf(const std::string& name);

}  // namespace setuitest
