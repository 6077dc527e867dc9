/*
 * Finds the running plug-in's main window as the first of the application's sub-commanders that is
 * a window holding pane 'MPVW', and builds scripted-user steps on it. The click steps hand ClickAt
 * a lambda, so the pane is looked up when the step runs rather than when the script is built. A
 * missing pane fails the test in mainPane, and the click then goes to (0, 0). The other steps quit
 * the application, filter the FireWire call log and record and answer the front alert.
 */
#include "OlderWindowSteps.h"

#include <set>

#include "FrontWindow.h"
#include "LApplication.h"
#include "LPageController.h"
#include "SetuiFixture.h"
#include "sim/ReflexWorld.h"

namespace setuitest {

// Null when there is no application or when no sub-commander is a window holding 'MPVW'.
LWindow* mainWindow() {
  LApplication* app = LApplication::GetTheApplication();
  if (!app) return nullptr;
  for (LCommander* commander : app->GetSubCommanders()) {
    auto* window = dynamic_cast<LWindow*>(commander);
    if (window && window->FindPaneByID(FOUR_CHAR_CODE("MPVW"))) return window;
  }
  return nullptr;
}

LPane* mainPane(PaneIDT id) {
  LWindow* window = mainWindow();
  LPane* pane = window ? window->FindPaneByID(id) : nullptr;
  EXPECT_NE(pane, nullptr) << "pane " << id;
  return pane;
}

void clickPane(testsupport::ScriptedUser& user, PaneIDT id) {
  ClickAt(user, [id] {
    LPane* pane = mainPane(id);
    Rect frame{};
    if (pane) pane->CalcPortFrameRect(frame);
    return pane ? GlobalCentre(pane, frame) : Point{0, 0};
  });
}

void clickPage(testsupport::ScriptedUser& user, UInt16 page) {
  ClickAt(user, [page] {
    auto* pages = dynamic_cast<LPageController*>(mainPane(FOUR_CHAR_CODE("PCTL")));
    Rect button{};
    if (pages) pages->GetPageButtonRect(page, button);
    return pages ? GlobalCentre(pages, button) : Point{0, 0};
  });
}

void quitTheRun(testsupport::ScriptedUser& user) {
  user.look([] { LApplication::GetTheApplication()->ObeyCommand(cmd_Quit, nullptr); }).idle(60);
}

std::vector<std::string> cameraWrites() {
  static const std::set<std::string> kWrites = {"writeSetting",           "setPersonalFunctionEx",
                                                "setPersonalFunctionSetting", "setDevelopParamSetting",
                                                "setWhiteBalanceParameters",  "setGammaLookupTable"};
  std::vector<std::string> writes;
  // Keeps the log's order and its repeats, so a write call made twice appears twice.
  for (const std::string& op : sim::reflex::callNames(sim::reflex::Driver::kFireWire)) {
    if (kWrites.count(op)) writes.push_back(op);
  }
  return writes;
}

void answerAlert(testsupport::ScriptedUser& user, std::optional<std::string>& shown, bool ok) {
  // The step captures `shown` by reference, so the caller's optional must live until the scripted
  // user has run this step.
  user.look([&shown] { shown = frontAlertText(); });
  if (ok) {
    user.pressReturn();
  } else {
    user.pressEscape();
  }
}

}  // namespace setuitest
