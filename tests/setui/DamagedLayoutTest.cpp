// A plug-in whose main window's layout cannot be read (a panel naming the
// window it is in, a cycle of panels, a layout cut short) tells the person
// that its layout is damaged, not that the camera failed, and its run ends
// as a failure: an exception left the application (2).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "DamagedPlugin.h"
#include "FrontWindow.h"
#include "OlderWindowSteps.h"
#include "ReflexRoute.h"
#include "ScratchBesideProgram.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "URegistrar.h"
#include "platform/BundlePaths.h"

namespace setuitest {
namespace {

using testsupport::LayoutDamage;

// The words a person must read.
constexpr const char* kLayoutDamagedText =
    "The settings cannot be shown: this plug-in's window layout is damaged. Install the plug-in again.";

ResIDT mainWindowID(const Plugin& plugin) { return std::string(plugin.name) == "setui_r210" ? 1000 : 500; }
// What a run that ended with an exception answers: setui_r210 the value
// itself, the others under their flag.
UInt32 failedRunWord(const Plugin& plugin) { return std::string(plugin.name) == "setui_r210" ? 2 : 0x01000002; }

class DamagedLayoutTest : public ReflexSetuiTest {
 protected:
  void TearDown() override {
    ReflexSetuiTest::TearDown();
    std::filesystem::remove_all(copies);
  }

  // Runs `plugin` from the damaged copy `copy` makes in `copies`, called
  // with an empty table: it must say that its layout is damaged and answer
  // a failed run.
  template <typename Copy>
  void expectRefusedAsDamaged(const Plugin& plugin, Copy&& copy) {
    expectRefusedAsDamaged(plugin, copy, [&] {
      camlink::dsbaseAPI table{};
      return call(plugin, &table, nullptr);
    });
  }
  // The same with the plug-in called by `run`, and the user's `reach` steps
  // before the alert is looked at.
  template <typename Copy, typename Run>
  void expectRefusedAsDamaged(const Plugin& plugin, Copy&& copy, Run&& run,
                              const std::function<void(testsupport::ScriptedUser&)>& reach = {}) {
    ASSERT_NO_FATAL_FAILURE(loadFromCopy(copy));

    std::optional<std::string> shown;
    testsupport::ScriptedUser user;
    if (reach) reach(user);
    user.look([&] { shown = frontAlertText(); }).pressReturn();
    EXPECT_EQ(run(), failedRunWord(plugin));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown, kLayoutDamagedText);
  }

  // Plug-ins are loaded from the damaged copy `copy` makes in `copies`.
  template <typename Copy>
  void loadFromCopy(Copy&& copy) {
    std::filesystem::remove_all(copies);
    ASSERT_TRUE(copy(copies));
    platform::cf::resetBundles();
    platform::cf::setBundleSearchPath(
        {copies, CAMLINK_BUNDLES_DIR, std::filesystem::path(SIM_REFLEX_HOSTS_DIR) / "standard" / "Resources"});
    URegistrar::ResetForTests();
  }

  // Bundles are loaded only from folders no one but their owner may write.
  const testsupport::ScratchBesideProgram scratch_{"damaged-layouts"};
  const std::filesystem::path copies = scratch_.path() / "bundles";
};

TEST_F(DamagedLayoutTest, EachPluginSaysItsLayoutIsDamagedAndAnswersAFailure) {
  struct Damage {
    const char* what;
    LayoutDamage damage;
  };
  const Damage damages[] = {
      {"a panel naming its window", LayoutDamage::kPanelNamesItsWindow},
      {"a cycle of panels", LayoutDamage::kPanelCycle},
      {"a layout cut short", LayoutDamage::kCutShort},
  };
  for (const Plugin& plugin : kPlugins) {
    for (const Damage& damage : damages) {
      // setui_r250's one-page window has no multi-panel view.
      if (std::string(plugin.name) == "setui_r250" && damage.damage != LayoutDamage::kCutShort) continue;
      SCOPED_TRACE(std::string(plugin.name) + ", " + damage.what);
      expectRefusedAsDamaged(plugin, [&](const std::filesystem::path& into) {
        return testsupport::copyPluginWithDamagedLayout(CAMLINK_BUNDLES_DIR, plugin.name, mainWindowID(plugin),
                                                        damage.damage, into);
      });
    }
  }
}

// Bytes of a pane's record changed so that the plug-in's code cannot use
// what it holds: refused as a damaged layout, whether the plug-in meets it
// building its window (setui_w12) or setting it up (setui_r230), never a
// crash or the camera blamed.
TEST_F(DamagedLayoutTest, APaneRecordThePluginCannotUseIsADamagedLayout) {
  // The personal-function page's sub-panel 513 (shared by both) holds the
  // box of function 18, whose states are 0 (off), 1 (on) and 2 (mixed).
  // After its pane record (26 bytes) and value message come its value,
  // least value and greatest value, four bytes each.
  constexpr std::size_t kValue = 26 + 4;
  constexpr std::size_t kLeast = kValue + 4;
  constexpr std::size_t kGreatest = kLeast + 4;
  const auto box = [](std::size_t at, UInt8 value) {
    return testsupport::PaneByte{513, FOUR_CHAR_CODE("P18F"), at, value};
  };
  const struct {
    const char* what;
    std::vector<testsupport::PaneByte> bytes;
  } rows[] = {
      // Its value is raised to the least, past the states too.
      {"states from 0x9100", {box(kLeast + 2, 0x91)}},
      // Off cannot be set; its value is raised to 1, a state.
      {"states from 1", {box(kLeast + 3, 0x01)}},
      // From 0 to 257, the value 256 past every state.
      {"a value of 256", {box(kGreatest + 2, 0x01), box(kValue + 2, 0x01)}},
  };
  for (const Plugin& plugin : kPlugins) {
    if (std::string(plugin.name) != "setui_w12" && std::string(plugin.name) != "setui_r230") continue;
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(plugin.name) + ", " + row.what);
      expectRefusedAsDamaged(plugin, [&](const std::filesystem::path& into) {
        return testsupport::copyPluginWithDamagedPane(CAMLINK_BUNDLES_DIR, plugin.name, row.bytes, into);
      });
    }
  }
}

// A resource cut short that the plug-in reads only as its window is set up
// with its driver (a page's control list, a dialog the page makes then) is
// refused as a damaged layout, as the same damage to one read while the
// window is built.
TEST_F(DamagedLayoutTest, AResourceCutShortThatTheSetUpReadsIsADamagedLayout) {
  constexpr ResType kRidL = FOUR_CHAR_CODE("RidL");
  constexpr ResType kPPob = FOUR_CHAR_CODE("PPob");
  struct Row {
    const char* plugin;
    ResType type;
    SInt16 id;
  };
  const Row rows[] = {
      {"setui_w12", kRidL, 513},   // personal functions 9 to 24, read as the window is built
      {"setui_r230", kRidL, 513},  // the same, read as the window is set up
      {"setui_r230", kRidL, 700},  // the development parameters' controls
      {"setui_r230", kRidL, 701},  // their confirmation's
      {"setui_r230", kRidL, 800},  // the white balance's
      {"setui_r230", kPPob, 700},  // the development parameters' layout
      {"setui_r230", kPPob, 800},  // the white balance's
      {"setui_r220", kRidL, 700},  // the processing parameters' controls
      {"setui_r220", kRidL, 701},  // their confirmation's
      {"setui_r220", kRidL, 702},  // the tone curves'
      {"setui_r220", kRidL, 800},  // the white balance's
      {"setui_r220", kPPob, 700},  // the processing parameters' layout
      {"setui_r220", kPPob, 702},  // the tone curves'
      {"setui_r220", kPPob, 800},  // the white balance's
  };
  for (const Row& row : rows) {
    const Plugin& plugin = *std::find_if(std::begin(kPlugins), std::end(kPlugins),
                                         [&](const Plugin& p) { return std::string(p.name) == row.plugin; });
    SCOPED_TRACE(std::string(row.plugin) + (row.type == kRidL ? " RidL " : " PPob ") + std::to_string(row.id));
    expectRefusedAsDamaged(
        plugin,
        [&](const std::filesystem::path& into) {
          return testsupport::copyPluginWithResourceCutShort(CAMLINK_BUNDLES_DIR, plugin.name, row.type, row.id, into);
        },
        [&] { return showSettings(routeOf(plugin)); });
    sim::reflex::reset();
  }
}

// A resource cut short that setui_r210 reads only when a button of its main
// window builds a window ends the run as a damaged layout, not a click that
// does nothing.
TEST_F(DamagedLayoutTest, AResourceCutShortThatAButtonReadsIsADamagedLayout) {
  constexpr ResType kRidL = FOUR_CHAR_CODE("RidL");
  constexpr ResType kPPob = FOUR_CHAR_CODE("PPob");
  struct Row {
    ResType type;
    SInt16 id;
    PaneIDT button;  // on the main window's second page
  };
  const Row rows[] = {
      {kPPob, 2200, FOUR_CHAR_CODE("Bdev")},  // the development parameters' layout
      {kRidL, 2200, FOUR_CHAR_CODE("Bdev")},  // their controls
      {kPPob, 2100, FOUR_CHAR_CODE("Bpfn")},  // the personal functions' layout
      {kRidL, 2101, FOUR_CHAR_CODE("Bpfn")},  // the controls of their first page
      {kPPob, 2300, FOUR_CHAR_CODE("Bwbd")},  // the white balance's layout
      {kRidL, 2300, FOUR_CHAR_CODE("Bwbd")},  // its controls
  };
  const Route& route = kRoutes[3];
  ASSERT_EQ(std::string(route.plugin.name), "setui_r210");
  for (const Row& row : rows) {
    SCOPED_TRACE((row.type == kRidL ? "RidL " : "PPob ") + std::to_string(row.id));
    expectRefusedAsDamaged(
        route.plugin,
        [&](const std::filesystem::path& into) {
          return testsupport::copyPluginWithResourceCutShort(CAMLINK_BUNDLES_DIR, route.plugin.name, row.type, row.id,
                                                             into);
        },
        [&] { return showSettings(route); },
        [&](testsupport::ScriptedUser& user) {
          clickPage(user, 2);
          clickPane(user, row.button);
        });
    sim::reflex::reset();
  }
}

// Single bytes changed at random in a plug-in's resource file (Python's
// random.Random(seed) picking the file's byte, then its value) that left a
// camera's alert, a click that did nothing or a window the tour could not
// close: each is a damaged layout. A row keeps the change found as the byte
// in its resource, so that it holds whatever else the file holds.
TEST_F(DamagedLayoutTest, BytesChangedAtRandomAreADamagedLayout) {
  using testsupport::ScriptedUser;
  const auto pane = [](SInt16 layout, PaneIDT id, std::size_t at, UInt8 value) {
    return [=](const Plugin& plugin, const std::filesystem::path& into) {
      return testsupport::copyPluginWithDamagedPane(CAMLINK_BUNDLES_DIR, plugin.name, {{layout, UInt32(id), at, value}},
                                                    into);
    };
  };
  const auto resource = [](ResType type, SInt16 id, std::function<void(std::vector<UInt8>&)> change) {
    return [=](const Plugin& plugin, const std::filesystem::path& into) {
      return testsupport::copyPluginWithChangedResource(CAMLINK_BUNDLES_DIR, plugin.name, type, id, change, into);
    };
  };
  const auto controlList = [&](SInt16 id, std::size_t at, UInt8 value) {
    return resource(FOUR_CHAR_CODE("RidL"), id, [=](std::vector<UInt8>& bytes) { bytes.at(at) = value; });
  };
  // A string list with a fourth item.
  const auto fourStrings = [&](SInt16 id) {
    return resource(FOUR_CHAR_CODE("STR#"), id, [](std::vector<UInt8>& bytes) {
      bytes.at(1) = 4;
      bytes.insert(bytes.end(), {5, 'F', 'o', 'u', 'r', '?'});
    });
  };
  const auto click = [](PaneIDT button) {
    return [=](ScriptedUser& user) {
      clickPage(user, 2);
      clickPane(user, button);
    };
  };
  struct Row {
    const char* found;  // the seed, and the file's byte it changed
    std::size_t route;  // in kRoutes
    std::function<bool(const Plugin&, const std::filesystem::path&)> copy;
    std::function<void(ScriptedUser&)> reach;
  };
  // A pane's ID is its record's first four bytes; its left edge, four bytes
  // from the record's 15th; a control's value message four bytes from the
  // 27th; a window's left edge two bytes from its 13th; a control list's IDs
  // four bytes each after its two-byte count.
  const Row rows[] = {
      // The sharpness slider 'ShSl' renamed: the camera was blamed.
      {"setui_r230 seed 321, byte 18052", 1, pane(700, FOUR_CHAR_CODE("ShSl"), 1, 0xC8), {}},
      // The JPEG quality icon 'M1IN' renamed.
      {"setui_r230 seed 331, byte 21044", 1, pane(900, FOUR_CHAR_CODE("M1IN"), 3, 0x57), {}},
      // The tone curve's channel pop-up 'rgbP' renamed.
      {"setui_r230 seed 341, byte 19456", 1, pane(750, FOUR_CHAR_CODE("rgbP"), 2, 0x4C), {}},
      // The card status text 'Stat' renamed.
      {"setui_r220 seed 221, byte 8043", 4, pane(502, FOUR_CHAR_CODE("Stat"), 2, 0xD9), {}},
      // The personal functions' Cancel 'Bccl' no longer in their control
      // list: the window could not be closed.
      {"setui_r220 seed 390, byte 18591", 4, controlList(600, 2 + 3 * 4 + 1, 0x2D), {}},
      // The parameter sets' names read from elsewhere in the file: more
      // tabs than sets, a tab past them answered as the camera's failure.
      // Here the list has a fourth name.
      {"setui_r220 seed 43, byte 1263", 4, fourStrings(700), {}},
      // The same for the tone curves' tables.
      {"setui_r220 tone curves", 4, fourStrings(702), {}},
      // The tone curves' tab list 750 no longer a tab list: a dialog
      // without tabs, whose Set answered as the camera's failure.
      {"setui_w12 seed 616, byte 1748",
       0,
       resource(FOUR_CHAR_CODE("tab#"), 750, [](auto& bytes) { bytes.clear(); }),
       {}},
      {"setui_r230 seed 616, byte 1748",
       1,
       resource(FOUR_CHAR_CODE("tab#"), 750, [](auto& bytes) { bytes.clear(); }),
       {}},
      // The same for the development parameters' sets.
      {"setui_r230 development parameters",
       1,
       resource(FOUR_CHAR_CODE("tab#"), 700, [](auto& bytes) { bytes.clear(); }),
       {}},
      // The tone-curve pop-up's menu 710 named 670, which is not there: a
      // pop-up without the camera's tone curves.
      {"setui_r220 seed 329, byte 15590", 4, pane(700, FOUR_CHAR_CODE("tncP"), 26 + 16 + 4 + 12 + 1, 0x9E), {}},
      // The development parameters' window 4096 pixels further left than
      // its right edge: nothing of it could be clicked.
      {"setui_r210 seed 40, byte 15027", 3, pane(2200, 2200, 12, 0x10), click(FOUR_CHAR_CODE("Bdev"))},
      // The user tone curve's Close 'Bclo' no longer in its control list.
      {"setui_r210 seed 341, byte 19081", 3, controlList(2202, 2 + 3 * 4 + 1, 0x98), click(FOUR_CHAR_CODE("Bdev"))},
      // The personal functions' Cancel 'Bccl' moved far to the right.
      {"setui_r210 seed 352, byte 9317", 3, pane(2100, FOUR_CHAR_CODE("Bccl"), 15, 0x49),
       click(FOUR_CHAR_CODE("Bpfn"))},
      // The user tone curve's Close 'Bclo' answering 'B&lo', which no one
      // listens for: the window could not be closed.
      {"setui_r210 seed 715, byte 16815", 3, pane(2202, FOUR_CHAR_CODE("Bclo"), 26 + 1, 0x26),
       click(FOUR_CHAR_CODE("Bdev"))},
      // The same for the development parameters' Close and the white
      // balance's.
      {"setui_r210 development parameters' Close", 3, pane(2200, FOUR_CHAR_CODE("Bclo"), 26 + 1, 0x26),
       click(FOUR_CHAR_CODE("Bdev"))},
      {"setui_r210 white balance's Close", 3, pane(2300, FOUR_CHAR_CODE("Bclo"), 26 + 1, 0x26),
       click(FOUR_CHAR_CODE("Bwbd"))},
      // The main window's Cancel 'BtCn' answering 0x2685, not 901: the
      // window could not be closed without writing to the camera.
      {"setui_w12 main window's Cancel", 0, pane(500, FOUR_CHAR_CODE("BtCn"), 26 + 2, 0x26), {}},
      {"setui_r230 main window's Cancel", 1, pane(500, FOUR_CHAR_CODE("BtCn"), 26 + 2, 0x26), {}},
      {"setui_r250 main window's Cancel", 2, pane(500, FOUR_CHAR_CODE("BtCn"), 26 + 2, 0x26), {}},
      // The same for setui_r210's main window and its personal functions,
      // their OK and their Cancel (Close).
      {"setui_r210 main window's OK", 3, pane(1000, FOUR_CHAR_CODE("B_ok"), 26 + 1, 0x26), {}},
      {"setui_r210 main window's Cancel", 3, pane(1000, FOUR_CHAR_CODE("Bccl"), 26 + 1, 0x26), {}},
      {"setui_r210 personal functions' OK", 3, pane(2100, FOUR_CHAR_CODE("B_ok"), 26 + 1, 0x26),
       click(FOUR_CHAR_CODE("Bpfn"))},
      {"setui_r210 personal functions' Close", 3, pane(2100, FOUR_CHAR_CODE("Bccl"), 26 + 1, 0x26),
       click(FOUR_CHAR_CODE("Bpfn"))},
      // The same for setui_r220's main window and the windows it builds
      // hidden with it: each could not be closed.
      {"setui_r220 main window's Cancel", 4, pane(500, FOUR_CHAR_CODE("Bccl"), 26 + 2, 0x26), {}},
      {"setui_r220 personal functions' Close", 4, pane(600, FOUR_CHAR_CODE("Bccl"), 26 + 1, 0x26), {}},
      {"setui_r220 processing parameters' Close", 4, pane(700, FOUR_CHAR_CODE("cloB"), 26 + 1, 0x26), {}},
      {"setui_r220 their confirmation's Cancel", 4, pane(701, FOUR_CHAR_CODE("cclB"), 26 + 1, 0x26), {}},
      {"setui_r220 tone curves' Close", 4, pane(702, FOUR_CHAR_CODE("cloB"), 26 + 1, 0x26), {}},
      {"setui_r220 white balance's Close", 4, pane(800, FOUR_CHAR_CODE("Bclo"), 26 + 1, 0x26), {}},
      // The format question's Cancel 'BtCn' answering 0x2685, not 901: the
      // question could not be closed but by formatting the card.
      {"setui_r250 seed 759, byte 967", 2, pane(130, FOUR_CHAR_CODE("BtCn"), 26 + 2, 0x26),
       [](ScriptedUser& user) { ClickPane(user, "BfmC"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.found);
    const Route& route = kRoutes[row.route];
    expectRefusedAsDamaged(
        route.plugin, [&](const std::filesystem::path& into) { return row.copy(route.plugin, into); },
        [&] { return showSettings(route); }, row.reach);
    sim::reflex::reset();
  }
}

// setui_r250's format progress waits for its OK button, the button of the
// message alert (131) every alert of the plug-in shows. With that button
// answering another message the progress could not be closed: the run ends
// as a failure instead, though no alert can say why.
TEST_F(DamagedLayoutTest, AFormatProgressThatCannotBeClosedEndsTheRun) {
  const Route& route = kRoutes[2];
  ASSERT_EQ(std::string(route.plugin.name), "setui_r250");
  // The OK 'begs' answering 0x2684, not 900.
  ASSERT_NO_FATAL_FAILURE(loadFromCopy([&](const std::filesystem::path& into) {
    return testsupport::copyPluginWithDamagedPane(CAMLINK_BUNDLES_DIR, route.plugin.name,
                                                  {{131, UInt32(FOUR_CHAR_CODE("begs")), 26 + 2, 0x26}}, into);
  }));

  testsupport::ScriptedUser user;
  ClickPane(user, "BfmC").pressReturn();
  EXPECT_EQ(showSettings(route), failedRunWord(route.plugin));
  EXPECT_TRUE(user.finished());
  sim::reflex::reset();
}

}  // namespace
}  // namespace setuitest
