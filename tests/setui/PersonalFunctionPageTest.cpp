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
#include <optional>
#include <string>
#include <vector>

#include "FrontWindow.h"
#include "LPopupButton.h"
#include "LTextEditView.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "platform/Clock.h"
#include "sim/ReflexPersonalFunctions.h"

namespace setuitest {
namespace {

using testsupport::ScriptedUser;

// The words of item n of a block in host order: length, reserved, number,
// on/off, setting, count, type, values.
std::vector<UInt16> ItemWords(const std::vector<UInt8>& block, std::size_t n) {
  std::size_t at = 2;
  for (std::size_t k = 0; k < n; ++k) {
    UInt16 length = 0;
    std::memcpy(&length, block.data() + at, 2);
    at += length;
  }
  UInt16 length = 0;
  std::memcpy(&length, block.data() + at, 2);
  std::vector<UInt16> words(length / 2);
  std::memcpy(words.data(), block.data() + at, words.size() * 2);
  return words;
}
UInt16 OnOff(const std::vector<UInt8>& block, std::size_t n) { return ItemWords(block, n)[3]; }
UInt16 Value(const std::vector<UInt8>& block, std::size_t n, std::size_t k) { return ItemWords(block, n)[7 + k]; }

class PersonalFunctionPageTest : public SetuiTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    useReflexDrivers();
    platform::clock::useManualTime();
  }
  void TearDown() override {
    SetuiTest::TearDown();
    sim::reflex::reset();
  }

  const Route& route() const { return kRoutes[GetParam()]; }
  bool r230() const { return route().plugin.expTable; }
  sim::reflex::Camera& camera() { return sim::reflex::camera(route().driver, 0); }
  std::size_t count(const std::string& op) const {
    auto names = sim::reflex::callNames(route().driver);
    return std::size_t(std::count(names.begin(), names.end(), op));
  }

  // Page 2 with sub-panel `subPanel` shown.
  static ScriptedUser& ShowSubPanel(ScriptedUser& user, SInt32 subPanel) {
    ClickPage(user, 2);
    return user.then([subPanel] { FrontPane<LPopupButton>("PPop")->SetValue(subPanel); });
  }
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

INSTANTIATE_TEST_SUITE_P(Plugins, PersonalFunctionPageTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kRoutes[info.param].plugin.name);
                         });

}  // namespace
}  // namespace setuitest
