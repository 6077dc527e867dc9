#include "OlderWindowSteps.h"

#include "LApplication.h"
#include "LPageController.h"
#include "MacWindows.h"
#include "SetuiFixture.h"
#include "platform/events/Input.h"

namespace setuitest {
namespace {

Point globalCentre(LPane* pane, Rect portRect) {
  Rect content;
  GetWindowBounds(pane->GetMacWindow(), kWindowContentRgn, &content);
  return {SInt16(content.top + (portRect.top + portRect.bottom) / 2),
          SInt16(content.left + (portRect.left + portRect.right) / 2)};
}

}  // namespace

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
  auto where = [id] {
    LPane* pane = mainPane(id);
    Rect frame{};
    if (pane) pane->CalcPortFrameRect(frame);
    return pane ? globalCentre(pane, frame) : Point{0, 0};
  };
  user.then([where] { platform::events::pressButton(where()); });
  user.then([where] { platform::events::releaseButton(where()); });
}

void clickPage(testsupport::ScriptedUser& user, UInt16 page) {
  auto where = [page] {
    auto* pages = dynamic_cast<LPageController*>(mainPane(FOUR_CHAR_CODE("PCTL")));
    Rect button{};
    if (pages) pages->GetPageButtonRect(page, button);
    return pages ? globalCentre(pages, button) : Point{0, 0};
  };
  user.then([where] { platform::events::pressButton(where()); });
  user.then([where] { platform::events::releaseButton(where()); });
}

void answerAlert(testsupport::ScriptedUser& user, std::optional<std::string>& shown) {
  user.look([&shown] { shown = frontAlertText(); }).pressReturn();
}

}  // namespace setuitest
