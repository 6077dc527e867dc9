// Steps of the older plug-ins' tests that run the plug-in as the host does:
// the running plug-in's main window and its panes, clicks a scripted user
// makes on them, and alerts answered.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LWindow.h"
#include "ScriptedUser.h"

namespace setuitest {

// The running plug-in's main window: the application's window holding the
// multi-panel view.
LWindow* mainWindow();
// A pane of the main window (a missing one fails the test).
LPane* mainPane(PaneIDT id);
// A click on a pane of the main window, found when the step runs.
void clickPane(testsupport::ScriptedUser& user, PaneIDT id);
// A click on page button `page` of the main window.
void clickPage(testsupport::ScriptedUser& user, UInt16 page);
// Ends the run as the application's quit ends it, whatever is open.
void quitTheRun(testsupport::ScriptedUser& user);
// The driver calls that changed the emulated FireWire camera, in order.
std::vector<std::string> cameraWrites();
// The alert in front: its text recorded into `shown`, then answered with
// Return (OK) or, not `ok`, Escape (Cancel).
void answerAlert(testsupport::ScriptedUser& user, std::optional<std::string>& shown, bool ok = true);

}  // namespace setuitest
