// The older plug-ins' main camera window, run as the host reaches it: an
// emulated FireWire driver hands the plug-in its table, a scripted user
// works the window, and the driver's record tells what reached the camera.
// Every test runs both plug-ins (setui_r210, setui_r220) in manual time with
// the computer's clock at 2026-12-14 10:00:00.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "DateTimeUtils.h"
#include "LApplication.h"
#include "LCicnButton.h"
#include "LClock.h"
#include "LPageController.h"
#include "LWindow.h"
#include "MacWindows.h"
#include "OlderMessages.h"
#include "OlderWindowSteps.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "platform/BundlePaths.h"
#include "platform/Clock.h"
#include "platform/events/Input.h"

namespace setuitest::oldercamerawindow {
namespace {

using sim::reflex::Driver;
using testsupport::ScriptedUser;

constexpr UInt32 kSecondsTo1970 = 2082844800;
constexpr unsigned char kUpArrow = 30;
constexpr UInt8 kUpArrowKey = 0x7E;

UInt32 macSeconds(SInt16 year, SInt16 month, SInt16 day, SInt16 hour, SInt16 minute, SInt16 second) {
  DateTimeRec date{year, month, day, hour, minute, second, 0};
  UInt32 seconds = 0;
  DateToSeconds(&date, &seconds);
  return seconds;
}

const UInt32 kNow = macSeconds(2026, 12, 14, 10, 0, 0);
const UInt32 kCameraTime = macSeconds(2026, 6, 1, 12, 0, 0);

struct Flavour {
  const Plugin& plugin;
  bool flaggedWords;  // setui_r220: 0x01000000 | low 24 bits
  SInt16 messages;    // its message list
  // setui_r220 shows the alert of an idle failure as the run ends;
  // setui_r210 ends silently.
  bool alertsIdleFailure;
  UInt16 formatRoom;  // the entries asked of getVols before a format

  UInt32 word(UInt32 value) const { return flaggedWords ? 0x01000000 | (value & 0x00FFFFFF) : value; }
};

const Flavour kFlavours[] = {
    {kPlugins[3], false, 130, false, 3},
    {kPlugins[4], true, 300, true, 1},
};

PaneIDT paneID(const char* name) {
  return PaneIDT(UInt32(UInt8(name[0])) << 24 | UInt32(UInt8(name[1])) << 16 | UInt32(UInt8(name[2])) << 8 |
                 UInt8(name[3]));
}

std::string textOf(LPane* pane) {
  if (!pane) return {};
  Str255 text;
  pane->GetDescriptor(text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string mainText(PaneIDT id) { return textOf(mainPane(id)); }

// The text of 'Msg2' of the front window.
std::string frontSecondText() {
  LWindow* window = LWindow::FetchWindowObject(FrontWindow());
  return textOf(window ? window->FindPaneByID(FOUR_CHAR_CODE("Msg2")) : nullptr);
}

// The moment the two clocks show together (date of one, time of the other).
UInt32 shownTime() {
  auto* date = dynamic_cast<LClock*>(mainPane(FOUR_CHAR_CODE("Date")));
  auto* time = dynamic_cast<LClock*>(mainPane(FOUR_CHAR_CODE("Time")));
  if (!date || !time) return 0;
  LongDateRec day{};
  LongDateRec moment{};
  date->GetLongDate(day);
  time->GetLongDate(moment);
  return macSeconds(day.ld.year, day.ld.month, day.ld.day, moment.ld.hour, moment.ld.minute, moment.ld.second);
}

class OlderCameraWindowTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR, std::string(SIM_REFLEX_HOSTS_DIR) + "/standard/Resources"});
    platform::clock::useManualTime();
    platform::clock::setLocalSecondsSince1904(kNow);
  }
  void TearDown() override {
    SetuiTest::TearDown();
    sim::reflex::reset();
  }

  // A camera of the model whose plug-in is `flavour`'s, its clock at
  // 2026-06-01 12:00:00.
  static sim::reflex::Camera cameraFor(const Flavour& flavour) {
    sim::reflex::Camera camera = routeCamera(routeOf(flavour.plugin));
    camera.clock = kCameraTime - kSecondsTo1970;
    return camera;
  }
  static UInt32 run(sim::reflex::Camera camera) {
    return showSettingsThrough(Driver::kFireWire, "org.vorel.drivers.fwcamdrv", std::move(camera));
  }
  static sim::reflex::Camera& theCamera() { return sim::reflex::camera(Driver::kFireWire, 0); }
  static std::size_t callCount(const std::string& op) {
    auto names = sim::reflex::callNames(Driver::kFireWire);
    return std::size_t(std::count(names.begin(), names.end(), op));
  }
  // The tags written, in order.
  static std::vector<UInt64> writtenTags() {
    std::vector<UInt64> tags;
    for (const auto& call : sim::reflex::calls(Driver::kFireWire)) {
      if (call.op == "writeSetting") tags.push_back(call.args.at(0));
    }
    return tags;
  }
  std::string message(const Flavour& flavour, SInt16 item) { return OlderMessage(flavour.plugin, item); }
};

TEST_F(OlderCameraWindowTest, OpensShowingTheCameraAndCancels) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::map<std::string, std::string> shown;
    UInt32 clock = 0;
    ResIDT battery = 0;
    bool applyEnabled = true;
    user.look([&] {
      for (const char* id : {"Cmdl", "Firm", "Body", "Name", "Stat", "Free", "Full"}) {
        shown[id] = mainText(paneID(id));
      }
      clock = shownTime();
      if (auto* icon = dynamic_cast<LCicnButton*>(mainPane(FOUR_CHAR_CODE("Pict")))) battery = icon->GetNormalCicnID();
      applyEnabled = mainPane(FOUR_CHAR_CODE("Bapp"))->IsEnabled();
    });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown["Cmdl"], "Vorel Reflex");
    EXPECT_EQ(shown["Firm"], "1.0.4");
    EXPECT_EQ(shown["Body"], "004711");
    EXPECT_EQ(shown["Name"], "Owner");
    EXPECT_EQ(shown["Stat"], "A card is in the camera.");
    EXPECT_EQ(shown["Free"], "31.2 MB");  // 32000 KB, in bytes as the model counts them
    EXPECT_EQ(shown["Full"], "62.5 MB");
    EXPECT_EQ(clock, kCameraTime);
    EXPECT_EQ(battery, 133) << "on the power adapter";
    EXPECT_FALSE(applyEnabled);
    EXPECT_TRUE(writtenTags().empty());
    EXPECT_GE(callCount("cameraIdle"), 1u);
    sim::reflex::reset();
  }
}

// The battery word's power source and level choose the icon: the adapter
// (top four bits 1), full (level 6) or low.
TEST_F(OlderCameraWindowTest, BatteryIconFollowsPowerAndLevel) {
  const struct {
    UInt32 word;
    ResIDT icon;
  } kBatteries[] = {{0x10000003, 133}, {0x00000006, 128}, {0x20000006, 128}, {0x00000002, 129}};
  for (const Flavour& flavour : kFlavours) {
    for (const auto& battery : kBatteries) {
      SCOPED_TRACE(std::string(flavour.plugin.name) + " battery " + std::to_string(battery.word));
      ScriptedUser user;
      ResIDT shown = 0;
      user.look([&] {
        if (auto* icon = dynamic_cast<LCicnButton*>(mainPane(FOUR_CHAR_CODE("Pict")))) shown = icon->GetNormalCicnID();
      });
      clickPane(user, FOUR_CHAR_CODE("Bccl"));
      sim::reflex::Camera camera = cameraFor(flavour);
      camera.battery = battery.word;
      EXPECT_EQ(run(std::move(camera)), flavour.word(1));
      EXPECT_EQ(shown, battery.icon);
      sim::reflex::reset();
    }
  }
}

// Owner and clock set from the computer, applied: both reach the camera,
// Apply goes off again, and OK then ends the run without writing again.
TEST_F(OlderCameraWindowTest, ApplyWritesOwnerAndComputerTime) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    bool applyAfterEdit = false;
    bool applyAfterApply = true;
    std::string ownerInCamera;
    UInt32 clockInCamera = 0;
    clickPane(user, FOUR_CHAR_CODE("Name"));
    user.key('a', 0, cmdKey).type("Kiri Studio");
    clickPane(user, FOUR_CHAR_CODE("B_pc"));
    user.look([&] { applyAfterEdit = mainPane(FOUR_CHAR_CODE("Bapp"))->IsEnabled(); });
    clickPane(user, FOUR_CHAR_CODE("Bapp"));
    user.look([&] {
      applyAfterApply = mainPane(FOUR_CHAR_CODE("Bapp"))->IsEnabled();
      ownerInCamera = theCamera().owner;
      clockInCamera = theCamera().clock;
    });
    clickPane(user, FOUR_CHAR_CODE("B_ok"));
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(0));
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(applyAfterEdit);
    EXPECT_FALSE(applyAfterApply);
    EXPECT_EQ(ownerInCamera, "Kiri Studio");
    EXPECT_EQ(clockInCamera, kNow - kSecondsTo1970);
    EXPECT_EQ(writtenTags(), (std::vector<UInt64>{camlink::kSettingTagDateTime, camlink::kSettingTagOwnerName}));
    sim::reflex::reset();
  }
}

// A clock edited by hand stops running and OK writes it, with the owner.
TEST_F(OlderCameraWindowTest, OKWritesTheClockEditedByHand) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    clickPane(user, FOUR_CHAR_CODE("Date"));
    user.key(kUpArrow, kUpArrowKey);  // June -> July
    user.idle(60 * 5);                // five seconds: a frozen clock stays
    clickPane(user, FOUR_CHAR_CODE("B_ok"));
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(0));
    EXPECT_EQ(theCamera().clock, macSeconds(2026, 7, 1, 12, 0, 0) - kSecondsTo1970);
    EXPECT_EQ(theCamera().owner, "Owner");
    EXPECT_EQ(writtenTags(), (std::vector<UInt64>{camlink::kSettingTagDateTime, camlink::kSettingTagOwnerName}));
    sim::reflex::reset();
  }
}

// The running clock follows the computer's, at the camera's offset; OK with
// nothing edited writes nothing.
TEST_F(OlderCameraWindowTest, TheClockRunsAtTheCamerasOffset) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    UInt32 shown = 0;
    user.idle(60 * 90).look([&] { shown = shownTime(); });
    clickPane(user, FOUR_CHAR_CODE("B_ok"));
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(0));
    EXPECT_EQ(shown, kCameraTime + 90);
    EXPECT_TRUE(writtenTags().empty());
    sim::reflex::reset();
  }
}

// A camera clock before 2000: the alert says so, the window shows the
// computer's time with Apply on, and OK writes that time.
TEST_F(OlderCameraWindowTest, CameraClockOutsideTheWindowShowsTheComputersTime) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::optional<std::string> alert;
    UInt32 shown = 0;
    bool applyEnabled = false;
    answerAlert(user, alert);
    user.look([&] {
      shown = shownTime();
      applyEnabled = mainPane(FOUR_CHAR_CODE("Bapp"))->IsEnabled();
    });
    clickPane(user, FOUR_CHAR_CODE("B_ok"));
    sim::reflex::Camera camera = cameraFor(flavour);
    camera.clock = macSeconds(1999, 12, 31, 23, 59, 59) - kSecondsTo1970;
    EXPECT_EQ(run(std::move(camera)), flavour.word(0));
    EXPECT_EQ(alert, message(flavour, 17));
    EXPECT_EQ(shown, kNow);
    EXPECT_TRUE(applyEnabled);
    EXPECT_EQ(theCamera().clock, kNow - kSecondsTo1970);
    sim::reflex::reset();
  }
}

// Both clocks before 2000: the window counts on from 2000-01-01 00:00:00.
TEST_F(OlderCameraWindowTest, ComputerClockOutsideTheWindowTooStartsAt2000) {
  platform::clock::setLocalSecondsSince1904(macSeconds(1998, 5, 1, 8, 0, 0));
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::optional<std::string> alert;
    UInt32 shown = 0;
    answerAlert(user, alert);
    user.idle(60 * 3).look([&] { shown = shownTime(); });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    sim::reflex::Camera camera = cameraFor(flavour);
    camera.clock = 0;
    EXPECT_EQ(run(std::move(camera)), flavour.word(1));
    EXPECT_EQ(alert, message(flavour, 17));
    EXPECT_EQ(shown, macSeconds(2000, 1, 1, 0, 0, 3));
    sim::reflex::reset();
  }
}

// A date entered outside the window: the alert, the clocks back on the
// camera's time, the clock not written. Apply keeps the window; OK keeps
// it in setui_r220 and in setui_r210 still writes the owner name typed and
// ends the run.
TEST_F(OlderCameraWindowTest, ClockEnteredOutsideTheWindowIsNotWritten) {
  const auto enterLateDate = [] {
    auto* date = dynamic_cast<LClock*>(mainPane(FOUR_CHAR_CODE("Date")));
    LongDateRec late{};
    date->GetLongDate(late);
    late.ld.year = 2035;
    date->SetLongDate(late);
    date->BroadcastMessage(date->GetValueMessage(), nullptr);
  };
  for (const char* button : {"Bapp", "B_ok"}) {
    for (const Flavour& flavour : kFlavours) {
      SCOPED_TRACE(std::string(button) + " " + flavour.plugin.name);
      const bool ends = std::string(button) == "B_ok" && !flavour.flaggedWords;
      ScriptedUser user;
      std::optional<std::string> alert;
      UInt32 shown = 0;
      clickPane(user, FOUR_CHAR_CODE("Name"));
      user.key('a', 0, cmdKey).type("Kiri Studio");
      user.look(enterLateDate);
      clickPane(user, paneID(button));
      answerAlert(user, alert);
      if (!ends) {
        user.look([&] { shown = shownTime(); });
        clickPane(user, FOUR_CHAR_CODE("Bccl"));
      }
      EXPECT_EQ(run(cameraFor(flavour)), flavour.word(ends ? 0 : 1));
      EXPECT_TRUE(user.finished());
      EXPECT_EQ(alert, message(flavour, 11));
      if (ends) {
        EXPECT_EQ(writtenTags(), (std::vector<UInt64>{camlink::kSettingTagOwnerName}));
        EXPECT_EQ(theCamera().owner, "Kiri Studio");
      } else {
        EXPECT_EQ(shown, kCameraTime);
        EXPECT_TRUE(writtenTags().empty());
      }
      EXPECT_EQ(theCamera().clock, kCameraTime - kSecondsTo1970);
      sim::reflex::reset();
    }
  }
}

// Format confirmed: the card's first volume is formatted, the progress
// dialog says so, and the card is read again.
TEST_F(OlderCameraWindowTest, FormatConfirmedFormatsTheCard) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::optional<std::string> question;
    std::string warning;
    std::optional<std::string> progress;
    std::string freeAfter;
    clickPage(user, 2);
    clickPane(user, FOUR_CHAR_CODE("Bfmt"));
    user.look([&] { warning = frontSecondText(); });
    answerAlert(user, question);
    answerAlert(user, progress);
    user.look([&] { freeAfter = mainText(FOUR_CHAR_CODE("Free")); });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(question, message(flavour, 1));
    EXPECT_EQ(warning, message(flavour, 23));
    EXPECT_EQ(progress, message(flavour, 3));
    EXPECT_EQ(freeAfter, "62.5 MB");
    EXPECT_TRUE(theCamera().volumes.at(0).files.empty());
    auto calls = sim::reflex::calls(Driver::kFireWire);
    auto format = std::find_if(calls.begin(), calls.end(), [](const auto& call) { return call.op == "formatVol"; });
    ASSERT_NE(format, calls.end());
    EXPECT_EQ(format->args.at(1), 0u) << "no progress procedure";
    EXPECT_EQ((format - 1)->op, "getVols");
    EXPECT_EQ((format - 1)->args.at(1), flavour.formatRoom);
    sim::reflex::reset();
  }
}

// Format refused at the question: nothing reaches the card; setui_r220
// reads the card again all the same, setui_r210 does not.
TEST_F(OlderCameraWindowTest, FormatRefusedLeavesTheCard) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::size_t readsBefore = 0;
    std::size_t readsAfter = 0;
    clickPage(user, 2);
    user.look([&] { readsBefore = callCount("getVols"); });
    clickPane(user, FOUR_CHAR_CODE("Bfmt"));
    user.pressEscape();
    user.look([&] { readsAfter = callCount("getVols"); });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(callCount("formatVol"), 0u);
    EXPECT_FALSE(theCamera().volumes.at(0).files.empty());
    EXPECT_EQ(readsAfter - readsBefore, flavour.flaggedWords ? 1u : 0u);
    sim::reflex::reset();
  }
}

// A card gone when the format is confirmed: the driver lists none, so
// nothing is formatted and the progress dialog tells the format failed.
TEST_F(OlderCameraWindowTest, FormatWithNoCardListedFormatsNothing) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::optional<std::string> question;
    std::optional<std::string> progress;
    clickPage(user, 2);
    user.look([] { theCamera().volumes.clear(); });
    clickPane(user, FOUR_CHAR_CODE("Bfmt"));
    answerAlert(user, question);
    answerAlert(user, progress);
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(progress, message(flavour, 10));
    EXPECT_EQ(callCount("formatVol"), 0u);
    sim::reflex::reset();
  }
}

// A format the camera refuses is shown in the progress dialog; the run goes
// on and ends as the person ends it.
TEST_F(OlderCameraWindowTest, FormatFailureIsShownAndTheRunGoesOn) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::optional<std::string> question;
    std::optional<std::string> progress;
    clickPage(user, 2);
    clickPane(user, FOUR_CHAR_CODE("Bfmt"));
    answerAlert(user, question);
    answerAlert(user, progress);
    clickPane(user, FOUR_CHAR_CODE("B_ok"));
    sim::reflex::failNext(Driver::kFireWire, "formatVol", {sim::reflex::kDrvNotFound});
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(0));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(progress, message(flavour, 10));
    EXPECT_FALSE(theCamera().volumes.at(0).files.empty());
    sim::reflex::reset();
  }
}

// No card: the card-state list's second item, no sizes, Format off.
TEST_F(OlderCameraWindowTest, NoCardDisablesFormat) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::string state;
    std::string freeSpace = "?";
    bool formatEnabled = true;
    user.look([&] {
      state = mainText(FOUR_CHAR_CODE("Stat"));
      freeSpace = mainText(FOUR_CHAR_CODE("Free"));
      formatEnabled = mainPane(FOUR_CHAR_CODE("Bfmt"))->IsEnabled();
    });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    sim::reflex::Camera camera = cameraFor(flavour);
    camera.volumes.at(0).totalSpace = 0;
    camera.volumes.at(0).freeSpace = 0;
    EXPECT_EQ(run(std::move(camera)), flavour.word(1));
    EXPECT_EQ(state, "No card");
    EXPECT_EQ(freeSpace, "");
    EXPECT_FALSE(formatEnabled);
    sim::reflex::reset();
  }
}

// setui_r220 takes card sizes in KB when the function information says so
// (and shows 1 GiB and more in GB); setui_r210 always in bytes.
TEST_F(OlderCameraWindowTest, CardSizesFollowTheFunctionInformation) {
  const struct {
    const Flavour& flavour;
    const char* free;
    const char* full;
  } kRows[] = {{kFlavours[0], "2.0 KB", "4.0 MB"}, {kFlavours[1], "2.0 MB", "4.00 GB"}};
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.flavour.plugin.name);
    ScriptedUser user;
    std::string freeSpace;
    std::string total;
    user.look([&] {
      freeSpace = mainText(FOUR_CHAR_CODE("Free"));
      total = mainText(FOUR_CHAR_CODE("Full"));
    });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    sim::reflex::Camera camera = cameraFor(row.flavour);
    const UInt32 kilobytes = 0xA0000000;
    std::memcpy(camera.functionInfo + 686, &kilobytes, 4);
    camera.volumes.at(0).freeSpace = 2048;
    camera.volumes.at(0).totalSpace = 4194304;
    EXPECT_EQ(run(std::move(camera)), row.flavour.word(1));
    EXPECT_EQ(freeSpace, row.free);
    EXPECT_EQ(total, row.full);
    sim::reflex::reset();
  }
}

// A camera without a body number: the label is off and the window opens.
TEST_F(OlderCameraWindowTest, NoBodyNumberDisablesItsLabel) {
  const struct {
    const Flavour& flavour;
    PaneIDT label;
  } kRows[] = {{kFlavours[0], FOUR_CHAR_CODE("Str1")}, {kFlavours[1], FOUR_CHAR_CODE("BdyP")}};
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.flavour.plugin.name);
    ScriptedUser user;
    bool labelEnabled = true;
    user.look([&] { labelEnabled = mainPane(row.label)->IsEnabled(); });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    sim::reflex::Camera camera = cameraFor(row.flavour);
    camera.bodyID = 0;
    EXPECT_EQ(run(std::move(camera)), row.flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_FALSE(labelEnabled);
    sim::reflex::reset();
  }
}

// A start read that fails ends the run with its status and the error alert,
// and the window is never shown; setui_r210 shows the alert at the failing
// call, setui_r220 as the run ends, each with its own list.
TEST_F(OlderCameraWindowTest, AFailedStartReadEndsTheRun) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
    UInt32 status;
  };
  const Row kRows[] = {
      {"ModelRead", [] { sim::reflex::failNext(Driver::kFireWire, "getModelDescrip", {0x020000C1}); }, 0x020000C1},
      {"AboveTwentyFourBits", [] { sim::reflex::failNext(Driver::kFireWire, "getModelDescrip", {0x12345678}); },
       0x12345678},
      // setui_r210 leaves the fields of a missing read slot empty, up to the
      // clock, which it must read; setui_r220 fails at the first read.
      {"MissingReadSlot", [] { sim::reflex::hideSlots(Driver::kFireWire, {"readSetting"}); }, 7},
      {"CardRead", [] { sim::reflex::failNext(Driver::kFireWire, "getVols", {sim::reflex::kDrvNotOpen}); },
       sim::reflex::kDrvNotOpen},
  };
  for (const Row& row : kRows) {
    for (const Flavour& flavour : kFlavours) {
      SCOPED_TRACE(std::string(row.name) + " " + flavour.plugin.name);
      ScriptedUser user;
      std::optional<std::string> alert;
      answerAlert(user, alert);
      row.arrange();
      EXPECT_EQ(run(cameraFor(flavour)), flavour.word(row.status));
      EXPECT_TRUE(user.finished());
      EXPECT_EQ(alert, message(flavour, 9));
      EXPECT_EQ(callCount("cameraIdle"), 0u);
      sim::reflex::reset();
    }
  }
}

// setui_r220 takes a body-number read that fails other than with 7 as a
// failure; setui_r210 only turns the label off.
TEST_F(OlderCameraWindowTest, BodyNumberReadFailure) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::optional<std::string> alert;
    if (flavour.flaggedWords) {
      answerAlert(user, alert);
    } else {
      clickPane(user, FOUR_CHAR_CODE("Bccl"));
    }
    // The firmware is read first, the body number second.
    sim::reflex::failNext(Driver::kFireWire, "readSetting", {0, sim::reflex::kDrvNotOpen});
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(flavour.flaggedWords ? sim::reflex::kDrvNotOpen : 1));
    EXPECT_TRUE(user.finished());
    if (flavour.flaggedWords) {
      EXPECT_EQ(alert, message(flavour, 9));
    }
    sim::reflex::reset();
  }
}

// A write the camera refuses mid-run, on Apply or OK, ends the run with
// its status and the error alert (the clock's too in setui_r220).
TEST_F(OlderCameraWindowTest, AWriteFailingMidRunEndsTheRun) {
  for (const char* button : {"Bapp", "B_ok"}) {
    for (const char* failing : {"clock", "owner"}) {
      for (const Flavour& flavour : kFlavours) {
        SCOPED_TRACE(std::string(button) + " " + failing + " " + flavour.plugin.name);
        ScriptedUser user;
        std::optional<std::string> alert;
        clickPane(user, FOUR_CHAR_CODE("B_pc"));
        user.look([failing] {
          std::vector<camlink::dsERRORCODE> statuses{sim::reflex::kDrvNotOpen};
          if (std::string(failing) == "owner") statuses.insert(statuses.begin(), 0);
          sim::reflex::failNext(Driver::kFireWire, "writeSetting", statuses);
        });
        clickPane(user, paneID(button));
        answerAlert(user, alert);
        EXPECT_EQ(run(cameraFor(flavour)), flavour.word(sim::reflex::kDrvNotOpen));
        EXPECT_TRUE(user.finished());
        EXPECT_EQ(alert, message(flavour, 9));
        sim::reflex::reset();
      }
    }
  }
}

// The body number is shown unsigned, also from 2^31 on.
TEST_F(OlderCameraWindowTest, BodyNumberFrom2To31IsShownUnsigned) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::string body;
    user.look([&] { body = mainText(FOUR_CHAR_CODE("Body")); });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    sim::reflex::Camera camera = cameraFor(flavour);
    camera.bodyID = 0x80000001;
    EXPECT_EQ(run(std::move(camera)), flavour.word(1));
    EXPECT_EQ(body, "2147483649");
    sim::reflex::reset();
  }
}

// Names the driver fills to the end of their fields come without a
// terminator: the window cuts each at its buffer's end (the owner's 32
// bytes in setui_r210 and 40 in setui_r220, the model's 32).
TEST_F(OlderCameraWindowTest, NamesWithoutTerminatorAreCutAtTheirBuffers) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::string owner;
    std::string model;
    user.look([&] {
      owner = mainText(FOUR_CHAR_CODE("Name"));
      model = mainText(FOUR_CHAR_CODE("Cmdl"));
    });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    sim::reflex::Camera camera = cameraFor(flavour);
    camera.owner = "Studio Kiri, Harbour Road 12, Wellington";  // 40 characters
    std::memset(camera.model.NameStr, 'M', sizeof camera.model.NameStr);
    EXPECT_EQ(run(std::move(camera)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    // setui_r220 reads a 40-byte field, setui_r210 a 32-byte one; the last
    // byte of each is the terminator.
    EXPECT_EQ(owner, flavour.flaggedWords ? "Studio Kiri, Harbour Road 12, Wellingto" : "Studio Kiri, Harbour Road 12, W");
    EXPECT_EQ(model, std::string(31, 'M'));
    sim::reflex::reset();
  }
}

// Apply after "Set to Computer Time" writes the computer's time of the
// press, though the clock ran on before Apply.
TEST_F(OlderCameraWindowTest, ApplyWritesTheTimeOfTheComputerButton) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    clickPane(user, FOUR_CHAR_CODE("B_pc"));
    user.look([] { platform::clock::setLocalSecondsSince1904(kNow + 300); });
    user.idle(60);
    clickPane(user, FOUR_CHAR_CODE("Bapp"));
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(theCamera().clock, kNow - kSecondsTo1970);
    platform::clock::setLocalSecondsSince1904(kNow);
    sim::reflex::reset();
  }
}

// Enter in the older main windows: setui_r210 cancels, setui_r220 takes
// its dialog's default button, OK.
TEST_F(OlderCameraWindowTest, EnterInTheMainWindow) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    user.pressEnter();
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(flavour.flaggedWords ? 0 : 1));
    EXPECT_TRUE(user.finished());
    sim::reflex::reset();
  }
}

// The camera unplugged while the window idles: the idle call fails and the
// run ends with its status (setui_r220 with the error alert).
TEST_F(OlderCameraWindowTest, CameraGoneWhileIdlingEndsTheRun) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::optional<std::string> alert;
    // A step that gives no input is followed by a second, so that the loop's
    // wait for an event ends and it makes its next pass.
    user.look([] { sim::reflex::unplug(Driver::kFireWire, 0); }).idle(60);
    if (flavour.alertsIdleFailure) answerAlert(user, alert);
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(sim::reflex::kDrvNotOpen));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(alert.has_value(), flavour.alertsIdleFailure);
    if (alert) {
      EXPECT_EQ(*alert, message(flavour, 9));
    }
    sim::reflex::reset();
  }
}

// setui_r210: Return in the main window cancels; closing it ends the run
// without error.
TEST_F(OlderCameraWindowTest, R210ReturnCancelsAndClosingEnds) {
  const Flavour& r210 = kFlavours[0];
  {
    ScriptedUser user;
    user.pressReturn();
    EXPECT_EQ(run(cameraFor(r210)), 1u);
    EXPECT_TRUE(user.finished());
  }
  sim::reflex::reset();
  ScriptedUser user;
  // Closing quits; a second passes so that the loop's wait ends.
  user.look([] { mainWindow()->AttemptClose(); }).idle(60);
  EXPECT_EQ(run(cameraFor(r210)), 0u);
  EXPECT_TRUE(user.finished());
}

// setui_r210: the personal-function button opens the personal-function
// window in front of the main window with the camera's record read; a read
// that fails there ends the run with its status after its alert.
TEST_F(OlderCameraWindowTest, R210PersonalFunctionButtonOpensItsWindow) {
  const Flavour& r210 = kFlavours[0];
  {
    ScriptedUser user;
    bool shown = false;
    clickPage(user, 2);
    clickPane(user, FOUR_CHAR_CODE("Bpfn"));
    user.look([&] {
      LWindow* front = LWindow::FetchWindowObject(FrontWindow());
      shown = front != nullptr && front != mainWindow() && front->FindPaneByID(FOUR_CHAR_CODE("Pmpv")) != nullptr &&
              front->IsVisible();
      if (front != nullptr && front != mainWindow()) front->DoClose();
    });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    EXPECT_EQ(run(cameraFor(r210)), r210.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(shown);
    EXPECT_EQ(callCount("getPersonalFunctionSetting"), 1u);
  }
  sim::reflex::reset();
  ScriptedUser user;
  std::optional<std::string> alert;
  clickPage(user, 2);
  clickPane(user, FOUR_CHAR_CODE("Bpfn"));
  answerAlert(user, alert);
  sim::reflex::failNext(Driver::kFireWire, "getPersonalFunctionSetting", {0x46});
  EXPECT_EQ(run(cameraFor(r210)), 0x46u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, message(r210, 9));
}

}  // namespace
}  // namespace setuitest::oldercamerawindow
