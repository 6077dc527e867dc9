// Page 2 of the main settings dialog of setui_w12 and setui_r230, the
// personal functions, run through an emulated driver with a scripted user:
// what the page shows of the camera's block, edits written on OK and Apply
// and dropped on Cancel, Reset and Read, the rules between the controls and
// the range checks, the summary, pfd files saved, reopened and refused, and
// failing driver calls ending the run.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "FrontWindow.h"
#include "LPopupButton.h"
#include "LTextEditView.h"
#include "PluginMessages.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "platform/Clock.h"
#include "platform/files/DiskSpace.h"
#include "sim/ReflexPersonalFunctions.h"

namespace setuitest {
namespace {

using testsupport::ScriptedUser;

// The words of item n of a block in host order: length, reserved, number,
// on/off, setting, count, type, values.
// Where item n of a block in host order starts.
std::size_t ItemOffset(const std::vector<UInt8>& block, std::size_t n) {
  std::size_t at = 2;
  for (std::size_t k = 0; k < n; ++k) {
    UInt16 length = 0;
    std::memcpy(&length, block.data() + at, 2);
    at += length;
  }
  return at;
}
std::vector<UInt16> ItemWords(const std::vector<UInt8>& block, std::size_t n) {
  const std::size_t at = ItemOffset(block, n);
  UInt16 length = 0;
  std::memcpy(&length, block.data() + at, 2);
  std::vector<UInt16> words(length / 2);
  std::memcpy(words.data(), block.data() + at, words.size() * 2);
  return words;
}
UInt16 OnOff(const std::vector<UInt8>& block, std::size_t n) { return ItemWords(block, n)[3]; }
UInt16 Value(const std::vector<UInt8>& block, std::size_t n, std::size_t k) { return ItemWords(block, n)[7 + k]; }

class PersonalFunctionPageTest : public ReflexSetuiTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ReflexSetuiTest::SetUp();
    folder = std::filesystem::temp_directory_path() / ("pfn-page-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    saved = std::filesystem::current_path();
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    ReflexSetuiTest::TearDown();
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(folder);
  }
  static std::vector<UInt8> ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteFile(const std::string& name, const std::vector<UInt8>& bytes) {
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // The alert's text, then its OK.
  static ScriptedUser& ReadAlert(ScriptedUser& user, std::optional<std::string>& text) {
    return user.look([&text] { text = frontAlertText(); }).pressReturn();
  }
  std::string Message(SInt16 item) const { return expectedMessage(route().plugin, item); }
  // A click on sub-panel 4 away from its controls (on a label).
  static ScriptedUser& ClickAside(ScriptedUser& user) { return ClickPane(user, "p20a"); }
  static ScriptedUser& TypeInto(ScriptedUser& user, const char (&id)[5], const std::string& text) {
    return ClickPane(user, id).key('a', 0x00, cmdKey).type(text);
  }

  std::filesystem::path folder;
  std::filesystem::path saved;

  const Route& route() const { return kRoutes[GetParam()]; }
  bool r230() const { return route().plugin.expTable; }
  sim::reflex::Camera& camera() { return sim::reflex::camera(route().driver, 0); }
  std::size_t count(const std::string& op) const {
    auto names = sim::reflex::callNames(route().driver);
    return std::size_t(std::count(names.begin(), names.end(), op));
  }

  // Page 2 with sub-panel `subPanel` shown (in the turn of the next step:
  // choosing the sub-panel shown already gives no input).
  static ScriptedUser& ShowSubPanel(ScriptedUser& user, SInt32 subPanel) {
    ClickPage(user, 2);
    return user.look([subPanel] { FrontPane<LPopupButton>("PPop")->SetValue(subPanel); });
  }
  // A pop-up's item chosen; the item must differ from the one shown.
  static ScriptedUser& Choose(ScriptedUser& user, const char (&id)[5], SInt32 item) {
    return user.then([&id, item] { FrontPane<LControl>(id)->SetValue(item); });
  }
  static std::string Summary() { return FrontPane<LTextEditView>("Ptev")->GetText(); }
  static SInt32 ValueOf(const char (&id)[5]) { return FrontPane(id)->GetValue(); }
};

// The camera's factory settings: every function unset, so every box is
// clear and every control of a function gray; each control shows the menu
// item of the camera's value. Nothing is written by OK.
TEST_P(PersonalFunctionPageTest, ShowsTheCameraAndOKWritesNothingUnchanged) {
  std::vector<SInt32> shown;
  std::vector<bool> enabled;
  std::string summary;
  bool apply = true;
  ScriptedUser user;
  ClickPage(user, 2).look([&] {
    shown = {ValueOf("P01F"), ValueOf("P04a"), ValueOf("P04b"), ValueOf("P05a"), ValueOf("P05b"), ValueOf("P08a"),
             ValueOf("P19b"), ValueOf("P20a"), ValueOf("P23a"), ValueOf("P23b"), ValueOf("P23c"), ValueOf("P25a"),
             ValueOf("P25g"), ValueOf("P25i"), ValueOf("P27a")};
    enabled = {FrontPane("P01F")->IsEnabled(), FrontPane("P01a")->IsEnabled(), FrontPane("P04a")->IsEnabled(),
               FrontPane("P25g")->IsEnabled()};
    summary = Summary();
    apply = FrontPane("Bapp")->IsEnabled();
  });
  user.pressReturn();
  EXPECT_EQ(showSettings(route()), 0x01000000u);
  EXPECT_TRUE(user.finished());
  // 0xA0 is the last of 21 shutter codes, 0x10 the first slowest; 0x50 the
  // 28th widest aperture, 0x18 the 7th narrowest; 3 the second number of
  // shots; 3 the third step; 0x60, 0x100, 0x20 sixteenths of 6, 16 and 2
  // seconds; radio button 'P27a' for 2.
  EXPECT_EQ(shown, (std::vector<SInt32>{0, 21, 1, 28, 7, 2, 3, 10, 6, 16, 2, 1, 1, 1, 1}));
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(summary, "The settings are those read from the camera.\r\r");
  EXPECT_FALSE(apply);
  EXPECT_EQ(count("setPersonalFunctionEx"), 0u);
}

// A box clicked on: Apply comes on; OK writes the function as set and on
// (and nothing else of the block changes), Cancel writes nothing.
TEST_P(PersonalFunctionPageTest, ChangesAreWrittenOnOKAndDroppedOnCancel) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    sim::reflex::reset();
    const std::vector<UInt8> before = sim::reflex::personalFunctionBlock(sim::reflex::defaultPersonalFunctions());
    bool apply = false;
    ScriptedUser user;
    ShowSubPanel(user, 2);
    ClickPane(user, "P06F").look([&] { apply = FrontPane("Bapp")->IsEnabled(); });
    if (ok) {
      user.pressReturn();
    } else {
      user.pressEscape();
    }
    EXPECT_EQ(showSettings(route()), ok ? 0x01000000u : 0x01000001u);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(apply);
    const std::vector<UInt8>& block = camera().personalFunctions;
    EXPECT_EQ(count("setPersonalFunctionEx"), ok ? 1u : 0u);
    EXPECT_EQ(OnOff(block, 6), ok ? 1 : 0);
    EXPECT_EQ(ItemWords(block, 6)[4], ok ? 1 : 0) << "the setting flag";
    for (std::size_t n = 0; n < 32; ++n) {
      if (n == 6) continue;
      EXPECT_EQ(ItemWords(block, n), ItemWords(before, n)) << n;
    }
  }
}

// Apply writes the page and stays; with page 3 shown Apply is off, back on
// page 2 it follows the page's changes again.
TEST_P(PersonalFunctionPageTest, ApplyWritesAndFollowsThePage) {
  std::vector<bool> apply;
  auto note = [&] { apply.push_back(FrontPane("Bapp")->IsEnabled()); };
  std::optional<UInt16> writtenValue;
  ScriptedUser user;
  ShowSubPanel(user, 2);
  ClickPane(user, "P08F").look(note);
  Choose(user, "P08a", 4).look(note);
  ClickPage(user, 3).look(note);
  ClickPage(user, 2).look(note);
  ClickPane(user, "Bapp").look(note).look([&] { writtenValue = Value(camera().personalFunctions, 8, 0); });
  user.pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(apply, (std::vector<bool>{true, true, false, true, false}));
  EXPECT_EQ(writtenValue, 7) << "the fourth number of shots";
  EXPECT_EQ(OnOff(camera().personalFunctions, 8), 1);
}

// Reset: every box clear, every control gray, the radio buttons 'P03d' and
// 'P27a' on, and Apply on: OK writes the factory values.
TEST_P(PersonalFunctionPageTest, ResetClearsEveryFunction) {
  std::vector<SInt32> values;
  std::vector<bool> enabled;
  bool apply = false;
  ScriptedUser user;
  ShowSubPanel(user, 2);
  ClickPane(user, "P04F");
  ClickPane(user, "Brst").look([&] {
    values = {ValueOf("P01F"), ValueOf("P04F"), ValueOf("P03d"), ValueOf("P27a"), ValueOf("P04a"), ValueOf("P05a")};
    enabled = {FrontPane("P04a")->IsEnabled(), FrontPane("P03a")->IsEnabled(), FrontPane("P25g")->IsEnabled()};
    apply = FrontPane("Bapp")->IsEnabled();
  });
  user.pressReturn();
  EXPECT_EQ(showSettings(route()), 0x01000000u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(values, (std::vector<SInt32>{0, 0, 1, 1, 21, 44}));
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(apply);
  EXPECT_EQ(OnOff(camera().personalFunctions, 4), 0);
  EXPECT_EQ(Value(camera().personalFunctions, 3, 0), 0x10) << "radio button 'P03d'";
  EXPECT_EQ(Value(camera().personalFunctions, 5, 0), 0x70) << "the 44th widest aperture";
}

// At most four of function 1's five options: the fifth goes gray at four
// and comes back when one is cleared. Function 2 allows three of four.
TEST_P(PersonalFunctionPageTest, OptionBoxesStopAtTheirMost) {
  std::vector<bool> fifth;
  bool fourthOfTwo = true;
  ScriptedUser user;
  ShowSubPanel(user, 1);
  ClickPane(user, "P01F");
  ClickPane(user, "P01a");
  ClickPane(user, "P01b");
  ClickPane(user, "P01c").look([&] { fifth.push_back(FrontPane("P01e")->IsEnabled()); });
  ClickPane(user, "P01d").look([&] { fifth.push_back(FrontPane("P01e")->IsEnabled()); });
  ClickPane(user, "P01a").look([&] { fifth.push_back(FrontPane("P01e")->IsEnabled()); });
  ClickPane(user, "P02F");
  ClickPane(user, "P02a");
  ClickPane(user, "P02b");
  ClickPane(user, "P02c").look([&] { fourthOfTwo = FrontPane("P02d")->IsEnabled(); });
  user.pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(fifth, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(fourthOfTwo);
}

// Function 20 accepts 2 to 99 seconds: 100 typed and a click elsewhere give
// the alert of item 13 and the last good value back; 2 is kept.
TEST_P(PersonalFunctionPageTest, Function20KeepsItsRange) {
  std::optional<std::string> alert;
  std::vector<SInt32> shown;
  ScriptedUser user;
  ShowSubPanel(user, 4);
  ClickPane(user, "P20F");
  TypeInto(user, "P20a", "100");
  ReadAlert(ClickAside(user), alert).look([&] { shown.push_back(ValueOf("P20a")); });
  TypeInto(user, "P20a", "2");
  ClickAside(user).look([&] { shown.push_back(ValueOf("P20a")); }).pressReturn();
  EXPECT_EQ(showSettings(route()), 0x01000000u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, Message(13));
  EXPECT_EQ(shown, (std::vector<SInt32>{10, 2}));
  EXPECT_EQ(Value(camera().personalFunctions, 20, 0), 2);
}

// Function 23: 4000 and 5000 in the first two fields give one alert of
// item 14; the first field goes back to its last good value, the second
// keeps 5000 until function 23 changes again.
TEST_P(PersonalFunctionPageTest, Function23PutsBackTheFirstFieldOutOfRange) {
  std::optional<std::string> alert;
  std::vector<SInt32> shown;
  ScriptedUser user;
  ShowSubPanel(user, 4);
  ClickPane(user, "P23F");
  // The second field filled as typing would (a click into it would check
  // the first at once).
  TypeInto(user, "P23a", "4000").look([] { FrontPane<LControl>("P23b")->SetValue(5000); });
  ReadAlert(ClickAside(user), alert).look([&] { shown = {ValueOf("P23a"), ValueOf("P23b"), ValueOf("P23c")}; });
  ClickAside(user).pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, Message(14));
  EXPECT_EQ(shown, (std::vector<SInt32>{6, 5000, 2}));
}

// Function 5: a narrowest aperture three or more items after the widest
// gives the alert of item 12 and both pop-ups go back; two after is kept.
TEST_P(PersonalFunctionPageTest, Function5KeepsItsApertures) {
  std::optional<std::string> alert;
  std::vector<SInt32> shown;
  ScriptedUser user;
  ShowSubPanel(user, 2);
  ClickPane(user, "P05F");
  Choose(user, "P05a", 5).look([&] { shown = {ValueOf("P05a"), ValueOf("P05b")}; });
  Choose(user, "P05b", 8);
  ReadAlert(user, alert).look([&] {
    shown.push_back(ValueOf("P05a"));
    shown.push_back(ValueOf("P05b"));
  });
  user.pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, Message(12));
  EXPECT_EQ(shown, (std::vector<SInt32>{5, 7, 5, 7}));
}

// The summary names the functions set, with their values in words.
TEST_P(PersonalFunctionPageTest, TheSummaryNamesWhatIsSet) {
  std::string before;
  std::string after;
  ScriptedUser user;
  ShowSubPanel(user, 1).look([&] { before = Summary(); });
  ClickPane(user, "P01F");
  ClickPane(user, "P01b");
  ClickPane(user, "P01d");
  ShowSubPanel(user, 2);
  ClickPane(user, "P06F");
  ClickPane(user, "P06F");
  ShowSubPanel(user, 5);
  ClickPane(user, "P25F").look([&] { after = Summary(); }).pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(before, "The settings are those read from the camera.\r\r");
  EXPECT_EQ(after,
            "The settings differ from those in the camera.\r\r"
            "P.Fn 1 (1) (Shutter priority; Manual; )\r"
            "P.Fn 6 (0)\r"
            "P.Fn 25 (1) AE mode: Program Metering: Evaluative Drive: Single AF mode: One shot AF frame: Automatic "
            "Quality: Raw White balance: Auto Processing: Standard Colour matrix: Matrix 1\r");
}

// A failing or missing personal-function operation ends the run with its
// status after the communication error alert: the reads at start-up, the
// write of Apply.
TEST_P(PersonalFunctionPageTest, ADriverFailureEndsTheRun) {
  struct Case {
    const char* name;
    std::function<void(ScriptedUser&, sim::reflex::Driver)> act;
    UInt32 word;
  };
  const Case cases[] = {
      {"size query",
       [](ScriptedUser&, sim::reflex::Driver d) { sim::reflex::failNext(d, "getPersonalFunctionExSize", {0x45}); },
       0x01000045},
      {"missing size slot",
       [](ScriptedUser&, sim::reflex::Driver d) { sim::reflex::hideSlots(d, {"getPersonalFunctionExSize"}); },
       0x01000007},
      {"read", [](ScriptedUser&, sim::reflex::Driver d) { sim::reflex::failNext(d, "getPersonalFunctionEx", {0x46}); },
       0x01000046},
      {"write on Apply",
       [](ScriptedUser& user, sim::reflex::Driver d) {
         ShowSubPanel(user, 2);
         ClickPane(user, "P06F").look([d] { sim::reflex::failNext(d, "setPersonalFunctionEx", {0x47}); });
         ClickPane(user, "Bapp");
       },
       0x01000047},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::reflex::reset();
    std::optional<std::string> alert;
    ScriptedUser user;
    c.act(user, route().driver);
    ReadAlert(user, alert);
    EXPECT_EQ(showSettings(route()), c.word);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(alert, Message(9));
  }
}

// Save As writes the page into the file named (with the extension added):
// the plug-in's header words, then the camera's block with the page in it,
// big-endian. Reset and Open bring the page back from it.
TEST_P(PersonalFunctionPageTest, FilesSavedAndReopened) {
  std::vector<bool> save;
  SInt32 reopened = -1;
  std::string summary;
  ScriptedUser user;
  ShowSubPanel(user, 2);
  ClickPane(user, "P06F");
  ClickPane(user, "Bsvn");
  user.type("mine").pressReturn().look([&] { save.push_back(FrontPane("Bsva")->IsEnabled()); });
  ClickPane(user, "P07F").look([&] { save.push_back(FrontPane("Bsva")->IsEnabled()); });
  ClickPane(user, "Brst");
  ClickPane(user, "Bopn");
  user.pickFile("mine.pfd").look([&] {
    reopened = ValueOf("P06F");
    summary = Summary();
  });
  user.pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  const std::vector<UInt8> file = ReadFile("mine.pfd");
  const UInt8 pair = r230() ? 2 : 3;
  ASSERT_EQ(file.size(), 8 + camera().personalFunctions.size());
  EXPECT_EQ(std::vector<UInt8>(file.begin(), file.begin() + 8), (std::vector<UInt8>{0, 0, 0, pair, 0, 0, 0, pair}));
  EXPECT_EQ(file[8 + ItemOffset(camera().personalFunctions, 6) + 7], 1) << "function 6's on/off word, low byte last";
  EXPECT_FALSE(std::filesystem::exists("mine")) << "renamed with its extension";
  // setui_w12 offers Save once the saved page changes, setui_r230 from the save on.
  EXPECT_EQ(save, (std::vector<bool>{r230(), true}));
  EXPECT_EQ(reopened, 1);
  EXPECT_EQ(summary.substr(0, summary.find('\r')), "Settings of the file mine");
}

// A pfd file as the plug-in of header pair `pair` writes it: the header,
// then the block (in host order) big-endian word by word.
std::vector<UInt8> PFDFile(UInt8 pair, const std::vector<UInt8>& block) {
  std::vector<UInt8> file = {0, 0, 0, pair, 0, 0, 0, pair};
  for (std::size_t at = 0; at + 1 < block.size(); at += 2) {
    file.push_back(block[at + 1]);
    file.push_back(block[at]);
  }
  return file;
}

// The block with word `word` of item `n` (0 its length, 2 its function
// number) set to `value`.
std::vector<UInt8> WithItemWord(std::vector<UInt8> block, std::size_t n, std::size_t word, UInt16 value) {
  std::memcpy(block.data() + ItemOffset(block, n) + 2 * word, &value, 2);
  return block;
}

// Files refused keep the page, and the current file, as they were, with the
// alert of item 19: the other plug-in's file, one shorter than its header,
// one over 1 MiB, one whose item names function 40 in the place of function
// 6, one whose item is longer than the camera's, one whose last item runs
// past its end. Save then writes the file saved before, never a refused one.
TEST_P(PersonalFunctionPageTest, FilesRefusedChangeNothing) {
  const UInt8 own = r230() ? 2 : 3;
  const std::vector<UInt8> block = sim::reflex::personalFunctionBlock(sim::reflex::defaultPersonalFunctions());
  UInt16 length6 = 0;
  std::memcpy(&length6, block.data() + ItemOffset(block, 6), 2);
  std::vector<UInt8> overLimit = PFDFile(own, block);
  overLimit.resize((1u << 20) + 1);
  const std::vector<std::pair<std::string, std::vector<UInt8>>> refused = {
      {"other.pfd", PFDFile(r230() ? 3 : 2, block)},
      {"short.pfd", {0, 0, 0, own, 0, 0, 0}},
      {"long.pfd", overLimit},
      {"function40.pfd", PFDFile(own, WithItemWord(block, 6, 2, 40))},
      {"longer.pfd", PFDFile(own, WithItemWord(block, 6, 0, UInt16(length6 + 2)))},
      {"past.pfd", PFDFile(own, WithItemWord(block, 31, 0, 0x4000))},
  };
  for (const auto& [name, bytes] : refused) WriteFile(name, bytes);
  std::vector<std::optional<std::string>> alerts(refused.size());
  std::vector<SInt32> shown;
  ScriptedUser user;
  ShowSubPanel(user, 2);
  ClickPane(user, "Bsvn");
  user.type("kept").pressReturn();
  ClickPane(user, "P06F");
  for (std::size_t i = 0; i < refused.size(); ++i) {
    ClickPane(user, "Bopn");
    ReadAlert(user.pickFile(refused[i].first), alerts[i]);
  }
  user.look([&] { shown = {ValueOf("P06F")}; });
  ClickPane(user, "Bsva").pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  for (std::size_t i = 0; i < refused.size(); ++i) {
    EXPECT_EQ(alerts[i], Message(19)) << refused[i].first;
    EXPECT_EQ(ReadFile(refused[i].first), refused[i].second) << refused[i].first;
  }
  EXPECT_EQ(shown, (std::vector<SInt32>{1}));
  const std::vector<UInt8> kept = ReadFile("kept.pfd");
  ASSERT_EQ(kept.size(), 8 + block.size());
  EXPECT_EQ(kept[8 + ItemOffset(block, 6) + 7], 1) << "Save wrote the page into the file saved before";
}

// A save the disk cannot hold shows item 26 and changes nothing: the file
// keeps what it held, the page still counts as changed since (setui_w12's
// summary marks the file edited, Save stays on).
TEST_P(PersonalFunctionPageTest, AFailedSaveShowsItsAlertAndKeepsTheFile) {
  std::optional<std::string> alert;
  std::string summary;
  bool save = false;
  ScriptedUser user;
  ShowSubPanel(user, 2);
  ClickPane(user, "Bsvn");
  user.type("kept").pressReturn();
  ClickPane(user, "P06F").look([] { platform::files::setFreeSpaceForTests(0); });
  ClickPane(user, "Bsva");
  ReadAlert(user, alert).look([&] {
    platform::files::setFreeSpaceForTests(platform::files::kNoFreeSpaceLimit);
    summary = Summary();
    save = FrontPane("Bsva")->IsEnabled();
  });
  user.pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, Message(26));
  EXPECT_TRUE(save);
  const std::vector<UInt8> kept = ReadFile("kept.pfd");
  const std::vector<UInt8>& block = camera().personalFunctions;
  ASSERT_EQ(kept.size(), 8 + block.size());
  EXPECT_EQ(kept[8 + ItemOffset(block, 6) + 7], 0) << "the file as saved before the change";
  if (r230()) {
    EXPECT_EQ(summary.substr(0, summary.find('\r')), "The settings differ from those in the camera.");
  } else {
    EXPECT_EQ(summary.substr(0, summary.find('\r')), "Settings of the file *kept");
  }
}

// A camera value outside its function's menu shows item 24 when it is read.
// Saving then: setui_w12's pass stops at that value, so no file is written
// and item 26 is shown; setui_r230 has put its fallback in its place and
// writes the file without a further alert.
TEST_P(PersonalFunctionPageTest, AValueOutsideTheRulesAndSaving) {
  sim::reflex::Camera cam = routeCamera(route());
  cam.personalFunctions = WithItemWord(cam.personalFunctions, 4, 7, 0x7777);
  std::optional<std::string> readAlert;
  std::optional<std::string> saveAlert;
  ScriptedUser user;
  ReadAlert(user, readAlert);
  ShowSubPanel(user, 1);
  ClickPane(user, "Bsvn");
  user.type("odd").pressReturn();
  if (!r230()) ReadAlert(user, saveAlert);
  user.pressEscape();
  EXPECT_EQ(showSettings(route(), cam), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(readAlert, Message(24));
  EXPECT_EQ(saveAlert, r230() ? std::nullopt : std::optional(Message(26)));
  EXPECT_EQ(std::filesystem::exists("odd.pfd"), r230());
  EXPECT_FALSE(std::filesystem::exists("odd"));
}

// Camera blocks the converters must not trust: an item naming function 40
// in the place of function 6, or whose length runs past the block, is
// invalid data (item 24, and the page counts as changed so that Apply can
// write it right); function 23 declaring twelve values in an item that holds
// three converts the three it holds, no alert.
TEST_P(PersonalFunctionPageTest, CameraBlocksAreCheckedBeforeTheyAreConverted) {
  const std::vector<UInt8> block = sim::reflex::personalFunctionBlock(sim::reflex::defaultPersonalFunctions());
  const struct {
    const char* name;
    std::vector<UInt8> block;
    bool invalid;
  } cases[] = {
      {"function 40", WithItemWord(block, 6, 2, 40), true},
      {"past the block", WithItemWord(block, 31, 0, 0x4000), true},
      {"function 23 declares twelve", WithItemWord(block, 23, 5, 12), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::reflex::reset();
    sim::reflex::Camera cam = routeCamera(route());
    cam.personalFunctions = c.block;
    std::optional<std::string> alert;
    std::vector<SInt32> numbers;
    bool apply = false;
    ScriptedUser user;
    if (c.invalid) ReadAlert(user, alert);
    ClickPage(user, 2).look([&] {
      numbers = {ValueOf("P23a"), ValueOf("P23b"), ValueOf("P23c")};
      apply = FrontPane("Bapp")->IsEnabled();
    });
    user.pressEscape();
    EXPECT_EQ(showSettings(route(), cam), 0x01000001u);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(alert, c.invalid ? std::optional(Message(24)) : std::nullopt);
    EXPECT_EQ(apply, c.invalid);
    if (!c.invalid) {
      EXPECT_EQ(numbers, (std::vector<SInt32>{6, 16, 2}));
    }
  }
}

// Read again after the camera's block changed its layout within the same
// size (function 30's item shorter, function 25's longer): the page takes
// the new layout and Apply writes it whole.
TEST_P(PersonalFunctionPageTest, AReadWithOtherItemLengthsTakesTheNewLayout) {
  std::vector<sim::reflex::PersonalFunctionItem> before = sim::reflex::defaultPersonalFunctions();
  std::vector<sim::reflex::PersonalFunctionItem> after = before;
  before[30].padding = 6;
  after[25].padding = 6;
  const std::vector<UInt8> grown = sim::reflex::personalFunctionBlock(after);
  sim::reflex::Camera cam = routeCamera(route());
  cam.personalFunctions = sim::reflex::personalFunctionBlock(before);
  ASSERT_EQ(cam.personalFunctions.size(), grown.size());
  const sim::reflex::Driver driver = route().driver;
  ScriptedUser user;
  ClickPage(user, 2).look([driver, grown] { sim::reflex::camera(driver, 0).personalFunctions = grown; });
  ClickPane(user, "Bget");
  ShowSubPanel(user, 2);
  ClickPane(user, "P06F");
  ClickPane(user, "Bapp").pressEscape();
  EXPECT_EQ(showSettings(route(), cam), 0x01000001u);
  EXPECT_TRUE(user.finished());
  const std::vector<UInt8>& written = camera().personalFunctions;
  ASSERT_EQ(written.size(), grown.size());
  EXPECT_EQ(ItemWords(written, 25), ItemWords(grown, 25));
  EXPECT_EQ(ItemWords(written, 30), ItemWords(grown, 30));
  EXPECT_EQ(OnOff(written, 6), 1);
}

// The summary's lines are cut at 1023 bytes, and its text view's image is
// as wide as its widest line, so the view scrolls sideways to its end: here
// function 25's labels made long enough to pass both.
TEST_P(PersonalFunctionPageTest, SummaryLinesAreBoundedAndScrollSideways) {
  static const char kLabels[][5] = {"p25a", "p25b", "p25c", "p25d", "p25e", "p25f", "p25g", "p25h", "p25i"};
  const std::string label(150, 'L');
  std::string summary;
  SInt32 imageWidth = 0;
  SInt32 frameWidth = 0;
  SInt32 widestLine = 0;
  ScriptedUser user;
  ShowSubPanel(user, 5).look([&] {
    Str255 text;
    text[0] = UInt8(label.size());
    std::memcpy(text + 1, label.data(), label.size());
    for (const auto& id : kLabels) FrontPane(id)->SetDescriptor(text);
  });
  ClickPane(user, "P25F").look([&] {
    summary = Summary();
    auto* view = FrontPane<LTextEditView>("Ptev");
    SInt32 imageHeight = 0;
    view->GetImageSize(imageWidth, imageHeight);
    SInt16 width = 0;
    SInt16 height = 0;
    view->GetFrameSize(width, height);
    frameWidth = width;
    // The lines' widths in the view's font.
    TEHandle record = view->GetMacTEH();
    ASSERT_TRUE(record != nullptr && view->FocusDraw());
    TextFont((**record).txFont);
    TextSize((**record).txSize);
    TextFace((**record).txFace);
    for (std::size_t at = 0; at < summary.size();) {
      const std::size_t end = std::min(summary.find('\r', at), summary.size());
      widestLine = std::max<SInt32>(widestLine, TextWidth(summary.data(), SInt16(at), SInt16(end - at)));
      at = end + 1;
    }
  });
  user.pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < summary.size();) {
    const std::size_t end = summary.find('\r', at);
    lines.push_back(summary.substr(at, end - at));
    at = end == std::string::npos ? summary.size() : end + 1;
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].size(), 1023u);
  EXPECT_EQ(lines[2].substr(0, 12), "P.Fn 25 (1) ");
  EXPECT_GT(widestLine, frameWidth);
  EXPECT_GE(imageWidth, widestLine);
}

// Every pop-up menu of the page holds exactly the camera values its
// function offers: the item counts of the value tables of functions 4, 5,
// 8, 19 and 25, per plug-in (setui_w12 has no control for function 19's
// first value).
TEST_P(PersonalFunctionPageTest, PopupMenusHoldTheirFunctionsValues) {
  std::map<std::string, SInt16> expected = {
      {"P04a", 21}, {"P04b", 38}, {"P05a", 44}, {"P05b", 44}, {"P08a", 4},
      {"P19b", SInt16(r230() ? 3 : 4)}, {"P25a", 5}, {"P25b", 4}, {"P25c", SInt16(r230() ? 5 : 4)}, {"P25d", 2},
      {"P25e", 2}, {"P25f", 9}, {"P25g", 9}, {"P25h", 4}, {"P25i", 7}};
  if (r230()) expected["P19a"] = 5;
  std::map<std::string, SInt16> shown;
  ScriptedUser user;
  ClickPage(user, 2).look([&] {
    for (const char* id : {"P04a", "P04b", "P05a", "P05b", "P08a", "P19a", "P19b", "P25a", "P25b", "P25c", "P25d",
                           "P25e", "P25f", "P25g", "P25h", "P25i"}) {
      const PaneIDT paneID = PaneIDT(UInt32(UInt8(id[0])) << 24 | UInt32(UInt8(id[1])) << 16 |
                                     UInt32(UInt8(id[2])) << 8 | UInt8(id[3]));
      if (auto* popup = dynamic_cast<LPopupButton*>(Front()->FindPaneByID(paneID))) {
        shown[id] = popup->CountMenuItems();
      }
    }
  });
  user.pressEscape();
  EXPECT_EQ(showSettings(route()), 0x01000001u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(Plugins, PersonalFunctionPageTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kRoutes[info.param].plugin.name);
                         });

}  // namespace
}  // namespace setuitest
