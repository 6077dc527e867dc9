// The main settings dialog of setui_w12 and setui_r230 run through an
// emulated driver, a scripted user at the controls: what page 1 shows, edits
// written on OK and Apply and dropped on Cancel, the page switching and the
// Apply button, the clock taken from the computer, the camera clock out of
// range, failing driver calls ending the run, the card list, and the
// keep-alive every 400 passes of the event loop. Time is manual, with the
// computer's clock at a fixed moment, so the clock fields stand still.
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "DateTimeUtils.h"
#include "FrontWindow.h"
#include "LCicnButton.h"
#include "LClock.h"
#include "LPageController.h"
#include "MacWindows.h"
#include "PluginMessages.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "platform/Clock.h"
#include "platform/PascalString.h"
#include "platform/events/Input.h"

namespace setuitest {
namespace {

using testsupport::ScriptedUser;

class MainDialogTest : public ReflexSetuiTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ReflexSetuiTest::SetUp();
    platform::clock::setLocalSecondsSince1904(kMacNow);
  }

  const Route& route() const { return kRoutes[GetParam()]; }
  sim::reflex::Camera& camera() { return sim::reflex::camera(route().driver, 0); }
  std::size_t count(const std::string& op) const {
    auto names = sim::reflex::callNames(route().driver);
    return std::size_t(std::count(names.begin(), names.end(), op));
  }

  const UInt32 kMacNow = MacSeconds(2026, 6, 15, 9, 30, 0);
};

TEST_P(MainDialogTest, ShowsWhatTheCameraReportsAndOKWritesNothingUnchanged) {
  std::map<std::string, std::string> shown;
  UInt32 clock = 0;
  ResIDT icon = 0;
  bool applyEnabled = true;
  ScriptedUser user;
  user.look([&] {
        for (const char* id : {"Cmdl", "Firm", "Body", "Name", "StaC", "FreC", "FulC", "StaS"}) {
          char key[5] = {};
          std::memcpy(key, id, 4);
          shown[id] = Text(key);
        }
        clock = ShownClock();
        icon = FrontPane<LCicnButton>("Pict")->GetNormalCicnID();
        applyEnabled = FrontPane("Bapp")->IsEnabled();
      })
      .pressReturn();
  EXPECT_EQ(showSettings(route()), 0x01000000u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(shown["Cmdl"], "Vorel Reflex");
  EXPECT_EQ(shown["Firm"], "1.0.4");
  EXPECT_EQ(shown["Body"], "0000004711");
  EXPECT_EQ(shown["Name"], "Owner");
  EXPECT_EQ(shown["StaC"], "Ready");
  EXPECT_EQ(shown["FreC"], "31.25 MB");
  EXPECT_EQ(shown["FulC"], "62.50 MB");
  EXPECT_EQ(shown["StaS"], "-") << "the driver listed one card: the second keeps its layout text";
  EXPECT_EQ(clock, kCameraClock + kMacEpochOfCamera);
  EXPECT_EQ(icon, 151) << "on external power";
  EXPECT_FALSE(applyEnabled);
  EXPECT_EQ(count("writeSetting"), 0u);
  EXPECT_EQ(camera().clock, kCameraClock);
}

// The owner name typed in: OK writes it (and only it), Cancel drops it.
TEST_P(MainDialogTest, EditsAreWrittenOnOKAndDroppedOnCancel) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    sim::reflex::reset();
    bool applyEnabled = false;
    ScriptedUser user;
    TypeOwner(user, "Alice").look([&] { applyEnabled = FrontPane("Bapp")->IsEnabled(); });
    if (ok) {
      user.pressReturn();
    } else {
      user.pressEscape();
    }
    EXPECT_EQ(showSettings(route()), ok ? 0x01000000u : 0x01000001u);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(applyEnabled);
    EXPECT_EQ(camera().owner, ok ? "Alice" : "Owner");
    EXPECT_EQ(count("writeSetting"), ok ? 1u : 0u) << "the clock was not changed";
    EXPECT_EQ(camera().clock, kCameraClock);
  }
}

// Apply follows the page shown: page 3 disables it, page 1 enables it again
// while its changes are unwritten; Apply writes them and stays in the dialog.
TEST_P(MainDialogTest, ApplyFollowsThePagesAndWritesWithoutClosing) {
  std::vector<bool> apply;
  std::vector<SInt32> pages;
  std::string ownerAfterApply;
  auto note = [&] {
    apply.push_back(FrontPane("Bapp")->IsEnabled());
    pages.push_back(FrontPane<LPageController>("PCTL")->GetValue());
  };
  ScriptedUser user;
  TypeOwner(user, "Bob").look(note);
  ClickPage(user, 3).look(note);
  ClickPage(user, 2).look(note);
  ClickPage(user, 1).look(note);
  ClickPane(user, "Bapp").look(note).look([&] { ownerAfterApply = camera().owner; }).pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(apply, (std::vector<bool>{true, false, false, true, false}));
  EXPECT_EQ(pages, (std::vector<SInt32>{1, 3, 2, 1, 1}));
  EXPECT_EQ(ownerAfterApply, "Bob");
  EXPECT_EQ(camera().owner, "Bob") << "Cancel keeps what Apply wrote";
}

// The clock button: the fields follow the computer's clock, the button
// goes gray, and OK writes the computer's time of the moment of OK.
TEST_P(MainDialogTest, ClockFromTheComputer) {
  bool buttonEnabled = true;
  UInt32 shown = 0;
  ScriptedUser user;
  ClickPane(user, "B_pc")
      .look([&] {
        buttonEnabled = FrontPane("B_pc")->IsEnabled();
        shown = ShownClock();
      })
      .idle(5 * 60)
      .pressReturn();
  EXPECT_EQ(showSettings(route()), 0x01000000u);
  EXPECT_TRUE(user.finished());
  EXPECT_FALSE(buttonEnabled);
  EXPECT_EQ(shown, kMacNow);
  EXPECT_EQ(camera().clock, kMacNow + 5 - kMacEpochOfCamera);
  EXPECT_EQ(camera().owner, "Owner") << "the owner name was not written";
}

// A camera clock before 2000 is not shown: alert 300/17, then the fields
// follow the computer's clock and count as changed, so OK writes it.
TEST_P(MainDialogTest, CameraClockOutsideTheWindowFallsBackToTheComputer) {
  sim::reflex::Camera cam = routeCamera(route());
  cam.clock = MacSeconds(1999, 12, 31, 23, 59, 59) - kMacEpochOfCamera;
  std::optional<std::string> alert;
  bool applyEnabled = false;
  ScriptedUser user;
  user.look([&] { alert = frontAlertText(); })
      .pressReturn()
      .look([&] { applyEnabled = FrontPane("Bapp")->IsEnabled(); })
      .pressReturn();
  EXPECT_EQ(showSettings(route(), cam), 0x01000000u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, expectedMessage(route().plugin, 17));
  EXPECT_TRUE(applyEnabled);
  EXPECT_EQ(camera().clock, kMacNow - kMacEpochOfCamera);
}

// The window's close command acts as Cancel: the edit is dropped and the
// run ends with 1.
TEST_P(MainDialogTest, TheCloseCommandActsAsCancel) {
  ScriptedUser user;
  TypeOwner(user, "Mallory").look([] { Front()->ObeyCommand(cmd_Close, nullptr); }).idle(60);
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(count("writeSetting"), 0u);
  EXPECT_EQ(camera().owner, "Owner");
}

// A date edited past the window is not written (alert 300/11) and OK goes
// on as if it had been: nothing is read back, so a camera clock outside the
// window does not end the run.
TEST_P(MainDialogTest, AClockRefusedForTheWindowIsNotReadBack) {
  constexpr unsigned char kUpArrow = 30;
  constexpr UInt8 kUpArrowKey = 0x7E;
  sim::reflex::Camera cam = routeCamera(route());
  cam.clock = MacSeconds(1999, 12, 31, 23, 59, 59) - kMacEpochOfCamera;
  std::optional<std::string> refused;
  std::optional<std::string> after;
  ScriptedUser user;
  user.pressReturn();                             // the camera's clock is outside: the computer's is shown
  ClickPane(user, "Date").pressTab().pressTab();  // month, day, year
  for (int year = 2026; year < 2031; ++year) user.key(kUpArrow, kUpArrowKey);
  user.pressReturn()
      .look([&] { refused = frontAlertText(); })
      .pressReturn()
      .look([&] { after = frontAlertText(); })
      .pressReturn();
  EXPECT_EQ(showSettings(route(), cam), 0x01000000u);
  EXPECT_EQ(refused, expectedMessage(route().plugin, 11));
  EXPECT_EQ(after.value_or(""), "") << "no error alert";
  std::size_t clockReads = 0;
  for (const sim::reflex::RecordedCall& call : sim::reflex::calls(route().driver)) {
    if (call.op == "readSetting" && !call.args.empty() && call.args[0] == camlink::kSettingTagDateTime) ++clockReads;
  }
  EXPECT_EQ(clockReads, 1u) << "read at start-up only";
  EXPECT_EQ(camera().clock, MacSeconds(1999, 12, 31, 23, 59, 59) - kMacEpochOfCamera);
}

// A failing or missing driver call ends the run with its status (7 for a
// missing slot) after the communication error alert, at start-up, while
// the dialog idles, or when OK writes.
TEST_P(MainDialogTest, ADriverFailureEndsTheRunWithTheCommunicationError) {
  struct Case {
    const char* name;
    std::function<void(ScriptedUser&, sim::reflex::Driver)> act;
    UInt32 word;
  };
  const Case cases[] = {
      {"start-up read", [](ScriptedUser&, sim::reflex::Driver d) { sim::reflex::failNext(d, "readSetting", {0x55}); },
       0x01000055},
      {"idle mid-run",
       [](ScriptedUser& user, sim::reflex::Driver d) {
         TypeOwner(user, "Carol").look([d] { sim::reflex::failNext(d, "cameraIdle", {0x33}); }).idle(60);
       },
       0x01000033},
      {"missing idle slot", [](ScriptedUser&, sim::reflex::Driver d) { sim::reflex::hideSlots(d, {"cameraIdle"}); },
       0x01000007},
      {"owner write on OK",
       [](ScriptedUser& user, sim::reflex::Driver d) {
         TypeOwner(user, "Dave").look([d] { sim::reflex::failNext(d, "writeSetting", {0x44}); }).pressReturn();
       },
       0x01000044},
      // Both pages fail on OK: each failure stores its status and quits, and
      // the one alert of the run is shown once.
      {"owner and personal functions on OK",
       [](ScriptedUser& user, sim::reflex::Driver d) {
         TypeOwner(user, "Erin");
         ClickPage(user, 2);
         ClickPane(user, "Brst").look([d] {
           sim::reflex::failNext(d, "writeSetting", {0x44});
           sim::reflex::failNext(d, "setPersonalFunctionEx", {0x46});
         });
         user.pressReturn();
       },
       0x01000046},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::reflex::reset();
    std::optional<std::string> alert;
    ScriptedUser user;
    c.act(user, route().driver);
    user.look([&] { alert = frontAlertText(); }).pressReturn();
    EXPECT_EQ(showSettings(route()), c.word);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(alert, expectedMessage(route().plugin, 9));
    EXPECT_EQ(camera().owner, "Owner");
  }
}

// Two cards listed: sizes below 1 MB in KB, from 1 MB in MB; a card with no
// space is "no card" (setui_r230 grays its format button); a camera without
// body number grays the caption and goes on.
TEST_P(MainDialogTest, CardListAndMissingBodyNumber) {
  sim::reflex::Camera cam = routeCamera(route());
  cam.bodyID = 0;
  cam.volumes[0].totalSpace = 1024;
  cam.volumes[0].freeSpace = 1023;
  sim::reflex::Volume empty;
  empty.name = "B:";
  cam.volumes.push_back(empty);
  std::map<std::string, std::string> shown;
  bool captionEnabled = true;
  bool formatShown = false;
  bool formatEnabled[2] = {};
  ScriptedUser user;
  user.look([&] {
        for (const char* id : {"StaC", "FreC", "FulC", "StaS", "Body"}) {
          char key[5] = {};
          std::memcpy(key, id, 4);
          shown[id] = Text(key);
        }
        captionEnabled = FrontPane("BdyP")->IsEnabled();
        formatShown = FrontPane("BfmC")->IsVisible();
        formatEnabled[0] = FrontPane("BfmC")->IsEnabled();
        formatEnabled[1] = FrontPane("BfmS")->IsEnabled();
      })
      .pressEscape();
  EXPECT_EQ(showSettings(route(), cam), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(shown["StaC"], "Ready");
  EXPECT_EQ(shown["FreC"], "1023 KB");
  EXPECT_EQ(shown["FulC"], "1.00 MB");
  EXPECT_EQ(shown["StaS"], "No card");
  EXPECT_EQ(shown["Body"], "-");
  EXPECT_FALSE(captionEnabled);
  const bool r230 = route().plugin.expTable;
  EXPECT_EQ(formatShown, r230);
  if (r230) {
    EXPECT_TRUE(formatEnabled[0]);
    EXPECT_FALSE(formatEnabled[1]);
  }
}

// A camera that lists one card only: the second slot keeps its dashes and,
// being empty, its format button is gray (setui_r230).
TEST_P(MainDialogTest, SecondSlotNotListed) {
  sim::reflex::Camera cam = routeCamera(route());
  ASSERT_EQ(cam.volumes.size(), 1u);
  std::string status;
  bool formatEnabled[2] = {};
  ScriptedUser user;
  user.look([&] {
        status = Text("StaS");
        formatEnabled[0] = FrontPane("BfmC")->IsEnabled();
        formatEnabled[1] = FrontPane("BfmS")->IsEnabled();
      })
      .pressEscape();
  EXPECT_EQ(showSettings(route(), cam), 0x01000001u);
  EXPECT_EQ(status, "-");
  if (route().plugin.expTable) {
    EXPECT_TRUE(formatEnabled[0]);
    EXPECT_FALSE(formatEnabled[1]);
  }
}

// Card sizes come in KB: a card of 4 GiB or more passes 32 bits in bytes.
TEST_P(MainDialogTest, CardsOfFourGigabytesOrMore) {
  sim::reflex::Camera cam = routeCamera(route());
  cam.volumes[0].totalSpace = 6 * 1024 * 1024;
  cam.volumes[0].freeSpace = 4 * 1024 * 1024;
  std::string free, full;
  ScriptedUser user;
  user.look([&] {
        free = Text("FreC");
        full = Text("FulC");
      })
      .pressEscape();
  EXPECT_EQ(showSettings(route(), cam), 0x01000001u);
  // The basic page shows every size from 1 MB in MB.
  EXPECT_EQ(free, "4096.00 MB");
  EXPECT_EQ(full, "6144.00 MB");
}

// The camera is polled on every pass and kept awake every 400th: between
// two keep-alive reads of the model descriptor lie exactly 400 polls. The
// dialog also reads it at start-up and once more when it closes.
TEST_P(MainDialogTest, KeepAliveEvery400Passes) {
  ScriptedUser user;
  // Each step lets a second pass: at least one pass of the loop.
  for (int pass = 0; pass < 1250; ++pass) user.idle(60);
  user.pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  auto names = sim::reflex::callNames(route().driver);
  std::vector<std::size_t> idlesBefore;
  std::size_t idles = 0;
  for (const std::string& name : names) {
    if (name == "cameraIdle") ++idles;
    if (name == "getModelDescrip") idlesBefore.push_back(idles);
  }
  ASSERT_GE(idles, 1250u);
  ASSERT_GE(idlesBefore.size(), 5u) << "start-up, at least three keep-alives, close";
  EXPECT_EQ(idlesBefore.front(), 0u);
  EXPECT_EQ(idlesBefore.back(), idles);
  for (std::size_t i = 2; i + 1 < idlesBefore.size(); ++i) EXPECT_EQ(idlesBefore[i] - idlesBefore[i - 1], 400u);
}

INSTANTIATE_TEST_SUITE_P(Plugins, MainDialogTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kRoutes[info.param].plugin.name);
                         });

}  // namespace
}  // namespace setuitest
