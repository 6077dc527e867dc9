// The camera-information window driven by the scripted user: what it shows,
// what it writes to the camera, and what it answers.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "CameraInfoFixture.h"
#include "ShownState.h"
#include "caminfo/CameraInfoLogic.h"
#include "caminfo/CameraInfoWindow.h"
#include "platform/CoreTesting.h"
#include "platform/carbonevents/CarbonEventsTesting.h"

namespace camlink::test {
namespace {

using testsupport::ScriptedUser;

TEST_F(CameraInfoTest, ShowsWhatTheCameraSays) {
  sim::compact::CameraModel m = model();
  m.firmwareVersion = 0x01020304;
  m.bodyId = 0x00AB0007;
  open(m, {card("A:\\")});
  std::string texts[8];
  ControlPartCode apply = 0;
  UInt32 clock = 0;
  ScriptedUser user;
  user.look([&] {
    for (SInt32 i = 0; SInt32 item : {STXT9, STXT10, STXT37, EDIT11, STXT19, STXT26, STXT27, STXT29})
      texts[i++] = shownText(front(), item);
    apply = hilite(front(), BUT38);
    clock = shownCameraTime(front());
  });
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(texts[0], "Vorel Quill 500");
  EXPECT_EQ(texts[1], "1.2.3.4");
  EXPECT_EQ(texts[2], "00AB00007");
  EXPECT_EQ(texts[3], kOwner);
  EXPECT_EQ(texts[4], "Full");
  EXPECT_EQ(texts[5], "Card inserted");
  EXPECT_EQ(texts[6], "64.00 MB");
  EXPECT_EQ(texts[7], "No card");
  EXPECT_EQ(apply, 255) << "nothing to apply yet";
  EXPECT_EQ(clock, kCameraTime);
}

TEST_F(CameraInfoTest, CancelWritesNothing) {
  open(model(), {card("A:\\")});
  ScriptedUser user;
  typeOwner(user, "Bob");
  clickItem(user, CHECK_BOX);
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(settings().ownerName, kOwner);
  EXPECT_EQ(settings().clock.secondsSince1970(), kCameraTime);
}

// Apply writes and keeps the window open; OK writes and closes.
TEST_F(CameraInfoTest, ApplyAndOKWriteOwnerAndClock) {
  struct Row {
    const char* name;
    SInt32 closing;
    Boolean result;
  } rows[] = {{"Apply, then Cancel", BUT2, false}, {"Apply, then OK", BUT1_OK, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    open(model(), {card("A:\\")});
    platform::clock::setLocalSecondsSince1904(kCameraTime + 2082844800u + kSecondsPerDay);
    ControlPartCode applyAfterEdit = 0;
    ControlPartCode applyAfterWrite = 0;
    ScriptedUser user;
    typeOwner(user, "Bob");
    clickItem(user, CHECK_BOX);  // the computer's clock: a day later
    user.look([&] { applyAfterEdit = hilite(front(), BUT38); });
    clickItem(user, BUT38);
    user.look([&] { applyAfterWrite = hilite(front(), BUT38); });
    clickItem(user, row.closing);
    EXPECT_EQ(DoCameraInfoWindowFromNib(), row.result);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(applyAfterEdit, 0);
    EXPECT_EQ(applyAfterWrite, 255);
    EXPECT_EQ(settings().ownerName, "Bob");
    EXPECT_EQ(settings().clock.secondsSince1970(), kCameraTime + kSecondsPerDay);
    camlink::resetForTests();
    platform::usb::VirtualBus::instance().unplugAll();
    SetUp();
  }
}

TEST_F(CameraInfoTest, OKWritesTheOwnerName) {
  open(model(), {card("A:\\")});
  ScriptedUser user;
  typeOwner(user, "Carol");
  user.pressReturn();  // the default button
  EXPECT_TRUE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(settings().ownerName, "Carol");
  EXPECT_EQ(settings().clock.secondsSince1970(), kCameraTime) << "the clock was not touched";
}

TEST_F(CameraInfoTest, AFortyCharacterOwnerNameIsCutWithABeep) {
  open(model(), {card("A:\\")});
  const std::string forty = "0123456789012345678901234567890123456789";
  std::string shown;
  ScriptedUser user;
  typeOwner(user, forty);
  user.look([&] { shown = shownText(front(), EDIT11); });
  clickItem(user, BUT1_OK);
  std::uint64_t beeps = platform::sound::beepCount();
  EXPECT_TRUE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(shown, forty.substr(0, 31));
  EXPECT_EQ(platform::sound::beepCount() - beeps, 9u) << "one beep for each key past the 31st";
  EXPECT_EQ(settings().ownerName, forty.substr(0, 31));
}

// The shown clock runs on in whole seconds while the time field has no
// focus, and stands still while it has; a clock field that had the focus
// counts as changed, so OK writes the clock.
TEST_F(CameraInfoTest, ClockRunsUnlessTheTimeFieldHasTheFocus) {
  open(model(), {card("A:\\")});
  UInt32 afterTwoSeconds = 0, whileFocused = 0, afterLeaving = 0;
  ScriptedUser user;
  user.idle(125);
  user.look([&] { afterTwoSeconds = shownCameraTime(front()); });
  clickItem(user, EDIT13);
  user.idle(6).idle(180);
  user.look([&] { whileFocused = shownCameraTime(front()); });
  clickItem(user, EDIT11);
  user.idle(6).idle(60).idle(6);
  user.look([&] { afterLeaving = shownCameraTime(front()); });
  clickItem(user, BUT1_OK);
  EXPECT_TRUE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(afterTwoSeconds, kCameraTime + 2);
  EXPECT_LE(whileFocused, afterTwoSeconds + 1) << "stands still once the focus is in";
  EXPECT_GE(afterLeaving, whileFocused + 1) << "runs again";
  EXPECT_EQ(settings().clock.secondsSince1970(), afterLeaving) << "OK wrote the clock";
}

TEST_F(CameraInfoTest, ClickingTheDateFieldAndOKWritesTheClock) {
  open(model(), {card("A:\\")});
  // The camera's own clock runs on while the window is open; what is
  // written is what the window shows.
  UInt32 shown = 0;
  ScriptedUser user;
  clickItem(user, EDIT12);
  user.idle(6);
  user.look([&] {
    shown = shownCameraTime(front());
    camera->camera().setSettings([&] {
      sim::compact::CameraSettings s = settings();
      s.clock.set(0);
      return s;
    }());
  });
  clickItem(user, BUT1_OK);
  EXPECT_TRUE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(settings().clock.secondsSince1970(), shown);
}

// The running clock moves the date across midnight, so that a later write
// sends the new day.
TEST_F(CameraInfoTest, RunningClockCarriesTheDateAcrossMidnight) {
  open(model(), {card("A:\\")});
  camera->camera().setSettings([&] {
    sim::compact::CameraSettings s = settings();
    s.clock.set(kCameraTime + 12 * 3600 - 2);  // 23:59:58
    return s;
  }());
  UInt32 shown = 0;
  ScriptedUser user;
  user.idle(65).idle(65).idle(65);
  clickItem(user, EDIT13);
  user.idle(6);
  user.look([&] { shown = shownCameraTime(front()); });
  clickItem(user, BUT1_OK);
  EXPECT_TRUE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_GE(shown, kCameraTime + 12 * 3600 + 1) << "the next day, not yesterday";
  EXPECT_EQ(settings().clock.secondsSince1970(), shown);
}

TEST_F(CameraInfoTest, AClockOutsideTheYearsIsResetToTheComputersWithANote) {
  open(model(), {card("A:\\")});
  camera->camera().setSettings([&] {
    sim::compact::CameraSettings s = settings();
    s.clock.set(852076800);  // 1997-01-01
    return s;
  }());
  platform::clock::setLocalSecondsSince1904(kCameraTime + 2082844800u);
  std::string note;
  UInt32 shown = 0;
  ControlPartCode apply = 0;
  ScriptedUser user;
  user.look([&] { note = testsupport::frontDialogText(); });
  user.clickItem(1);  // Return would wait out its highlight on the manual clock
  user.look([&] {
    shown = shownCameraTime(front());
    apply = hilite(front(), BUT38);
  });
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_NE(note.find("1998 to 2030"), std::string::npos) << note;
  EXPECT_EQ(shown, kCameraTime);
  EXPECT_EQ(apply, 0);
}

// OK with a write the camera refuses shows the alert and keeps the window,
// with its changes, open; a later OK that succeeds closes it.
TEST_F(CameraInfoTest, OKWithAFailingWriteKeepsTheWindowOpen) {
  open(model(), {card("A:\\")});
  std::string alert;
  bool stillOpen = false;
  ControlPartCode apply = 0;
  ScriptedUser user;
  typeOwner(user, "Dave");
  // A name put in without a key release is not cut: the camera refuses it.
  user.look([&] { PutAndSelectCStringToItem(front(), EDIT11, "0123456789012345678901234567890123456789"); });
  clickItem(user, BUT1_OK);
  user.look([&] { alert = testsupport::frontDialogText(); });
  user.clickItem(1);
  user.look([&] {
    stillOpen = testsupport::frontWindowTitle() == "Camera Information";
    apply = hilite(front(), BUT38);
  });
  clickItem(user, EDIT11);
  typeReleasing(user, "\x1D");  // a key released in the field cuts the name
  clickItem(user, BUT1_OK);
  EXPECT_TRUE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, "The settings could not be written to the camera.");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(apply, 0) << "the change is still to be written";
  EXPECT_EQ(settings().ownerName, "0123456789012345678901234567890");
}

TEST_F(CameraInfoTest, AnUnreadableCameraShowsTheAlertAndNoWindow) {
  open(model(), {card("A:\\")});
  camera->camera().addReplyFault(sim::compact::ReplyFault::truncatedTo(16));
  std::string alert;
  ScriptedUser user;
  user.look([&] { alert = testsupport::frontDialogText(); });
  user.clickItem(1);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_NE(alert.find("could not be read"), std::string::npos) << alert;
  EXPECT_EQ(FrontWindow(), nullptr);
}

// A script whose steps run out while the window waits: the scripted user
// fails the test and throws out of the window's loop.
void runTheWindowWithoutSteps() {
  ScriptedUser user;
  try {
    DoCameraInfoWindowFromNib();
  } catch (const testsupport::NoStepLeft&) {
  }
}

// What a failed run leaves goes with the resets, so that the next test finds
// the window as new: the library's reset removes the window's clock.
TEST_F(CameraInfoTest, AWindowAFailedScriptEndedLeavesNothingForTheNext) {
  open(model(), {card("A:\\")});
  EXPECT_NONFATAL_FAILURE(runTheWindowWithoutSteps(), "waits for input");
  ASSERT_EQ(platform::carbonevents::installedTimerCount(), 1u) << "the window's clock, left running";
  camlink::resetForTests();
  EXPECT_EQ(platform::carbonevents::installedTimerCount(), 0u);
  platform::usb::VirtualBus::instance().unplugAll();
  TearDown();
  SetUp();
  open(model(), {card("A:\\")});
  ScriptedUser user;
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(FrontWindow(), nullptr);
}

}  // namespace
}  // namespace camlink::test
