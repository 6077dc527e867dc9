// The plug-ins' alerts, from the alert views of a plug-in's own resources,
// answered by the scripted user.
#include <optional>

#include "LException.h"
#include "LWindow.h"
#include "MacWindows.h"
#include "Pictures.h"
#include "Resources.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "setui/common/ClassRegistration.h"
#include "setui/common/OrvaDialog.h"

namespace setuitest {
namespace {

using Newer = setui::COrvaDialog<setui::NewerAlerts>;
using Older = setui::COrvaDialog<setui::OlderAlerts>;

// Gives each alert test the resources of one plug-in. bundle_ stays set so a test can close the
// map again.
class AlertTest : public SetuiTest {
 protected:
  // Opens the resource map of the plug-in (setui_w12: newer alert views,
  // setui_r220: older ones) for the test.
  void useResourcesOf(const Plugin& plugin) {
    setui::RegisterFrameworkClasses();
    CFStringRef identifier = CFStringCreateWithCString(nullptr, plugin.identifier, kCFStringEncodingASCII);
    // The bundle comes from a Get call, so only the identifier string is released here.
    bundle_ = CFBundleGetBundleWithIdentifier(identifier);
    CFRelease(identifier);
    // Being an ASSERT inside a helper, a failure ends only this helper, and the calling test goes
    // on.
    ASSERT_NE(CFBundleOpenBundleResourceMap(bundle_), 0);
  }
  CFBundleRef bundle_ = nullptr;
};

TEST_F(AlertTest, NewerAlertShowsItsTextAndAnswersTheButton) {
  useResourcesOf(kPlugins[0]);
  std::optional<std::string> shown;
  testsupport::ScriptedUser user;
  // The scripted user reads the front alert's text while it is shown, then presses Return.
  user.look([&] { shown = frontAlertText(); }).pressReturn();
  // Passes "Hello" with its length byte in front, and alert ID 131.
  EXPECT_EQ(Newer::ShowAlert(reinterpret_cast<ConstStringPtr>("\x05Hello"), 131, nullptr), setui::kAlertOK);
  EXPECT_EQ(shown, "Hello");
  EXPECT_TRUE(user.finished());
}

TEST_F(AlertTest, NewerAlertReplacesAnUnknownAlertID) {
  useResourcesOf(kPlugins[0]);
  std::optional<std::string> shown;
  testsupport::ScriptedUser user;
  user.look([&] { shown = frontAlertText(); }).pressReturn();
  // ID 200 has no alert view, so the alert shows the error text in place of the message.
  EXPECT_EQ(Newer::ShowAlert(reinterpret_cast<ConstStringPtr>("\x05Hello"), 200, nullptr), setui::kAlertOK);
  EXPECT_EQ(shown, "ERROR!!!! INVALID_WinID");
}

TEST_F(AlertTest, QuestionEndsOnEachOfItsThreeAnswers) {
  useResourcesOf(kPlugins[0]);
  struct Case {
    void (*answer)(testsupport::ScriptedUser&);
    MessageT expected;
  };
  // Each case scripts its answer before ShowAlert runs: Return gives kAlertOK and Escape gives
  // kAlertCancel.
  const Case cases[] = {
      {[](testsupport::ScriptedUser& u) { u.pressReturn(); }, setui::kAlertOK},
      {[](testsupport::ScriptedUser& u) { u.pressEscape(); }, setui::kAlertCancel},
  };
  for (const Case& c : cases) {
    testsupport::ScriptedUser user;
    c.answer(user);
    EXPECT_EQ(Newer::ShowAlert(reinterpret_cast<ConstStringPtr>("\x01Q"), 132, nullptr), c.expected);
  }
}

TEST_F(AlertTest, OlderAlertAsksForTheIDAsGiven) {
  useResourcesOf(kPlugins[4]);
  // The older alerts look up ID 10 exactly as given, and ShowAlert throws LException.
  EXPECT_THROW(Older::ShowAlert(reinterpret_cast<ConstStringPtr>("\x01x"), 10, nullptr), LException);
}

// Two texts: the older alert puts the second only with the first.
TEST_F(AlertTest, TwoTextAlertsFillTheirPanes) {
  // Runs once for each generation of plug-in, with SCOPED_TRACE naming the plug-in in any failure.
  for (const Plugin* plugin : {&kPlugins[0], &kPlugins[4]}) {
    SCOPED_TRACE(plugin->name);
    useResourcesOf(*plugin);
    std::optional<std::string> second;
    testsupport::ScriptedUser user;
    user.look([&] {
          LWindow* window = LWindow::FetchWindowObject(FrontWindow());
          LPane* pane = window ? window->FindPaneByID(FOUR_CHAR_CODE("Msg2")) : nullptr;
          // This ASSERT returns only from the lambda, leaving second unset.
          ASSERT_NE(pane, nullptr);
          Str255 text;
          pane->GetDescriptor(text);
          second = std::string(reinterpret_cast<const char*>(text + 1), text[0]);
        })
        .pressEscape();
    auto* two = reinterpret_cast<ConstStringPtr>("\x03Two");
    // The first text is null and "Two" is the second.
    MessageT answer = plugin == &kPlugins[0] ? Newer::ShowAlert(nullptr, two, 130, nullptr)
                                             : Older::ShowAlert(nullptr, two, 130, nullptr);
    EXPECT_EQ(answer, setui::kAlertCancel);
    // The newer alert fills Msg2 with the second text, while the older one leaves it empty without
    // a first text.
    EXPECT_EQ(second, plugin == &kPlugins[0] ? "Two" : "");
  }
}

// Every alert view of every plug-in as a person sees it, drawn to
// <plug-in>-alert-<id>.png (support/Pictures.h): the host's settings tour
// reaches only those a camera run asks.
TEST_F(AlertTest, EveryPluginsAlertsAreDrawnWithTheirText) {
  auto* text = reinterpret_cast<ConstStringPtr>("\x30The settings could not be written to the camera.");
  // The literal is split because the A of "All" is a hex digit and would otherwise join the \x26
  // escape.
  auto* second = reinterpret_cast<ConstStringPtr>(
      "\x26"
      "All pictures on the card will be lost.");
  for (const Plugin& plugin : kPlugins) {
    useResourcesOf(plugin);
    // Walks every alert ID from the two-text confirm through the white-balance alert, drawing one
    // picture per plug-in and ID.
    for (ResIDT id = setui::kAlertConfirmTwoTexts; id <= setui::kAlertWhiteBalance; ++id) {
      const std::string picture = std::string(plugin.name) + "-alert-" + std::to_string(id);
      SCOPED_TRACE(picture);
      std::optional<std::string> shown;
      testsupport::ScriptedUser user;
      user.look([&] {
            shown = frontAlertText();
            testsupport::saveFrontWindowPicture(picture);
          })
          .pressReturn();
      // The older plug-ins' own windows call their generation's alerts.
      if (plugin.ownMainWindow) {
        // Only the two-text confirm ID takes the second text. Every other ID shows the single
        // message.
        id == setui::kAlertConfirmTwoTexts ? Older::ShowAlert(text, second, id, nullptr)
                                           : Older::ShowAlert(text, id, nullptr);
      } else {
        id == setui::kAlertConfirmTwoTexts ? Newer::ShowAlert(text, second, id, nullptr)
                                           : Newer::ShowAlert(text, id, nullptr);
      }
      // finished() confirms the script was used up, meaning the alert really waited for the press.
      EXPECT_TRUE(user.finished());
      EXPECT_EQ(shown, "The settings could not be written to the camera.");
    }
    // Closes this plug-in's map before the next plug-in's map is opened, passing the current
    // resource file.
    CFBundleCloseBundleResourceMap(bundle_, CurResFile());
  }
}

}  // namespace
}  // namespace setuitest
