// The older plug-ins' white-balance windows, run as the host reaches them:
// the emulated FireWire driver hands the plug-in its table, a scripted user
// opens the window with the main window's 'Bwbd', loads white-balance files
// and registers, renames and deletes registers; the camera's records tell
// what reached it. Every test runs both plug-ins (setui_r210, setui_r220)
// unless it names one.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FrontWindow.h"
#include "LApplication.h"
#include "OlderMessages.h"
#include "OlderWindowSteps.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "ToneCurveTestSupport.h"
#include "platform/BundlePaths.h"
#include "platform/ByteOrder.h"
#include "platform/Clock.h"
#include "setui/common/OrvaTextColumn.h"
#include "sim/ReflexOlderRecords.h"
#include "sim/ReflexPersonalFunctions.h"

// A namespace of its own: the test program is built in units of several files.
namespace setuitest::olderwhitebalance {
namespace {

using sim::reflex::Driver;
using testsupport::ScriptedUser;

struct Flavour {
  const Plugin& plugin;
  bool flaggedWords;                  // setui_r220: 0x01000000 | low 24 bits
  const char* personalFunctionRead;   // how the window reads the personal functions
  const char* personalFunctionWrite;  // and writes them
  UInt32 word(UInt32 value) const { return flaggedWords ? 0x01000000 | (value & 0x00FFFFFF) : value; }
};

const Flavour kFlavours[] = {
    {kPlugins[3], false, "getPersonalFunctionSetting", "setPersonalFunctionSetting"},
    {kPlugins[4], true, "getPersonalFunctionEx", "setPersonalFunctionEx"},
};

// Register 2's values in the test's cameras: 100 + k.
std::array<UInt16, 24> SampleValues() {
  std::array<UInt16, 24> values{};
  for (std::size_t k = 0; k < values.size(); ++k) values[k] = UInt16(100 + k);
  return values;
}

// A white-balance file: its version, then 24 big-endian u32 values (the
// first `first`, then k + 1), cut or padded to `size` bytes.
std::vector<UInt8> WbdFile(UInt32 version, UInt32 first = 1, std::size_t size = 100) {
  std::vector<UInt8> bytes(100);
  platform::BigEndianWriter out(bytes);
  out.u32(version);
  out.u32(first);
  for (UInt32 k = 1; k < 24; ++k) out.u32(k + 1);
  bytes.resize(size);
  return bytes;
}

std::vector<std::string> ShownRows() {
  std::vector<std::string> rows;
  auto* list = FrontPane<setui::COrvaTextColumn>("Tpcc");
  TableIndexT count = 0;
  TableIndexT cols = 0;
  list->GetTableSize(count, cols);
  for (TableIndexT row = 1; row <= count; ++row) {
    char text[256] = {};
    UInt32 size = sizeof text;
    list->GetCellData({row, 1}, text, size);
    rows.emplace_back(text, std::min<UInt32>(size, sizeof text));
  }
  return rows;
}

TableIndexT SelectedRow() { return FrontPane<setui::COrvaTextColumn>("Tpcc")->GetSelectedCell().row; }

bool Enabled(const char (&id)[5]) { return FrontPane(id)->IsEnabled(); }

// What the window shows at one moment.
struct Shown {
  std::vector<std::string> rows;
  TableIndexT selected = 0;
  std::string file;
  std::string caption;
  bool registerOn = false;
  bool deleteOn = false;
};
void LookAt(ScriptedUser& user, Shown& shown) {
  user.look([&shown] {
    shown.rows = ShownRows();
    shown.selected = SelectedRow();
    shown.file = Text("Ewbd");
    shown.caption = Text("Ecap");
    shown.registerOn = Enabled("Breg");
    shown.deleteOn = Enabled("Bdel");
  });
}

class OlderWhiteBalanceWinTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR, std::string(SIM_REFLEX_HOSTS_DIR) + "/standard/Resources"});
    platform::clock::useManualTime();
    platform::clock::setLocalSecondsSince1904(MacSeconds(2026, 12, 14, 10, 0, 0));
  }
  void TearDown() override {
    SetuiTest::TearDown();
    sim::reflex::reset();
  }

  // A camera of the flavour's model with register 2 registered as "Studio".
  static sim::reflex::Camera cameraFor(const Flavour& flavour) {
    sim::reflex::Camera camera = routeCamera(routeOf(flavour.plugin));
    camera.clock = MacSeconds(2026, 6, 1, 12, 0, 0) - kMacEpochOfCamera;
    sim::reflex::storeWhiteBalanceRegister(camera, 2, "Studio", SampleValues());
    return camera;
  }
  // Personal function 25's white-balance code (register r: 9 + r), in the
  // record and in the block.
  static void chooseWhiteBalance(sim::reflex::Camera& camera, UInt16 code) {
    camlink::dsPERSONAL_FUNCTION_SETTING setting = sim::reflex::personalFunctionSetting(camera);
    setting.optionB[20] = code;
    sim::reflex::storePersonalFunctionSetting(camera, setting);
    std::vector<sim::reflex::PersonalFunctionItem> items = sim::reflex::defaultPersonalFunctions();
    items[25].values[6] = code;
    camera.personalFunctions = sim::reflex::personalFunctionBlock(items);
  }
  static UInt16 chosenWhiteBalance(const Flavour& flavour) {
    const sim::reflex::Camera& camera = theCamera();
    if (!flavour.flaggedWords) return sim::reflex::personalFunctionSetting(camera).optionB[20];
    const std::vector<UInt8>& block = camera.personalFunctions;
    std::size_t at = 2;
    for (int n = 0; n < 25; ++n) {
      UInt16 length = 0;
      std::memcpy(&length, block.data() + at, 2);
      at += length;
    }
    UInt16 value = 0;
    std::memcpy(&value, block.data() + at + 14 + 2 * 6, 2);
    return value;
  }
  static UInt32 run(sim::reflex::Camera camera) {
    return showSettingsThrough(Driver::kFireWire, "org.vorel.drivers.fwcamdrv", std::move(camera));
  }
  static sim::reflex::Camera& theCamera() { return sim::reflex::camera(Driver::kFireWire, 0); }
  static camlink::dsWHITE_BALANCE_PARAMS cameraRegister(UInt32 number) {
    return sim::reflex::whiteBalanceRegister(theCamera(), number);
  }
  static std::string captionOf(const camlink::dsWHITE_BALANCE_PARAMS& record) {
    return std::string(record.caption, strnlen(record.caption, sizeof record.caption));
  }
  // The driver operations from the first `first` on, without the idle calls.
  static std::vector<std::string> callsFrom(const std::string& first) {
    std::vector<std::string> names = sim::reflex::callNames(Driver::kFireWire);
    std::vector<std::string> from(std::find(names.begin(), names.end(), first), names.end());
    from.erase(std::remove(from.begin(), from.end(), "cameraIdle"), from.end());
    return from;
  }
  // The main window's second page and its white-balance button.
  static void openWindow(ScriptedUser& user) {
    ClickPage(user, 2);
    ClickPane(user, "Bwbd");
  }
  // Close, then the main window's Cancel.
  static void closeAndCancel(ScriptedUser& user) {
    ClickPane(user, "Bclo");
    ClickPane(user, "Bccl");
  }
  static void loadFile(ScriptedUser& user, const std::string& name) {
    ClickPane(user, "Bref");
    user.pickFile(name);
  }

  FileFolder folder;
};

TEST_F(OlderWhiteBalanceWinTest, OpensWithTheCamerasRegisters) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    Shown shown;
    openWindow(user);
    LookAt(user, shown);
    closeAndCancel(user);
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown.rows, (std::vector<std::string>{"PC-1 (empty)", "PC-2: Studio", "PC-3 (empty)"}));
    EXPECT_EQ(shown.selected, 1u);
    EXPECT_EQ(shown.caption, "");
    EXPECT_FALSE(shown.registerOn);
    EXPECT_FALSE(shown.deleteOn) << "register 1 is empty";
    const std::vector<std::string> reads = callsFrom(flavour.personalFunctionRead);
    ASSERT_GE(reads.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(reads.end() - 3, reads.end()),
              std::vector<std::string>(3, "getWhiteBalanceParameters"));
    for (const auto& call : sim::reflex::calls(Driver::kFireWire)) {
      if (call.op == "getWhiteBalanceParameters") {
        EXPECT_EQ(call.args.at(0), 88u);
      }
    }
    sim::reflex::reset();
  }
}

// A registered register chosen: its caption shows and Delete is on; an
// empty one: nothing to rename, nothing to delete.
TEST_F(OlderWhiteBalanceWinTest, ChoosingARowShowsItsCaption) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    Shown registered;
    Shown empty;
    openWindow(user);
    ClickRow(user, "Tpcc", 2);
    LookAt(user, registered);
    ClickRow(user, "Tpcc", 3);
    LookAt(user, empty);
    closeAndCancel(user);
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(registered.selected, 2u);
    EXPECT_EQ(registered.caption, "Studio");
    EXPECT_TRUE(registered.deleteOn);
    EXPECT_FALSE(registered.registerOn);
    EXPECT_EQ(empty.caption, "");
    EXPECT_FALSE(empty.deleteOn);
    sim::reflex::reset();
  }
}

// A file loaded into register 1: its name shows and becomes the caption;
// Register writes the caption and the file's values, each cut to 16 bits.
TEST_F(OlderWhiteBalanceWinTest, AFileIsLoadedAndRegistered) {
  folder.Write("daylight.wbd", WbdFile(1, 0x00012345));
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    Shown loaded;
    Shown registered;
    openWindow(user);
    loadFile(user, "daylight.wbd");
    LookAt(user, loaded);
    ClickPane(user, "Breg");
    LookAt(user, registered);
    closeAndCancel(user);
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(loaded.file, "daylight.wbd");
    EXPECT_EQ(loaded.caption, "daylight.wbd");
    EXPECT_TRUE(loaded.registerOn);
    EXPECT_EQ(registered.rows.at(0), "PC-1: daylight.wbd");
    EXPECT_EQ(registered.file, "");
    EXPECT_FALSE(registered.registerOn);
    EXPECT_TRUE(registered.deleteOn);
    const camlink::dsWHITE_BALANCE_PARAMS written = cameraRegister(1);
    EXPECT_EQ(written.registered, 1u);
    EXPECT_EQ(captionOf(written), "daylight.wbd");
    EXPECT_EQ(written.values[0], 0x2345);
    EXPECT_EQ(written.values[1], 2);
    EXPECT_EQ(written.values[23], 24);
    EXPECT_EQ(captionOf(cameraRegister(2)), "Studio") << "no other register touched";
    sim::reflex::reset();
  }
}

// Files too short or of another version are refused with item 19, and the
// file loaded before stays pending with its values.
TEST_F(OlderWhiteBalanceWinTest, RefusedFilesLeaveThePendingFile) {
  folder.Write("good.wbd", WbdFile(1, 7));
  folder.Write("short.wbd", WbdFile(1, 9, 60));
  folder.Write("newer.wbd", WbdFile(2, 9));
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::optional<std::string> shortAlert;
    std::optional<std::string> versionAlert;
    Shown afterRefusals;
    openWindow(user);
    loadFile(user, "good.wbd");
    loadFile(user, "short.wbd");
    answerAlert(user, shortAlert);
    loadFile(user, "newer.wbd");
    answerAlert(user, versionAlert);
    LookAt(user, afterRefusals);
    ClickPane(user, "Breg");
    closeAndCancel(user);
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shortAlert, OlderMessage(flavour.plugin, 19));
    EXPECT_EQ(versionAlert, OlderMessage(flavour.plugin, 19));
    EXPECT_EQ(afterRefusals.file, "good.wbd");
    EXPECT_EQ(cameraRegister(1).values[0], 7);
    sim::reflex::reset();
  }
}

// Deleting the register personal function 25 chooses asks with item 6;
// OK writes the personal functions with the choice reset to 0, then
// deletes the register (its values stay); Cancel changes nothing, and the
// question is asked again at the next Delete.
TEST_F(OlderWhiteBalanceWinTest, DeletingTheChosenRegisterResetsTheChoiceFirst) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::optional<std::string> cancelled;
    std::optional<std::string> confirmed;
    UInt16 choiceAfterCancel = 0;
    Shown deleted;
    openWindow(user);
    ClickRow(user, "Tpcc", 2);
    ClickPane(user, "Bdel");
    answerAlert(user, cancelled, false);
    user.look([&] { choiceAfterCancel = chosenWhiteBalance(flavour); });
    ClickPane(user, "Bdel");
    answerAlert(user, confirmed);
    LookAt(user, deleted);
    closeAndCancel(user);
    sim::reflex::Camera camera = cameraFor(flavour);
    chooseWhiteBalance(camera, 11);
    EXPECT_EQ(run(std::move(camera)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(cancelled, OlderMessage(flavour.plugin, 6));
    EXPECT_EQ(choiceAfterCancel, 11);
    EXPECT_EQ(confirmed, OlderMessage(flavour.plugin, 6));
    EXPECT_EQ(chosenWhiteBalance(flavour), 0);
    const camlink::dsWHITE_BALANCE_PARAMS gone = cameraRegister(2);
    EXPECT_EQ(gone.registered, 0u);
    EXPECT_EQ(captionOf(gone), "");
    EXPECT_EQ(gone.values[5], 105) << "the values stay";
    EXPECT_EQ(deleted.rows.at(1), "PC-2 (empty)");
    EXPECT_FALSE(deleted.deleteOn);
    const std::vector<std::string> writes = callsFrom(flavour.personalFunctionWrite);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "setWhiteBalanceParameters"), 1)
        << "the register is deleted after the personal functions are written";
    sim::reflex::reset();
  }
}

// A register personal function 25 does not choose: the question names it;
// the personal functions are not written.
TEST_F(OlderWhiteBalanceWinTest, DeletingAnotherRegisterAsksWithItsName) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::optional<std::string> question;
    openWindow(user);
    ClickRow(user, "Tpcc", 2);
    ClickPane(user, "Bdel");
    answerAlert(user, question);
    closeAndCancel(user);
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(question, "Do you want to delete PC-2?");
    EXPECT_EQ(cameraRegister(2).registered, 0u);
    EXPECT_TRUE(callsFrom(flavour.personalFunctionWrite).empty());
    sim::reflex::reset();
  }
}

// A failed write of the personal functions stops the deletion: the
// register stays, the run ends with the status after the error alert.
TEST_F(OlderWhiteBalanceWinTest, AFailedPersonalFunctionWriteStopsTheDeletion) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    std::optional<std::string> question;
    std::optional<std::string> error;
    openWindow(user);
    ClickRow(user, "Tpcc", 2);
    ClickPane(user, "Bdel");
    answerAlert(user, question);
    answerAlert(user, error);
    sim::reflex::Camera camera = cameraFor(flavour);
    chooseWhiteBalance(camera, 11);
    sim::reflex::failNext(Driver::kFireWire, flavour.personalFunctionWrite, {sim::reflex::kDrvNotOpen});
    EXPECT_EQ(run(std::move(camera)), flavour.word(sim::reflex::kDrvNotOpen));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(error, OlderMessage(flavour.plugin, 9));
    EXPECT_EQ(cameraRegister(2).registered, 1u);
    EXPECT_EQ(chosenWhiteBalance(flavour), 11);
    sim::reflex::reset();
  }
}

// A file loaded, then another row chosen: alert 133 asks (item 16); OK
// registers the file into the register it was loaded for, Cancel brings
// that row back and writes nothing.
TEST_F(OlderWhiteBalanceWinTest, ChoosingAnotherRowAsksToRegisterFirst) {
  folder.Write("tungsten.wbd", WbdFile(1, 3200));
  for (bool ok : {true, false}) {
    for (const Flavour& flavour : kFlavours) {
      SCOPED_TRACE(std::string(flavour.plugin.name) + (ok ? " OK" : " Cancel"));
      ScriptedUser user;
      std::optional<std::string> question;
      Shown after;
      openWindow(user);
      loadFile(user, "tungsten.wbd");
      ClickRow(user, "Tpcc", 3);
      answerAlert(user, question, ok);
      LookAt(user, after);
      std::optional<std::string> closing;
      if (ok) {
        closeAndCancel(user);
      } else {
        // Still waiting: Close asks again, and Cancel keeps the window; the
        // run is then ended as the application's quit ends it.
        ClickPane(user, "Bclo");
        answerAlert(user, closing, false);
        user.look([] { LApplication::GetTheApplication()->ObeyCommand(cmd_Quit, nullptr); }).idle(60);
      }
      EXPECT_EQ(run(cameraFor(flavour)), flavour.word(ok ? 1 : 0));
      EXPECT_TRUE(user.finished());
      EXPECT_EQ(closing.has_value(), !ok);
      EXPECT_EQ(question, OlderMessage(flavour.plugin, 16));
      if (ok) {
        EXPECT_EQ(after.selected, 3u);
        EXPECT_EQ(after.rows.at(0), "PC-1: tungsten.wbd");
        EXPECT_EQ(cameraRegister(1).values[0], 3200);
      } else {
        EXPECT_EQ(after.selected, 1u);
        EXPECT_EQ(cameraRegister(1).registered, 0u);
      }
      sim::reflex::reset();
    }
  }
}

// A registered register's caption changed: Register turns on and writes
// the new caption with the register's values.
TEST_F(OlderWhiteBalanceWinTest, ACaptionIsRenamed) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    Shown typed;
    openWindow(user);
    ClickRow(user, "Tpcc", 2);
    ClickPane(user, "Ecap").key('a', 0, cmdKey).type("Night");
    LookAt(user, typed);
    ClickPane(user, "Breg");
    closeAndCancel(user);
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(typed.registerOn);
    EXPECT_EQ(captionOf(cameraRegister(2)), "Night");
    EXPECT_EQ(cameraRegister(2).values[23], 123);
    sim::reflex::reset();
  }
}

// A caption that fills its 32 bytes, typed for a registered register or
// taken from a file whose name is longer: all 32 bytes reach the register.
TEST_F(OlderWhiteBalanceWinTest, ACaptionOfAll32BytesIsRegistered) {
  const std::string typed = "Studio lamps, left side, 5600 K.";
  const std::string fileName = "tungsten-bulbs-in-the-back-room-3200K.wbd";
  ASSERT_EQ(typed.size(), 32u);
  folder.Write(fileName, WbdFile(1, 3200));
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    openWindow(user);
    ClickRow(user, "Tpcc", 2);
    ClickPane(user, "Ecap").key('a', 0, cmdKey).type(typed);
    ClickPane(user, "Breg");
    ClickRow(user, "Tpcc", 1);
    loadFile(user, fileName);
    ClickPane(user, "Breg");
    closeAndCancel(user);
    EXPECT_EQ(run(cameraFor(flavour)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    const camlink::dsWHITE_BALANCE_PARAMS second = cameraRegister(2);
    EXPECT_EQ(std::string(second.caption, sizeof second.caption), typed);
    const camlink::dsWHITE_BALANCE_PARAMS first = cameraRegister(1);
    EXPECT_EQ(first.registered, 1u);
    EXPECT_EQ(std::string(first.caption, sizeof first.caption), fileName.substr(0, 32));
    EXPECT_EQ(first.values[0], 3200);
    sim::reflex::reset();
  }
}

// A register whose caption fills its 32 bytes with no zero before its
// values: the list and the caption field show those 32 bytes, nothing of
// the values.
TEST_F(OlderWhiteBalanceWinTest, ACaptionFillingItsBytesIsShownAlone) {
  const std::string full = "Daylight at noon, north window 1";
  ASSERT_EQ(full.size(), 32u);
  std::array<UInt16, 24> values{};
  values.fill(0x2A2A);
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.plugin.name);
    ScriptedUser user;
    Shown shown;
    openWindow(user);
    ClickRow(user, "Tpcc", 3);
    LookAt(user, shown);
    closeAndCancel(user);
    sim::reflex::Camera camera = cameraFor(flavour);
    sim::reflex::storeWhiteBalanceRegister(camera, 3, full, values);
    EXPECT_EQ(run(std::move(camera)), flavour.word(1));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown.rows.at(2), "PC-3: " + full);
    EXPECT_EQ(shown.caption, full);
    sim::reflex::reset();
  }
}

// A register read that fails when the window opens: setui_r210 shows the
// error at once and ends with the status; setui_r220 ends the run with 2
// (its application's alert as the run ends). A missing slot counts as 7.
TEST_F(OlderWhiteBalanceWinTest, AFailedReadAtOpeningEndsTheRun) {
  const struct {
    const char* name;
    std::function<void()> arrange;
    UInt32 status;
  } kCases[] = {
      {"failing read",
       [] {
         sim::reflex::failNext(Driver::kFireWire, "getWhiteBalanceParameters", {0, 0x46});
       },
       0x46},
      {"missing slot", [] { sim::reflex::hideSlots(Driver::kFireWire, {"getWhiteBalanceParameters"}); }, 7},
  };
  for (const auto& c : kCases) {
    for (const Flavour& flavour : kFlavours) {
      SCOPED_TRACE(std::string(c.name) + " " + flavour.plugin.name);
      ScriptedUser user;
      std::optional<std::string> alert;
      openWindow(user);
      answerAlert(user, alert);
      c.arrange();
      EXPECT_EQ(run(cameraFor(flavour)), flavour.word(flavour.flaggedWords ? 2 : c.status));
      EXPECT_TRUE(user.finished());
      EXPECT_EQ(alert, OlderMessage(flavour.plugin, 9));
      sim::reflex::reset();
    }
  }
}

}  // namespace
}  // namespace setuitest::olderwhitebalance
