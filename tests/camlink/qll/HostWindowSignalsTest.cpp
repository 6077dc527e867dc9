// A stopping signal while a person has a window up closes it as Cancel would,
// and the run says it was interrupted; a window the person closed before the
// signal answers as usual; a tour stopped part-way says so. The windows are
// shown headless here, a scripted user playing the person.
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>

#include "HostFixture.h"
#include "HostSession.h"
#include "MacWindows.h"
#include "OwnSignals.h"
#include "ScriptedUser.h"
#include "ShownState.h"
#include "Waits.h"
#include "platform/Clock.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/events/Input.h"

namespace qlltest {
namespace {

using namespace sim::host;
using testsupport::ScriptedUser;

// The owner name's field in the camera-information window.
const ControlID kOwnerField = {FOUR_CHAR_CODE("DyTm"), 11};

class HostWindowSignalsTest : public HeadlessWindowsTest {};

// The person types a new owner name into the camera-information window and
// then stops the run: the window is cancelled, the name not written.
TEST_F(HostWindowSignalsTest, ASignalWhileAWindowIsUpClosesItAsCancelWould) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int signal;
    int exitCode;
    const char* says;
  } cases[] = {
      {"settings, Ctrl-C", {"settings"}, SIGINT, 130, "settings interrupted: the window was closed as with Cancel"},
      {"settings, SIGTERM", {"settings"}, SIGTERM, 143, "settings interrupted: the window was closed as with Cancel"},
      {"choose, the terminal closed",
       {"choose"},
       SIGHUP,
       129,
       "choosing the camera interrupted: the window was closed as with Cancel"},
  };
  const std::string ownerBefore = camera->camera().settings().ownerName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedUser person;
    if (c.args[0] == "settings") {
      person.then([] { platform::events::pressButton(testsupport::controlCentre(FrontWindow(), kOwnerField)); });
      person.then([] { platform::events::releaseButton(testsupport::controlCentre(FrontWindow(), kOwnerField)); });
      person.key('Z', 0).then([] { platform::events::releaseKey('Z', 0); });
    }
    // A signal that cannot be sent fails the test; the person then closes
    // the window with Escape, so that the run still ends.
    person.then([&c] {
      if (raiseInThisProgram(c.signal)) return;
      platform::events::pressKey(27, 0x35);
      platform::events::releaseKey(27, 0x35);
    });
    EXPECT_EQ(run(c.args), c.exitCode) << out << err;
    EXPECT_TRUE(person.finished());
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(out, "") << "the run answered as if the person had closed the window";
    EXPECT_EQ(FrontWindow(), nullptr) << "a window was left up";
    // Once the test has failed a scripted person gives no more input: the
    // rows after would only end in the wait for it.
    if (HasFailure()) break;
  }
  EXPECT_EQ(camera->camera().settings().ownerName, ownerBefore) << "the window's change was written";
}

// A notice with only OK, over the window that showed it, holds no signal:
// the notice is read and closed, the window beneath cancelled.
TEST_F(HostWindowSignalsTest, ASignalWhileANoticeIsUpClosesItAndTheWindowBeneath) {
  const struct {
    const char* what;
    int signal;
    int exitCode;
  } rows[] = {
      {"Ctrl-C", SIGINT, 130},
      {"SIGTERM", SIGTERM, 143},
  };
  const std::string ownerBefore = camera->camera().settings().ownerName;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::string notice;
    ScriptedUser person;
    person.then([] { platform::events::pressButton(testsupport::controlCentre(FrontWindow(), kOwnerField)); });
    person.then([] { platform::events::releaseButton(testsupport::controlCentre(FrontWindow(), kOwnerField)); });
    // Keys pressed without their release are not cut to the camera's
    // length: the camera refuses the name, and the window says so.
    person.type("0123456789012345678901234567890123456789").pressReturn();
    person.look([&] { notice = testsupport::frontDialogText(); });
    person.then([&row] {
      if (raiseInThisProgram(row.signal)) return;
      platform::events::pressKey(13, 0x24);
      platform::events::releaseKey(13, 0x24);
    });
    EXPECT_EQ(run({"settings"}), row.exitCode) << out << err;
    EXPECT_TRUE(person.finished());
    EXPECT_EQ(notice, "The settings could not be written to the camera.");
    EXPECT_NE(err.find("settings interrupted: the window was closed as with Cancel"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ(FrontWindow(), nullptr) << "a window was left up";
    if (HasFailure()) break;
  }
  EXPECT_EQ(camera->camera().settings().ownerName, ownerBefore) << "the window's change was written";
}

// A window in front that takes every closing try without answering, busy as
// with the camera, and closes by itself once the tries are spent: it was
// given its grace, not taken for one that will not close, and the window
// beneath is then cancelled as usual. The clock stands still while it is
// up, so the grace cannot run out however slow the machine.
TEST_F(HostWindowSignalsTest, AWindowBusyPastTheTriesThatThenClosesIsNotGivenUp) {
  int escapesTaken = 0;
  ScriptedUser person;
  person.then([&escapesTaken] {
    const std::uint64_t askedBefore = platform::events::timesInputAskedAgain();
    platform::clock::useManualTime();
    const Rect bounds{60, 60, 160, 300};
    WindowRef busy = NewCWindow(nullptr, &bounds, reinterpret_cast<const unsigned char*>("\x04"
                                                                                           "Busy"),
                                 true, plainDBox, kFirstWindowOfClass, false, nullptr);
    if (raiseInThisProgram(SIGINT)) {
      EXPECT_TRUE(testsupport::waitUntil("the closing begun",
                                         [&] { return platform::events::timesInputAskedAgain() != askedBefore; }));
      // The closing's tries come each time the window looks for input; the
      // first look that finds none is one in which the closing gave
      // nothing: every try was spent.
      EventRecord event{};
      while (true) {
        if (!GetNextEvent(everyEvent, &event)) {
          if (escapesTaken > 0) break;
          continue;
        }
        if (event.what == keyDown && (event.message & charCodeMask) == 0x1B) ++escapesTaken;
        if (event.what == updateEvt) {
          BeginUpdate(busy);
          EndUpdate(busy);
        }
      }
    }
    DisposeWindow(busy);
    platform::clock::useRealTime();
  });
  EXPECT_EQ(run({"settings"}), 130) << out << err;
  EXPECT_TRUE(person.finished());
  EXPECT_GT(escapesTaken, 0) << "the busy window was not tried";
  EXPECT_NE(err.find("settings interrupted: the window was closed as with Cancel"), std::string::npos) << err;
  EXPECT_EQ(err.find("would not close"), std::string::npos) << err;
  EXPECT_EQ(out, "");
  EXPECT_EQ(FrontWindow(), nullptr) << "a window was left up";
}

// The X display lost while the window is up (its server gone) closes it as
// Cancel would, and the run says so as it says a display without a server.
TEST_F(HostWindowSignalsTest, TheDisplayLostWhileAWindowIsUpClosesItAsCancelWould) {
  const std::string ownerBefore = camera->camera().settings().ownerName;
  ScriptedUser person;
  person.then([] { platform::events::pressButton(testsupport::controlCentre(FrontWindow(), kOwnerField)); });
  person.then([] { platform::events::releaseButton(testsupport::controlCentre(FrontWindow(), kOwnerField)); });
  person.key('Z', 0).then([] { platform::events::releaseKey('Z', 0); });
  person.then([] { platform::display::loseDisplayForTests(); });
  EXPECT_EQ(run({"settings"}), kExitUsage) << out << err;
  EXPECT_TRUE(person.finished());
  EXPECT_NE(err.find("settings: the X display was lost (its server went away, or the connection to it was cut): "
                     "the window was closed as with Cancel"),
            std::string::npos)
      << err;
  EXPECT_EQ(out, "");
  EXPECT_EQ(FrontWindow(), nullptr) << "a window was left up";
  EXPECT_EQ(camera->camera().settings().ownerName, ownerBefore) << "the window's change was written";
}

TEST_F(HostWindowSignalsTest, AWindowClosedBeforeTheSignalAnswersAsUsual) {
  ScriptedUser person;
  person.pressEscape();
  // Once the run has said how the window was closed, the signal comes.
  WatchedOutput output([](const std::string& written) {
    if (written.find("Settings closed with Cancel.\n") != std::string::npos) raiseInThisProgram(SIGINT);
  });
  WatchedOutput errors([](const std::string&) {});
  EXPECT_EQ(runHost({"settings"}, output.file(), errors.file()), kExitOK) << errors.written();
  EXPECT_TRUE(person.finished());
  EXPECT_EQ(output.written(), "Settings closed with Cancel.\n");
  EXPECT_EQ(errors.written().find("interrupted"), std::string::npos) << errors.written();
}

TEST_F(HostWindowSignalsTest, ATourDoneBeforeTheSignalAnswersAsUsual) {
  const std::string tour = folder + "/tour";
  // The files are listed once the tour is over: then the signal comes.
  WatchedOutput output([&](const std::string& written) {
    if (written == tour + "/camlink-camera-connection.png\n") raiseInThisProgram(SIGINT);
  });
  WatchedOutput errors([](const std::string&) {});
  EXPECT_EQ(runHost({"choose", "--tour", tour}, output.file(), errors.file()), kExitOK) << errors.written();
  EXPECT_EQ(output.written(), tour + "/camlink-camera-connection.png\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(tour + "/camlink-camera-connection.png"));
}

// The person presses Ctrl-C the `ask`-th time the toolbox waits for input,
// on the user-interface thread, before the tour takes its next step.
class CtrlCAtAsk {
 public:
  explicit CtrlCAtAsk(int ask) {
    platform::events::setPresenter([this, ask] {
      platform::display::present();
      if (++asks_ == ask) raiseInThisProgram(SIGINT);
    });
  }
  ~CtrlCAtAsk() { platform::events::setPresenter([] { platform::display::present(); }); }
  CtrlCAtAsk(const CtrlCAtAsk&) = delete;
  CtrlCAtAsk& operator=(const CtrlCAtAsk&) = delete;

 private:
  int asks_ = 0;
};

TEST_F(HostWindowSignalsTest, ATourStoppedPartWaySaysSo) {
  // The whole tour of the library's windows draws nine.
  constexpr std::size_t kWholeTour = 9;
  constexpr int kPartWay = 4;
  const std::string tour = folder + "/tour";
  const sim::compact::CameraSettings before = camera->camera().settings();
  {
    CtrlCAtAsk person(kPartWay);
    EXPECT_EQ(run({"settings", "--tour", tour}), kExitInterrupted) << out << err;
  }
  EXPECT_NE(err.find("the tour was interrupted"), std::string::npos) << err;
  std::vector<std::string> drawn = namesIn(tour);
  EXPECT_GE(drawn.size(), 1u);
  EXPECT_LT(drawn.size(), kWholeTour) << "the tour went on after the signal";
  for (const std::string& name : drawn) {
    EXPECT_NE(out.find(tour + "/" + name + "\n"), std::string::npos) << name << " was drawn but not listed";
  }
  EXPECT_EQ(FrontWindow(), nullptr) << "a window was left up";
  EXPECT_EQ(camera->camera().settings().developParams, before.developParams);
  EXPECT_TRUE(camera->camera().card("A:\\")->findFile("DCIM\\100QUILL\\IMG_0001.JPG") != nullptr)
      << "the card was formatted";
}

}  // namespace
}  // namespace qlltest
