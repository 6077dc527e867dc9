// Page 3 of the main settings dialog of setui_w12 and setui_r230 run
// through an emulated driver with a scripted user: each button reads its
// dialog's data and shows the dialog in front (the development parameters
// read the tone curves first); Close hides it and a second opening reads
// again; a failing read ends the run with its status and the dialog stays
// hidden.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FrontWindow.h"
#include "PluginMessages.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "platform/Clock.h"

namespace setuitest {
namespace {

using testsupport::ScriptedUser;

class DetailedPageTest : public ReflexSetuiTest, public ::testing::WithParamInterface<int> {
 protected:
  const Route& route() const { return kRoutes[GetParam()]; }
  // The calls of the editor dialogs' reads, in order.
  std::vector<std::string> DialogReads() const {
    std::vector<std::string> reads;
    for (const std::string& name : sim::reflex::callNames(route().driver)) {
      if (name == "getGammaLookupTable" || name == "getDevelopParamSetting" || name == "getJpegQuality" ||
          name == "getUserColorMatrix") {
        reads.push_back(name);
      }
    }
    return reads;
  }
  static std::string FrontTitle() {
    Str255 title;
    GetWTitle(FrontWindow(), title);
    return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
  }
};

using Click = std::function<ScriptedUser&(ScriptedUser&)>;

TEST_P(DetailedPageTest, EachButtonReadsThenShowsItsDialog) {
  const std::vector<std::string> tones(3, "getGammaLookupTable");
  std::vector<std::string> develop = tones;
  develop.insert(develop.end(), 3, "getDevelopParamSetting");
  struct Case {
    Click click;
    const char* title;
    std::vector<std::string> reads;
  };
  const Case cases[] = {
      {[](ScriptedUser& u) -> ScriptedUser& { return ClickPane(u, "Bdev"); }, "Development Parameters", develop},
      {[](ScriptedUser& u) -> ScriptedUser& { return ClickPane(u, "Btcd"); }, "Tone Curve", tones},
      {[](ScriptedUser& u) -> ScriptedUser& { return ClickPane(u, "Bjpg"); }, "JPEG Quality", {"getJpegQuality"}},
      {[](ScriptedUser& u) -> ScriptedUser& { return ClickPane(u, "Bcmd"); }, "Colour Matrix",
       {"getUserColorMatrix", "getUserColorMatrix"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    sim::reflex::reset();
    std::vector<std::string> fronts;
    ScriptedUser user;
    ClickPage(user, 3);
    for (int opening = 0; opening < 2; ++opening) {
      c.click(user).look([&] { fronts.push_back(FrontTitle()); });
      ClickPane(user, "cloB").look([&] { fronts.push_back(FrontTitle()); });
    }
    user.pressEscape();
    EXPECT_EQ(showSettings(route()), 0x01000001u);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(fronts, (std::vector<std::string>{c.title, "Camera Settings", c.title, "Camera Settings"}));
    std::vector<std::string> twice = c.reads;
    twice.insert(twice.end(), c.reads.begin(), c.reads.end());
    EXPECT_EQ(DialogReads(), twice);
  }
}

// A failing read ends the run with its status after the communication
// error alert; a failing tone-curve read ends it before the development
// parameters are read.
TEST_P(DetailedPageTest, AFailedReadEndsTheRunWithTheDialogHidden) {
  struct Case {
    Click click;
    const char* failing;
    std::vector<std::string> reads;
  };
  const Case cases[] = {
      {[](ScriptedUser& u) -> ScriptedUser& { return ClickPane(u, "Bdev"); }, "getGammaLookupTable",
       {"getGammaLookupTable"}},
      {[](ScriptedUser& u) -> ScriptedUser& { return ClickPane(u, "Btcd"); }, "getGammaLookupTable",
       {"getGammaLookupTable"}},
      {[](ScriptedUser& u) -> ScriptedUser& { return ClickPane(u, "Bjpg"); }, "getJpegQuality", {"getJpegQuality"}},
      {[](ScriptedUser& u) -> ScriptedUser& { return ClickPane(u, "Bcmd"); }, "getUserColorMatrix",
       {"getUserColorMatrix"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    sim::reflex::reset();
    std::optional<std::string> alert;
    ScriptedUser user;
    ClickPage(user, 3).look([&] { sim::reflex::failNext(route().driver, c.failing, {0x51}); });
    c.click(user).look([&] { alert = frontAlertText(); });
    user.pressReturn();
    EXPECT_EQ(showSettings(route()), 0x01000051u);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(alert, expectedMessage(route().plugin, 9));
    EXPECT_EQ(DialogReads(), c.reads);
  }
}

INSTANTIATE_TEST_SUITE_P(Plugins, DetailedPageTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kRoutes[info.param].plugin.name);
                         });

}  // namespace
}  // namespace setuitest
