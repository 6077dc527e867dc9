// qllShowSettingsUI on a compact camera: the library's own camera-information
// window, answered by the scripted user.
#include <string>

#include "MacWindows.h"
#include "QllFixture.h"
#include "ScriptedUser.h"
#include "ShownState.h"
#include "platform/events/Input.h"

namespace qlltest {
namespace {

using testsupport::ScriptedUser;

ControlID item(SInt32 n) { return {FOUR_CHAR_CODE("DyTm"), n}; }

// A click on the window's control of item n, found when the step runs.
void click(ScriptedUser& user, SInt32 n) {
  user.then([n] { platform::events::pressButton(testsupport::controlCentre(FrontWindow(), item(n))); });
  user.then([n] { platform::events::releaseButton(testsupport::controlCentre(FrontWindow(), item(n))); });
}

// Keys pressed and released: the window acts on releases.
void typeReleasing(ScriptedUser& user, const std::string& text, EventModifiers modifiers = 0) {
  for (char c : text) {
    user.key(static_cast<unsigned char>(c), 0, modifiers);
    user.then([c, modifiers] { platform::events::releaseKey(static_cast<unsigned char>(c), 0, modifiers); });
  }
}

TEST_F(QllTest, ACompactCamerasSettingsAreItsInformationWindow) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB, 9);
  gNotifications.taken();
  std::string title;
  ScriptedUser user;
  user.look([&] { title = testsupport::frontWindowTitle(); });
  click(user, 11);  // the owner name
  typeReleasing(user, "a", cmdKey);
  typeReleasing(user, "Grace");
  click(user, 30);  // Format, confirmed with the mouse
  user.clickItem(1);
  user.then([] {});    // the progress dialog looks for pending events
  user.pressReturn();  // "The card has been formatted."
  user.pressReturn();  // OK
  EXPECT_EQ(qll.qllShowSettingsUI(connH, 0), 0u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(title, "Camera Information");
  EXPECT_EQ(compact->camera().settings().ownerName, "Grace");
  EXPECT_EQ((gNotifications.taken()), (std::vector<std::pair<UInt32, UInt32>>{{14, 9}}));

  ScriptedUser cancelling;
  cancelling.pressEscape();
  EXPECT_EQ(qll.qllShowSettingsUI(connH, 0), 1u) << "cancelled";
  EXPECT_TRUE(cancelling.finished());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
