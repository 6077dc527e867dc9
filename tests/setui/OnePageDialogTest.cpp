// setui_r250's one-page settings dialog run through its emulated driver
// (fwcamdrvp), a scripted user at the controls: OK writes the owner name and
// the clock as shown, Cancel writes nothing, the battery icons by level, a
// camera clock before 2004, a missing card, formatting after the
// confirmation (and not when declined), and the silent status 193.
#include <optional>

#include "FrontWindow.h"
#include "LCicnButton.h"
#include "PluginMessages.h"
#include "ReflexRoute.h"
#include "platform/Clock.h"

namespace setuitest {
namespace {

using testsupport::ScriptedUser;

class OnePageDialogTest : public ReflexSetuiTest {
 protected:
  void SetUp() override {
    ReflexSetuiTest::SetUp();
    platform::clock::setLocalSecondsSince1904(kMacNow);
  }
  static const Route& route() { return kRoutes[2]; }
  static sim::reflex::Camera& camera() { return sim::reflex::camera(route().driver, 0); }
  static std::size_t count(const std::string& op) {
    auto names = sim::reflex::callNames(route().driver);
    return std::size_t(std::count(names.begin(), names.end(), op));
  }

  const UInt32 kMacNow = MacSeconds(2026, 6, 15, 9, 30, 0);
};

// OK writes what is shown whether changed or not: the owner name and the
// camera's own running time.
TEST_F(OnePageDialogTest, OKWritesTheOwnerNameAndClockCancelNothing) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    sim::reflex::reset();
    std::string model;
    std::string card;
    ScriptedUser user;
    user.look([&] {
      model = Text("Cmdl");
      card = Text("FreC") + " / " + Text("FulC");
    });
    if (ok) {
      user.idle(60).pressReturn();
    } else {
      TypeOwner(user, "Eve").pressEscape();
    }
    EXPECT_EQ(showSettings(route()), ok ? 0x01000000u : 0x01000001u);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(model, "Vorel Reflex");
    EXPECT_EQ(card, "31.25 MB / 62.50 MB");
    EXPECT_EQ(count("writeSetting"), ok ? 2u : 0u);
    EXPECT_EQ(camera().owner, "Owner");
    EXPECT_EQ(camera().clock, kCameraClock + (ok ? 1 : 0)) << "the camera's time, run on a second";
  }
}

// OK writes the owner name and then the clock whatever the owner write
// answered; a failing write (the clock's too) ends the run with its status
// as the result, behind one error alert even when both fail.
TEST_F(OnePageDialogTest, OKWritesBothAndAFailedWriteIsTheResult) {
  struct Case {
    const char* name;
    std::vector<sim::reflex::dsERRORCODE> writes;  // owner, clock
    UInt32 word;
    bool clockWritten;
  };
  const Case cases[] = {
      {"clock write fails", {0, 0x44}, 0x01000044u, false},
      {"owner write fails", {0x45, 0}, 0x01000045u, true},
      {"both fail", {0x45, 0x44}, 0x01000044u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::reflex::reset();
    std::optional<std::string> alert;
    std::optional<std::string> second;
    ScriptedUser user;
    user.look([&] { sim::reflex::failNext(route().driver, "writeSetting", c.writes); })
        .idle(60)
        .pressReturn()
        .look([&] { alert = frontAlertText(); })
        .pressReturn()
        .look([&] { second = frontAlertText(); })
        .pressReturn();
    EXPECT_EQ(showSettings(route()), c.word);
    EXPECT_EQ(count("writeSetting"), 2u);
    EXPECT_EQ(camera().clock, c.clockWritten ? kCameraClock + 1 : kCameraClock) << "the camera's time, run on a second";
    EXPECT_EQ(alert, expectedMessage(route().plugin, 4));
    EXPECT_EQ(second.value_or(""), "") << "one error alert";
  }
}

// The card the dialog asked for is shown whatever count the driver answers.
TEST_F(OnePageDialogTest, TheCardIsShownWhateverCountTheDriverAnswers) {
  sim::reflex::Camera cam = routeCamera(route());
  cam.answersNoVolumeCount = true;
  std::string card;
  ScriptedUser user;
  user.look([&] { card = Text("StaC") + " " + Text("FreC") + " / " + Text("FulC"); }).pressEscape();
  EXPECT_EQ(showSettings(route(), cam), 0x01000001u);
  EXPECT_EQ(card, "Ready 31.25 MB / 62.50 MB");
}

TEST_F(OnePageDialogTest, BatteryIconsByLevel) {
  struct Case {
    UInt32 battery;
    ResIDT icon;
  };
  const Case cases[] = {{0x10000003, 151}, {3, 150}, {4, 149}, {6, 148}, {5, 149 /* the layout's */}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.battery);
    sim::reflex::reset();
    sim::reflex::Camera cam = routeCamera(route());
    cam.battery = c.battery;
    ResIDT icon = 0;
    ScriptedUser user;
    user.look([&] { icon = FrontPane<LCicnButton>("Pict")->GetNormalCicnID(); }).pressEscape();
    EXPECT_EQ(showSettings(route(), cam), 0x01000001u);
    EXPECT_EQ(icon, c.icon);
  }
}

// A camera clock before 2004 shows STR# 300 item 7 and the fields follow
// the computer's clock, which OK then writes.
TEST_F(OnePageDialogTest, CameraClockBefore2004FallsBackToTheComputer) {
  sim::reflex::Camera cam = routeCamera(route());
  cam.clock = MacSeconds(2003, 12, 31, 23, 59, 59) - kMacEpochOfCamera;
  std::optional<std::string> alert;
  bool syncEnabled = true;
  ScriptedUser user;
  user.look([&] { alert = frontAlertText(); })
      .pressReturn()
      .look([&] { syncEnabled = FrontPane("B_pc")->IsEnabled(); })
      .pressReturn();
  EXPECT_EQ(showSettings(route(), cam), 0x01000000u);
  EXPECT_EQ(alert, expectedMessage(route().plugin, 7));
  EXPECT_FALSE(syncEnabled);
  EXPECT_EQ(camera().clock, kMacNow - kMacEpochOfCamera);
}

// A date edited to before 2004 snaps to 2004-01-01 00:00:00, and the clock
// stands still while edited: OK writes what the fields show.
TEST_F(OnePageDialogTest, ADateBefore2004SnapsToTheFirstDayAccepted) {
  constexpr unsigned char kDownArrow = 31;
  constexpr UInt8 kDownArrowKey = 0x7D;
  UInt32 shown = 0;
  ScriptedUser user;
  ClickPane(user, "Date").pressTab().pressTab();  // month, day, year
  for (int year = 2026; year >= 2003; --year) user.key(kDownArrow, kDownArrowKey);
  user.look([&] { shown = ShownClock(); }).idle(120).pressReturn();
  EXPECT_EQ(showSettings(route()), 0x01000000u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(shown, MacSeconds(2004, 1, 1, 0, 0, 0));
  EXPECT_EQ(camera().clock, MacSeconds(2004, 1, 1, 0, 0, 0) - kMacEpochOfCamera);
}

TEST_F(OnePageDialogTest, WithoutACardTheFormatButtonIsGray) {
  sim::reflex::Camera cam = routeCamera(route());
  cam.volumes.clear();
  std::string status;
  bool formatEnabled = true;
  ScriptedUser user;
  user.look([&] {
        status = Text("StaC");
        formatEnabled = FrontPane("BfmC")->IsEnabled();
      })
      .pressEscape();
  EXPECT_EQ(showSettings(route(), cam), 0x01000001u);
  EXPECT_EQ(status, "No card");
  EXPECT_FALSE(formatEnabled);
}

// The format button asks first; confirmed, the card is formatted behind a
// progress message whose button is gray until the end, and read again.
// Declined, nothing is formatted and the card is read again all the same.
TEST_F(OnePageDialogTest, FormattingAfterTheConfirmation) {
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "confirmed" : "declined");
    sim::reflex::reset();
    std::optional<std::string> question;
    std::string done;
    std::string freeAfter;
    ScriptedUser user;
    ClickPane(user, "BfmC").look([&] { question = frontAlertText(); });
    if (confirm) {
      user.pressReturn();
      // The progress message draws itself in ten passes before the format;
      // the user waits them out (passes to spare end in the closing loop).
      for (int pass = 0; pass < 12; ++pass) user.idle(1);
      user.look([&] { done = frontAlertText(); }).pressReturn();
    } else {
      user.pressEscape();
    }
    user.look([&] { freeAfter = Text("FreC"); }).pressEscape();
    EXPECT_EQ(showSettings(route()), 0x01000001u);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(question, expectedMessage(route().plugin, 1));
    EXPECT_EQ(count("formatVol"), confirm ? 1u : 0u);
    // Read at start-up, by the format for the card's name, and again after.
    EXPECT_EQ(count("getVols"), confirm ? 3u : 2u);
    if (confirm) {
      EXPECT_EQ(done, expectedMessage(route().plugin, 3));
      EXPECT_EQ(freeAfter, "62.50 MB");
      EXPECT_TRUE(camera().volumes[0].files.empty());
    } else {
      EXPECT_EQ(freeAfter, "31.25 MB");
    }
  }
}

// A failing poll ends the run with the status's low 16 bits; 193 shows no
// alert, others STR# 300 item 4.
TEST_F(OnePageDialogTest, AFailingPollEndsTheRun) {
  for (UInt32 status : {0x020000C1u, 0x33u}) {
    SCOPED_TRACE(status);
    sim::reflex::reset();
    std::optional<std::string> alert;
    ScriptedUser user;
    user.look([status] { sim::reflex::failNext(route().driver, "cameraIdle", {status}); }).idle(60);
    if (status == 0x33) user.look([&] { alert = frontAlertText(); }).pressReturn();
    EXPECT_EQ(showSettings(route()), 0x01000000u | (status & 0xFFFF));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(alert.has_value(), status == 0x33);
    if (alert) {
      EXPECT_EQ(*alert, expectedMessage(route().plugin, 4));
    }
  }
}

}  // namespace
}  // namespace setuitest
